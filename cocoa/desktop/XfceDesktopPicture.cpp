#include "XfceDesktopPicture.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <charconv>
#include <map>
#include <mutex>
#include <optional>

#include "../DebugChannel.h"
#include "BackgroundDesktopPicture.h"
#include "DesktopPictureBackends.h"
#include "NumberOption.h"
#include "SessionBusNames.h"
#include "Utf8Text.h"

namespace cocoa::desktop {
namespace {

constexpr char kService[] = "org.xfce.Xfconf";
constexpr char kChannel[] = "xfce4-desktop";
constexpr int kCallTimeoutMilliseconds = 5000;

struct LastImageProperty {
  std::string monitor;  // "monitorHDMI-1"
  long workspace = 0;
  std::string path;
};

// /backdrop/screen0/<monitor>/workspace<n>/last-image
std::optional<LastImageProperty> ParseLastImage(const std::string& property) {
  static constexpr std::string_view kPrefix = "/backdrop/screen0/";
  static constexpr std::string_view kSuffix = "/last-image";
  std::string_view rest = property;
  if (!rest.starts_with(kPrefix) || !rest.ends_with(kSuffix)) return std::nullopt;
  rest.remove_prefix(kPrefix.size());
  rest.remove_suffix(kSuffix.size());
  const auto slash = rest.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::string_view monitor = rest.substr(0, slash);
  std::string_view workspace = rest.substr(slash + 1);
  if (!monitor.starts_with("monitor") || !workspace.starts_with("workspace")) return std::nullopt;
  workspace.remove_prefix(9);
  long number = 0;
  const auto [end, error] = std::from_chars(workspace.data(), workspace.data() + workspace.size(), number);
  if (error != std::errc() || end != workspace.data() + workspace.size() || workspace.empty()) return std::nullopt;
  return LastImageProperty{std::string(monitor), number, property};
}

std::string Sibling(const std::string& lastImageProperty, const std::string& name) {
  return lastImageProperty.substr(0, lastImageProperty.rfind('/') + 1) + name;
}

QDBusMessage Call(const QString& method, const QVariantList& arguments) {
  QDBusMessage call = QDBusMessage::createMethodCall(kService, "/org/xfce/Xfconf", "org.xfce.Xfconf", method);
  call.setArguments(arguments);
  QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, kCallTimeoutMilliseconds);
  if (reply.type() == QDBusMessage::ErrorMessage)
    debug::Print(debug::Channel::Desktop, "Xfconf " + method.toStdString() + " failed: " + reply.errorName().toStdString() + ": " +
                                reply.errorMessage().toStdString());
  return reply;
}

// Xfconf's own "no such property or channel" errors mean the value has not been set yet.
bool IsNotFound(const QDBusMessage& reply) { return reply.errorName().startsWith("org.xfce.Xfconf.Error."); }

QString PrimaryOutputName() {
  const QScreen* primary = QGuiApplication::primaryScreen();
  return primary ? primary->name() : QString();
}

class XfceDesktopPicture final : public DesktopPictureBackend {
 public:
  std::string Name() const override { return "XFCE"; }

  void ReadToolkitState() override {
    const std::string name = PrimaryOutputName().toStdString();
    const std::lock_guard lock(outputMutex_);
    primaryOutput_ = name;
  }

  std::optional<std::string> CurrentPicture() override {
    const auto targets = Targets();
    if (!targets || targets->empty()) return std::nullopt;
    const auto value = GetProperty(targets->front());
    if (!value) return std::nullopt;
    const std::string path = value->toString().toStdString();
    if (path.empty() || path.front() != '/') return std::nullopt;
    return path;
  }

  PictureOptions CurrentOptions() override {
    PictureOptions options{Name(), {}};
    const auto targets = Targets();
    if (!targets || targets->empty()) return options;
    if (const auto style = GetProperty(Sibling(targets->front(), "image-style")))
      options.values["image-style"] = std::to_string(style->toInt());
    return options;
  }

