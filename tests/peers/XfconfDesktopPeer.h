#pragma once
// XFCE's setting: the Xfconf test service on the private session bus, seeded with two
// workspaces of the primary monitor and one of another monitor.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

#include "DesktopPeer.h"
#include "session/PeerService.h"

namespace wbtest {

inline constexpr char kXfconfChannel[] = "xfce4-desktop";
// Offscreen, the primary screen has no output name: XFCE's first monitor is monitor0.
inline constexpr char kXfceWorkspace0[] = "/backdrop/screen0/monitor0/workspace0/";
inline constexpr char kXfceWorkspace1[] = "/backdrop/screen0/monitor0/workspace1/";
inline constexpr char kXfceOtherMonitor[] = "/backdrop/screen0/monitorHDMI-2/workspace0/";

inline QVariant XfconfGet(const std::string& property) {
  QDBusMessage call = QDBusMessage::createMethodCall("org.xfce.Xfconf", "/org/xfce/Xfconf", "org.xfce.Xfconf", "GetProperty");
  call.setArguments({QString(kXfconfChannel), QString::fromStdString(property)});
  const QDBusMessage reply = QDBusConnection::sessionBus().call(call);
  if (reply.type() != QDBusMessage::ReplyMessage) return QString("<" + reply.errorName() + ">");
  return qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant();
}

inline void XfconfSet(const std::string& property, const QVariant& value) {
  QDBusMessage call = QDBusMessage::createMethodCall("org.xfce.Xfconf", "/org/xfce/Xfconf", "org.xfce.Xfconf", "SetProperty");
  call.setArguments({QString(kXfconfChannel), QString::fromStdString(property), QVariant::fromValue(QDBusVariant(value))});
  ASSERT_EQ(QDBusConnection::sessionBus().call(call).type(), QDBusMessage::ReplyMessage);
}

class XfconfPeer : public DesktopPeer {
 public:
  bool Start(const wbtest::TempDir& root, const std::string& picture, const std::string& option,
             std::string& failure) override {
    record_ = root / "xfconf-calls.txt";
    const std::string seed = root.Write(
        "xfconf-seed.txt", "s\txfce4-desktop\t" + std::string(kXfceWorkspace0) + "last-image\t" + picture + "\n" +
                               "i\txfce4-desktop\t" + kXfceWorkspace0 + "image-style\t" + option + "\n" +
                               "s\txfce4-desktop\t" + kXfceWorkspace1 + "last-image\t" + picture + "\n" +
                               "i\txfce4-desktop\t" + kXfceWorkspace1 + "image-style\t" + option + "\n" +
                               "s\txfce4-desktop\t" + kXfceOtherMonitor + "last-image\t/other/monitor.jpg\n");
    return service_.Start(WB_XFCONF_PEER, {"--record", record_, "--seed", seed}, "org.xfce.Xfconf", failure);
  }
  // Both workspaces of the primary monitor show the same picture, or this says they do not.
  std::optional<std::string> Picture() override {
    const std::string first = XfconfGet(std::string(kXfceWorkspace0) + "last-image").toString().toStdString();
    const std::string second = XfconfGet(std::string(kXfceWorkspace1) + "last-image").toString().toStdString();
    if (first != second) return "<workspaces differ: " + first + " | " + second + ">";
    return first;
  }
  std::string Option() override {
    return XfconfGet(std::string(kXfceWorkspace0) + "image-style").toString().toStdString();
  }
  void SetOption(const std::string& option) override {
    XfconfSet(std::string(kXfceWorkspace0) + "image-style", std::stoi(option));
    XfconfSet(std::string(kXfceWorkspace1) + "image-style", std::stoi(option));
  }
  const std::string& RecordFile() const { return record_; }

 private:
  wbtest::PeerService service_;
  std::string record_;
};

}  // namespace wbtest
