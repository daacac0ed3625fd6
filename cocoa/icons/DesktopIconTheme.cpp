#include "DesktopIconTheme.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

#include <cstdlib>
#include <fstream>

#include "../DebugChannel.h"
#include "../desktop/DesktopPictureChooser.h"
#include "../desktop/GSettingsStore.h"

namespace cocoa::icons {
namespace {

// The icon theme is asked for on every image looked up: a desktop that does not answer at once
// is not waited for.
constexpr int kXfconfTimeoutMilliseconds = 100;

std::string FromGSettings(const std::string& schema) {
  const auto store = desktop::GSettingsStore::Open(schema);
  if (!store || !store->HasStringKey("icon-theme")) return {};
  return store->GetString("icon-theme").value_or(std::string());
}

std::string FromXfconf() {
  if (!QDBusConnection::sessionBus().isConnected()) return {};
  QDBusMessage call =
      QDBusMessage::createMethodCall("org.xfce.Xfconf", "/org/xfce/Xfconf", "org.xfce.Xfconf", "GetProperty");
  call.setArguments({QString("xsettings"), QString("/Net/IconThemeName")});
  const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, kXfconfTimeoutMilliseconds);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
  QVariant value = reply.arguments().constFirst();
  if (value.canConvert<QDBusVariant>()) value = value.value<QDBusVariant>().variant();
  return value.toString().toStdString();
}

std::string ConfigHome() {
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) return config;
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/.config";
}

// Plasma keeps it in kdeglobals, group [Icons], key Theme; Plasma's own default is breeze.
std::string FromKdeGlobals() {
  std::ifstream in(ConfigHome() + "/kdeglobals");
  std::string line;
  bool inIcons = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '[') {
      inIcons = line == "[Icons]";
      continue;
    }
    if (inIcons && line.starts_with("Theme=")) {
      std::string theme = line.substr(6);
      while (!theme.empty() && (theme.back() == ' ' || theme.back() == '\t')) theme.pop_back();
      return theme;
    }
  }
  return "breeze";
}

std::string ThemeOf(desktop::DesktopKind kind) {
  switch (kind) {
    case desktop::DesktopKind::Gnome: return FromGSettings("org.gnome.desktop.interface");
    case desktop::DesktopKind::Cinnamon: return FromGSettings("org.cinnamon.desktop.interface");
    case desktop::DesktopKind::Mate: return FromGSettings("org.mate.interface");
    case desktop::DesktopKind::Xfce: return FromXfconf();
    case desktop::DesktopKind::Plasma: return FromKdeGlobals();
  }
  return {};
}

}  // namespace

std::string DesktopIconThemeName() {
  const char* current = std::getenv("XDG_CURRENT_DESKTOP");
  for (const auto kind : desktop::DesktopKindsNamed(current ? current : "")) {
    std::string theme = ThemeOf(kind);
    if (!theme.empty()) {
      debug::Print(debug::Channel::Icons, "the desktop's icon theme is " + theme);
      return theme;
    }
  }
  return {};
}

}  // namespace cocoa::icons
