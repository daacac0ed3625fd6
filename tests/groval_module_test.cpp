// The window operations: which messages they send, in which order and with which values, and the
// File > Quit exit animation, which ends before the program quits.
#include <QMainWindow>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "ProgramFixture.h"
#include "app/App.h"
#include "app/GrovalModule.h"
#include "cocoa/NSWindow.h"
#include "cocoa/Runtime.h"
#include "framework/Runtime.h"
#include "main_window/MW.h"

namespace {

// Places the main window so that its content area's left edge is at `left` on the screen.
void PlaceContentAt(int left) {
  QMainWindow* top = MW().TopLevelWidget();
  top->move(top->x() + left - MW().Left(), 300);
  ASSERT_EQ(MW().Left(), left);
}

}  // namespace

TEST_F(ProgramTest, ExitAnimationTargetHalvesTheWindowAroundItsCentreBelowTheScreen) {
  StartProgram();
  struct Case {
    int top;
  } cases[] = {{300}, {40}};  // the target does not depend on where the window stands vertically
  for (const auto& c : cases) {
    PlaceContentAt(200);
    MW().TopLevelWidget()->move(MW().TopLevelWidget()->x(), c.top);
    cocoa::TraceRecorder messages;
    GrovalModule::SetFrameDisplayAnimate();
    ASSERT_EQ(messages.Entries().size(), 1u);
    EXPECT_EQ(messages.Entries()[0].ToString(), "[<NSWindow> setFrame:display:animate: {450, -250, 500, 250} YES YES]");
  }
}

TEST_F(ProgramTest, ExitAnimationKeepsFractionsOfAnOddWidth) {
  StartProgram();
  PlaceContentAt(200);
  MW()._SetProperties({{"Width", 1001}});
  cocoa::TraceRecorder messages;
  GrovalModule::SetFrameDisplayAnimate();
  ASSERT_EQ(messages.Entries().size(), 1u);
  EXPECT_EQ(messages.Entries()[0].arguments[0], "{450.25, -250, 500.5, 250}");
}

TEST_F(ProgramTest, FileQuitEndsTheAnimationBeforeItQuits) {
  StartProgram();
  ASSERT_TRUE(SpinUntil([] { return MW().TopLevelWidget()->isVisible(); }));
  PlaceContentAt(200);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const QRect target = cocoa::QtFrameFromCocoa({450, -250, 500, 250}, screen);
  QRect frameAtQuit;
  trace.OnEvent("Quit", [&] { frameAtQuit = MW().TopLevelWidget()->frameGeometry(); });
  EXPECT_TRUE(App()._FileQuit_Action());
  EXPECT_TRUE(fw::Quitting());
  EXPECT_EQ(frameAtQuit, target) << "the window had reached its target when the program asked to quit";
}

TEST_F(ProgramTest, TheThreeWindowOperationsSendTheirMessagesInOrder) {
  StartProgram();
  const cocoa::id handle = MW().Handle();
  cocoa::TraceRecorder messages;
  GrovalModule::MakeWindowTransparent(handle);
  GrovalModule::SetMovableWindow(handle);
  GrovalModule::SetAlphaValue(handle, 1.0);
  std::vector<std::string> sent;
  for (const auto& entry : messages.Entries()) sent.push_back(entry.ToString());
  const std::vector<std::string> expected = {
      "[NSColor colorWithCalibratedWhite:alpha: 1 0]",
      "[<NSWindow> setBackgroundColor: <NSColor>]",
      "[<NSWindow> setOpaque: NO]",
      "[<NSWindow> invalidateShadow]",
      "[<NSWindow> setMovableByWindowBackground: YES]",
      "[<NSWindow> setAlphaValue: 1]",
  };
  EXPECT_EQ(sent, expected);
  // What the window became: translucent where the backdrop is, draggable by its background, opaque alpha.
  QMainWindow* top = MW().TopLevelWidget();
  EXPECT_TRUE(top->testAttribute(Qt::WA_TranslucentBackground));
  const cocoa::WindowAppearance appearance = cocoa::AppearanceOf(top);
  ASSERT_TRUE(appearance.background.has_value());
  EXPECT_DOUBLE_EQ(appearance.background->alpha, 0.0);
  EXPECT_TRUE(appearance.movableByWindowBackground);
  EXPECT_DOUBLE_EQ(top->windowOpacity(), 1.0);
}

TEST_F(ProgramTest, AlphaPassesThroughAndUnknownClassesAreNil) {
  StartProgram();
  cocoa::TraceRecorder messages;
  GrovalModule::SetAlphaValue(MW().Handle(), 0.375);
  EXPECT_EQ(messages.Entries().at(0).arguments.at(0), "0.375");
  EXPECT_NEAR(MW().TopLevelWidget()->windowOpacity(), 0.375, 1.0 / 255);  // the toolkit keeps 8 bits
  EXPECT_EQ(GrovalModule::NSClassFromString(cocoa::CFStringCreate("NSNotAClass")), nullptr);
  EXPECT_NE(GrovalModule::NSClassFromString(cocoa::CFStringCreate("NSApplication")), nullptr);
}

// The wait returns, and lasts about what it is given: a sixtieth of a second either way, as it counts
// the framework's ticks.
TEST_F(ProgramTest, StopTimesReturnsAtOnceWithoutServingEvents) {
  // The rebuild only needs the wait to return; a wait would freeze the window and serve no one.
  StartProgram();
  bool served = false;
  QTimer::singleShot(0, [&] { served = true; });
  for (double given : {0.0, 20.0, 250.0}) {
    SCOPED_TRACE(given);
    const auto start = std::chrono::steady_clock::now();
    GrovalModule::StopTimes(given);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
  }
  EXPECT_FALSE(served) << "StopTimes ran the event loop";
}
