#pragma once
// Plasma's setting: the plasmashell test service on the private session bus, whose desktops
// live in a JSON state file the test reads and changes.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "DesktopPeer.h"
#include "cocoa/NSURL.h"
#include "session/PeerService.h"

namespace wbtest {

inline constexpr char kPlasmaImageGroup[] = "Wallpaper/org.kde.image/General";

class PlasmaShellPeer : public DesktopPeer {
 public:
  bool Start(const wbtest::TempDir& root, const std::string& picture, const std::string& option,
             std::string& failure) override {
    state_ = root / "plasma-state.json";
    QJsonObject state = InitialState(picture, option);
    WriteState(state);
    return service_.Start(WB_PLASMASHELL_PEER, {"--record", root / "plasma-calls.txt", "--state", state_},
                          "org.kde.plasmashell", failure);
  }
  std::optional<std::string> Picture() override {
    const QString image = PrimaryDesktop()["config"].toObject()[kPlasmaImageGroup].toObject()["Image"].toString();
    return cocoa::PathFromFileURI(image.toStdString());
  }
  std::string Option() override {
    const QJsonValue fillMode = PrimaryDesktop()["config"].toObject()[kPlasmaImageGroup].toObject()["FillMode"];
    return fillMode.isDouble() ? std::to_string(fillMode.toInt()) : fillMode.toString().toStdString();
  }
  void SetOption(const std::string& option) override {
    QJsonObject state = State();
    QJsonArray desktops = state["desktops"].toArray();
    QJsonObject primary = desktops[0].toObject();
    QJsonObject config = primary["config"].toObject();
    QJsonObject group = config[kPlasmaImageGroup].toObject();
    group["FillMode"] = std::stoi(option);
    config[kPlasmaImageGroup] = group;
    primary["config"] = config;
    desktops[0] = primary;
    state["desktops"] = desktops;
    WriteState(state);
  }

  // Desktop 0 is the primary screen's in the current activity; the others must never change.
  static QJsonObject InitialState(const std::string& picture, const std::string& option) {
    auto desktop = [](int screen, const char* activity, const char* plugin, const std::string& image, int fill) {
      return QJsonObject{{"screen", screen},
                         {"activity", activity},
                         {"wallpaperPlugin", plugin},
                         {"config", QJsonObject{{kPlasmaImageGroup, QJsonObject{{"Image", QString::fromStdString(image)},
                                                                                 {"FillMode", fill}}}}}};
    };
    const std::string uri = cocoa::FileURIFromPath(picture);
    return QJsonObject{{"currentActivity", "a1"},
                       {"desktops", QJsonArray{desktop(0, "a1", "org.kde.image", uri, std::stoi(option)),
                                               desktop(1, "a1", "org.kde.image", "file:///other/screen.jpg", 1),
                                               desktop(0, "a2", "org.kde.image", "file:///other/activity.jpg", 1)}}};
  }
  QJsonObject State() const {
    QFile file(QString::fromStdString(state_));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object();
  }
  void WriteState(const QJsonObject& state) const {
    QFile file(QString::fromStdString(state_));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(state).toJson());
  }
  QJsonObject PrimaryDesktop() const { return State()["desktops"].toArray()[0].toObject(); }

 private:
  wbtest::PeerService service_;
  std::string state_;
};

}  // namespace wbtest
