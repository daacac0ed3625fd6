// The windowing platform the program asks for on each kind of session: X11 wherever it is offered
// (XWayland included), native Wayland only without it, and never against the user's own choice.
#include <gtest/gtest.h>

#include <ostream>

#include "framework/PlatformChoice.h"

namespace {

// The rows below fill environment by position: the platform variable, the Wayland display, the X11
// display, then whether a platform argument was given. An empty chosen means that no platform is
// asked for.
struct Row {
  const char* name;
  fw::DisplayEnvironment environment;
  const char* chosen;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in its messages
// instead of the object's raw bytes.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class PlatformChoice : public ::testing::TestWithParam<Row> {};

TEST_P(PlatformChoice, AsksForTheRightPlatform) {
  EXPECT_EQ(fw::ChoosePlatform(GetParam().environment), GetParam().chosen);
}

// The second and fourth rows differ only in the first field: with it empty the answer is xcb, with
// wayland in it the answer is empty.
INSTANTIATE_TEST_SUITE_P(
    Sessions, PlatformChoice,
    ::testing::Values(
        Row{"WaylandOnly", {"", "wayland-0", "", false}, "wayland"},
        Row{"WaylandWithXWayland", {"", "wayland-0", ":0", false}, "xcb"},
        Row{"X11Only", {"", "", ":0", false}, "xcb"},
        Row{"UsersOwnPlatformOnWayland", {"wayland", "wayland-0", ":0", false}, ""},
        Row{"UsersOwnPlatformOnX11", {"offscreen", "", ":0", false}, ""},
        Row{"UsersPlatformArgument", {"", "wayland-0", ":0", true}, ""},
        Row{"NoDisplayAtAll", {"", "", "", false}, ""}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(PlatformChoiceEnvironment, ReadsTheVariablesAndThePlatformOption) {
  setenv("QT_QPA_PLATFORM", "", 1);
  setenv("WAYLAND_DISPLAY", "wayland-7", 1);
  setenv("DISPLAY", ":7", 1);
  // Writable arrays, because argv holds char* and string literals are const. The counts 3 and 2
  // passed below leave out the closing nullptr.
  char program[] = "wendlebrook", dashes[] = "--platform", name[] = "wayland", other[] = "-reverse";
  char* withOption[] = {program, dashes, name, nullptr};
  char* without[] = {program, other, nullptr};
  const fw::DisplayEnvironment given = fw::CurrentDisplayEnvironment(3, withOption);
  EXPECT_EQ(given.waylandDisplay, "wayland-7");
  EXPECT_EQ(given.x11Display, ":7");
  EXPECT_TRUE(given.qpaPlatform.empty());
  EXPECT_TRUE(given.platformArgument);
  EXPECT_FALSE(fw::CurrentDisplayEnvironment(2, without).platformArgument);
  EXPECT_EQ(fw::ChoosePlatform(fw::CurrentDisplayEnvironment(2, without)), "xcb");
}

}  // namespace
