#include "DesktopPictureChooser.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "../DebugChannel.h"
#include "DesktopPictureBackends.h"
#include "SessionBusNames.h"

namespace cocoa::desktop {
namespace {

std::string Lowercase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
  return lower;
}

std::optional<DesktopKind> KindNamed(std::string_view name) {
  const std::string lower = Lowercase(name);
  if (lower == "gnome" || lower == "ubuntu" || lower == "unity") return DesktopKind::Gnome;
  if (lower == "x-cinnamon" || lower == "cinnamon") return DesktopKind::Cinnamon;
  if (lower == "mate") return DesktopKind::Mate;
  if (lower == "xfce") return DesktopKind::Xfce;
  if (lower == "kde") return DesktopKind::Plasma;
  return std::nullopt;
}

std::unique_ptr<DesktopPictureBackend> Make(DesktopKind kind) {
  switch (kind) {
    case DesktopKind::Gnome: return MakeGnomeDesktopPicture();
    case DesktopKind::Cinnamon: return MakeCinnamonDesktopPicture();
    case DesktopKind::Mate: return MakeMateDesktopPicture();
    case DesktopKind::Xfce: return MakeXfceDesktopPicture();
    case DesktopKind::Plasma: return MakePlasmaDesktopPicture();
  }
  return nullptr;
}

}  // namespace

std::vector<DesktopKind> DesktopKindsNamed(std::string_view currentDesktop) {
  std::vector<DesktopKind> kinds;
  while (!currentDesktop.empty()) {
    const auto colon = currentDesktop.find(':');
    const auto kind = KindNamed(currentDesktop.substr(0, colon));
    if (kind && std::find(kinds.begin(), kinds.end(), *kind) == kinds.end()) kinds.push_back(*kind);
    if (colon == std::string_view::npos) break;
    currentDesktop.remove_prefix(colon + 1);
  }
  return kinds;
}

std::unique_ptr<DesktopPictureBackend> ChooseDesktopPictureBackend() {
  const char* currentDesktop = std::getenv("XDG_CURRENT_DESKTOP");
  const std::string named = currentDesktop ? currentDesktop : "";
  for (const DesktopKind kind : DesktopKindsNamed(named)) {
    if (auto backend = Make(kind)) {
      debug::Print(debug::Channel::Desktop, "XDG_CURRENT_DESKTOP=" + named + ": the picture is " + backend->Name() + "'s");
      return backend;
    }
  }
  // A desktop that did not say which it is may still be found on the session bus.
  if (SessionBusHasOwner("org.kde.plasmashell"))
    if (auto backend = MakePlasmaDesktopPicture()) return backend;
  if (SessionBusHasOwner("org.xfce.Xfconf"))
    if (auto backend = MakeXfceDesktopPicture()) return backend;
  debug::Error("no desktop picture setting was found for XDG_CURRENT_DESKTOP='" + named +
               "'; the desktop picture is kept in " + RecordedDesktopPictureFile() + " instead");
  return MakeRecordedDesktopPicture();
}

}  // namespace cocoa::desktop
