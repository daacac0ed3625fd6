// The window's own events: its Open handler's three window operations, its Edit > Copy handler, the
// claimed mouse-down, and closing it, which plays its own exit animation and quits with 0. The
// primary screen here is 900 points high.
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTest>

#include "ProgramFixture.h"
#include "app/App.h"
#include "cocoa/Runtime.h"
#include "framework/Runtime.h"
#include "main_window/MW.h"

TEST_F(ProgramTest, OpeningMakesTheWindowTransparentMovableAndOpaqueInAlpha) {
  cocoa::TraceRecorder messages;
  StartProgram();
  std::vector<std::string> sent;
  for (const auto& e : messages.Entries())
    if (e.receiver == "<NSWindow>") sent.push_back(e.selector);
  const std::vector<std::string> expected = {"setBackgroundColor:", "setOpaque:", "invalidateShadow",
                                             "setMovableByWindowBackground:", "setAlphaValue:"};
  EXPECT_EQ(sent, expected);
  EXPECT_TRUE(MW().HasMenuHandler("EditCopy"));
  EXPECT_FALSE(MW().HasMenuHandler("EditPaste"));
}

TEST_F(ProgramTest, ClosingTheWindowSlidesItUpAndQuitsWithZero) {
  StartProgram();
  ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().height(), 900);
  ASSERT_TRUE(SpinUntil([] { return MW().TopLevelWidget()->isVisible(); }));
  const std::string target = "[<NSWindow> setFrame:display:animate: {10, 870, 1000, 522} YES YES]";
  MW().TopLevelWidget()->move(30, 60);
  {
    cocoa::TraceRecorder messages;
    bool accept = false;
    MW().HandleCloseRequest(accept);
    EXPECT_TRUE(accept);
    ASSERT_FALSE(messages.Entries().empty());
    EXPECT_EQ(messages.Entries().back().ToString(), target);
    EXPECT_TRUE(fw::Quitting());
  }
  // The target depends on the window's size and the screen alone, not on where the window stands.
  MW().TopLevelWidget()->move(300, 200);
  cocoa::TraceRecorder messages;
  MW().SetFrameDisplayAnimate();
  ASSERT_FALSE(messages.Entries().empty());
  EXPECT_EQ(messages.Entries().back().ToString(), target);
  EXPECT_EQ(fw::_RuntimeExit(), 0);
}

TEST_F(ProgramTest, FileQuitDoesNotPlayTheCloseAnimationAgain) {
  StartProgram();
  ASSERT_TRUE(SpinUntil([] { return MW().TopLevelWidget()->isVisible(); }));
  cocoa::TraceRecorder messages;
  EXPECT_TRUE(App()._FileQuit_Action());
  MW().Close();  // the toolkit closing the window while the program quits
  int animations = 0;
  for (const auto& e : messages.Entries()) animations += e.selector == "setFrame:display:animate:";
  EXPECT_EQ(animations, 1);
  EXPECT_EQ(trace.IndexOf("Window.Close"), -1);
  fw::Quit(3);  // a second quit has no effect
  EXPECT_EQ(fw::_RuntimeExit(), 0);
}

TEST_F(ProgramTest, AMouseDownOnTheBackgroundIsClaimedAndChangesNothing) {
  StartProgram();
  ASSERT_TRUE(SpinUntil([] { return MW().TopLevelWidget()->isVisible(); }));
  const QRect before = MW().TopLevelWidget()->geometry();
  EXPECT_TRUE(MW().Event_MouseDown(500, 470));
  // A click (the pointer held still between press and release) moves neither the window nor the focus.
  MW().PictureListBox().SetFocus();
  QTest::mousePress(MW().ContentWidget(), Qt::LeftButton, {}, QPoint(600, 20));
  QTest::mouseMove(MW().ContentWidget(), QPoint(600, 20));
  QTest::mouseRelease(MW().ContentWidget(), Qt::LeftButton, {}, QPoint(600, 20));
  EXPECT_EQ(MW().TopLevelWidget()->geometry(), before);
  EXPECT_TRUE(MW().PictureListBox().HasFocus());
  // The window is movable by its background all the same: a drag moves it by the drag's distance.
  QTest::mousePress(MW().ContentWidget(), Qt::LeftButton, {}, QPoint(600, 20));
  QTest::mouseMove(MW().ContentWidget(), QPoint(630, 40));
  QTest::mouseRelease(MW().ContentWidget(), Qt::LeftButton, {}, QPoint(630, 40));
  EXPECT_EQ(MW().TopLevelWidget()->geometry(), before.translated(30, 20));
  EXPECT_TRUE(messageBoxes.empty());
}
