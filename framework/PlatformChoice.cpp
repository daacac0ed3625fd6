#include "PlatformChoice.h"

#include <cstdlib>
#include <string_view>

namespace fw {
namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

std::string ChoosePlatform(const DisplayEnvironment& environment) {
  if (!environment.qpaPlatform.empty() || environment.platformArgument) return "";
  if (!environment.x11Display.empty()) return "xcb";
  if (!environment.waylandDisplay.empty()) return "wayland";
  return "";
}

DisplayEnvironment CurrentDisplayEnvironment(int argc, char** argv) {
  DisplayEnvironment environment{Variable("QT_QPA_PLATFORM"), Variable("WAYLAND_DISPLAY"), Variable("DISPLAY")};
  // The toolkit takes its options with one dash or two.
  for (int i = 1; i < argc && argv[i]; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "-platform" || argument == "--platform") environment.platformArgument = true;
  }
  return environment;
}

}  // namespace fw
