// Screens in the platform's coordinates: origin at the primary screen's lower-left corner, y up.
// The test's offscreen platform has two screens (see cocoa_screen_test.json): the primary, and a
// second to its right whose top is 200 pixels above the primary's.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "cocoa/NSScreen.h"
#include "cocoa/Runtime.h"

namespace {

using cocoa::AsObject;
using cocoa::NSRect;
using cocoa::objc_msgSend;
using cocoa::sel_registerName;

TEST(NSScreen, MainScreenIsThePrimaryScreenAndFramesAreFlippedToYUp) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  ASSERT_EQ(screens.size(), 2) << "the offscreen platform was not given the test's two screens";
  const auto main = AsObject(objc_msgSend(cocoa::NSClassFromString("NSScreen"), sel_registerName("mainScreen")));
  ASSERT_TRUE(main);
  EXPECT_EQ(cocoa::QScreenOf(main), QGuiApplication::primaryScreen());
  EXPECT_EQ(main, cocoa::NSScreenFor(QGuiApplication::primaryScreen())) << "one object per screen";
  EXPECT_EQ(std::get<NSRect>(objc_msgSend(main, sel_registerName("frame"))), (NSRect{0, 0, 1920, 1080}));

  QScreen* second = screens[0] == QGuiApplication::primaryScreen() ? screens[1] : screens[0];
  const auto other = cocoa::NSScreenFor(second);
  // Qt: x 1920, y -200, 1280 by 1024; its bottom is 1080 - (-200 + 1024) = 256 above the primary's.
  EXPECT_EQ(std::get<NSRect>(objc_msgSend(other, sel_registerName("frame"))), (NSRect{1920, 256, 1280, 1024}));
}

}  // namespace