  Status SetPicture(const std::string& pathBytes, const PictureOptions* options) override {
    if (!IsValidUtf8(pathBytes))
      return Status::Failed("XFCE keeps its picture's path as UTF-8 text, and this file's name is not");
    const auto targets = Targets();
    if (!targets) return Status::Failed("Xfconf did not answer on the session bus");
    const auto style = NumberOption<int>(options, Name(), "image-style", "an XFCE image style");
    WENDLEBROOK_TRY(style);
    for (const auto& property : *targets) {
      WENDLEBROOK_TRY(SetProperty(property, QString::fromStdString(pathBytes)));
      if (*style) WENDLEBROOK_TRY(SetProperty(Sibling(property, "image-style"), **style));
    }
    return Status::Done();
  }

 private:
  // The primary monitor's last-image properties; nothing when Xfconf cannot be asked.
  std::optional<std::vector<std::string>> Targets() {
    const QDBusMessage reply = Call("GetAllProperties", {QString(kChannel), QString("/backdrop")});
    std::vector<std::string> existing;
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
      const QVariantMap properties = qdbus_cast<QVariantMap>(reply.arguments().constFirst());
      for (auto it = properties.keyBegin(); it != properties.keyEnd(); ++it) existing.push_back(it->toStdString());
    } else if (!IsNotFound(reply)) {
      return std::nullopt;
    }
    std::string primaryOutput;
    {
      const std::lock_guard lock(outputMutex_);
      primaryOutput = primaryOutput_;
    }
    auto targets = XfceLastImageProperties(existing, primaryOutput);
    std::string list;
    for (const auto& target : targets) list += " " + target;
    debug::Print(debug::Channel::Desktop, "XFCE primary monitor's pictures:" + list);
    return targets;
  }

  std::optional<QVariant> GetProperty(const std::string& property) {
    const QDBusMessage reply = Call("GetProperty", {QString(kChannel), QString::fromStdString(property)});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
    const QVariant value = qdbus_cast<QDBusVariant>(reply.arguments().constFirst()).variant();
    debug::Print(debug::Channel::Desktop, "Xfconf GetProperty(" + std::string(kChannel) + ", " + property + ") = '" +
                                value.toString().toStdString() + "'");
    return value;
  }

  Status SetProperty(const std::string& property, const QVariant& value) {
    debug::Print(debug::Channel::Desktop, "Xfconf SetProperty(" + std::string(kChannel) + ", " + property + ", '" +
                                value.toString().toStdString() + "')");
    const QDBusMessage reply = Call("SetProperty", {QString(kChannel), QString::fromStdString(property),
                                                    QVariant::fromValue(QDBusVariant(value))});
    if (reply.type() == QDBusMessage::ReplyMessage) return Status::Done();
    return Status::Failed("Xfconf did not take " + property + ": " + reply.errorMessage().toStdString());
  }

  std::mutex outputMutex_;
  std::string primaryOutput_;
};

}  // namespace

std::vector<std::string> XfceLastImageProperties(const std::vector<std::string>& existing,
                                                 std::string_view primaryOutputName) {
  std::vector<LastImageProperty> found;
  for (const auto& property : existing)
    if (auto parsed = ParseLastImage(property)) found.push_back(std::move(*parsed));
  std::string monitor;
  if (!primaryOutputName.empty()) {
    monitor = "monitor" + std::string(primaryOutputName);
  } else if (std::any_of(found.begin(), found.end(), [](const auto& p) { return p.monitor == "monitor0"; }) ||
             found.empty()) {
    monitor = "monitor0";
  } else {
    monitor = std::min_element(found.begin(), found.end(), [](const auto& a, const auto& b) {
                return a.monitor < b.monitor;
              })->monitor;
  }
  std::vector<LastImageProperty> mine;
  std::copy_if(found.begin(), found.end(), std::back_inserter(mine), [&](const auto& p) { return p.monitor == monitor; });
  std::sort(mine.begin(), mine.end(), [](const auto& a, const auto& b) { return a.workspace < b.workspace; });
  std::vector<std::string> properties;
  for (const auto& p : mine) properties.push_back(p.path);
  if (properties.empty()) properties.push_back("/backdrop/screen0/" + monitor + "/workspace0/last-image");
  return properties;
}

std::unique_ptr<DesktopPictureBackend> MakeXfceDesktopPicture() {
  if (!SessionBusHasOwner(kService) && !SessionBusCanActivate(kService)) return nullptr;
  return InBackground(std::make_unique<XfceDesktopPicture>());
}

}  // namespace cocoa::desktop
