// The program's start-up as seen from outside: its fixed order, the application object with its
// version and menu bar, and an early failure that ends in the default report without a window.
#include <QTimer>

#include <stdexcept>

#include "ProgramFixture.h"
#include "framework/MsgBox.h"
#include "app/App.h"
#include "app/MainMenuBar.h"
#include "app/Startup.h"
#include "framework/Runtime.h"
#include "framework/WindowRegistry.h"

namespace {

// On a missing event this records a failure but still returns -1, so the comparisons that follow
// run as well; a pass among them means nothing then.
int Index(const fw::trace::Recorder& trace, const std::string& event) {
  const int at = trace.IndexOf(event);
  EXPECT_GE(at, 0) << "no trace event " << event;
  return at;
}

}  // namespace

TEST_F(ProgramTest, StartsInItsFixedOrderAndQuitsWithZero) {
  // Once the window is open, choose File > Quit from inside the event loop.
  QTimer::singleShot(100, [] { App()._FileQuit_Action(); });
  // ProgramMain gets a normal argument vector: writable characters, since argv is not const, and a
  // null pointer after the last argument.
  int argc = 1;
  char name[] = "wendlebrook";
  char* argv[] = {name, nullptr};
  const int status = ProgramMain(argc, argv);
  EXPECT_EQ(status, 0);

  // These are positions in the recorded trace, so a smaller number means an earlier event and the
  // order can be checked by plain comparisons.
  const int helper = Index(trace, "Runtime.SetExceptionHelper");
  const int hiDpi = Index(trace, "Application.SetSupportsHiDPI True");
  const int fileTypes = Index(trace, "FileType.Register text");
  const int lastFileType = Index(trace, "FileType.Register sound/aiff");
  const int created = Index(trace, "Application.Create");
  const int version = Index(trace, "Application.SetVersionData 2.0.0");
  const int menuBar = Index(trace, "Application.MenuBar");
  const int registered = Index(trace, "Runtime.RegisterAppObject");
  const int firstHandler = Index(trace, "Application.AddMenuHandler About");
  const int lastHandler = Index(trace, "Application.AddMenuHandler FileQuit");
  const int frameworkDone = Index(trace, "Runtime.FrameworkInitialization.Complete");
  const int window = Index(trace, "Window.Construct MW.MW");
  const int loop = Index(trace, "Runtime.Run");
  const int quit = Index(trace, "Quit 0");
  const int finalised = Index(trace, "Runtime.Finalize");

  EXPECT_LT(helper, hiDpi);
  EXPECT_LT(hiDpi, fileTypes);
  EXPECT_LT(lastFileType, created) << "file types come before the application object";
  EXPECT_LT(created, version);
  // Version and menu bar are each compared only with the registration, so their order relative to
  // one another is left open.
  EXPECT_LT(version, registered);
  EXPECT_LT(menuBar, registered) << "the menu bar is in place before registration";
  EXPECT_LT(registered, firstHandler);
  EXPECT_LT(lastHandler, frameworkDone) << "handlers come before the framework's initialisation ends";
  EXPECT_LT(frameworkDone, window) << "the window comes after the framework's initialisation";
  EXPECT_LT(window, loop);
  EXPECT_LT(loop, quit);
  EXPECT_LT(quit, finalised);
  EXPECT_TRUE(messageBoxes.empty());
}

TEST_F(ProgramTest, ApplicationObjectCarriesVersionAndMenuBar) {
  StartProgram();
  // The word class is required: a function named App hides the class of the same name, so App
  // alone would mean the function.
  class App& app = App();
  EXPECT_EQ(&app, &App()) << "the accessor answers the same object every time";
  EXPECT_EQ(app.MajorVersion(), 2);
  EXPECT_EQ(app.MinorVersion(), 0);
  EXPECT_EQ(app.BugVersion(), 0);
  EXPECT_EQ(app.NonReleaseVersion(), 0);
  EXPECT_EQ(app.StageCode(), 0);
  EXPECT_TRUE(app.LongVersion().IsEmpty());
  EXPECT_TRUE(app.ShortVersion().IsEmpty());
  EXPECT_TRUE(app.PackageInfo().IsEmpty());
  EXPECT_EQ(app.MenuBar(), MainMenuBar());
  for (const char* item : {"About", "WendlebrookHelp", "FileQuit"}) EXPECT_TRUE(app.HasMenuHandler(item)) << item;
  EXPECT_FALSE(app.HasMenuHandler("EditCopy")) << "the window serves Edit > Copy";
}

TEST_F(ProgramTest, EarlyFailureGoesToTheDefaultReportWithoutAWindow) {
  // Has to be armed before ProgramMain runs. The failure then strikes while the menu bar is being
  // built, which comes before the application object is registered.
  fw::trace::FailOnEvent("MenuItem.Append EditCopy");  // the menu bar cannot be built
  int argc = 1;
  char name[] = "wendlebrook";
  char* argv[] = {name, nullptr};
  const int status = ProgramMain(argc, argv);

  EXPECT_NE(status, 0);
  EXPECT_GE(trace.IndexOf("UnhandledException RuntimeException: injected failure at MenuItem.Append EditCopy"), 0);
  // An index of -1 means the event never happened. Registration, window and event loop all come
  // after the menu bar in a normal start, so none of them may appear.
  EXPECT_EQ(trace.IndexOf("Runtime.RegisterAppObject"), -1);
  EXPECT_EQ(trace.IndexOf("Window.Construct"), -1);
  EXPECT_EQ(trace.IndexOf("Runtime.Run"), -1) << "no event loop";
  EXPECT_GE(trace.IndexOf("Runtime.Finalize"), 0) << "the finalisers still run";
  EXPECT_TRUE(fw::OpenWindows().empty());
  // Stops the test here if there is no message, because the next line reads the first element.
  ASSERT_EQ(messageBoxes.size(), 1u);
  EXPECT_NE(messageBoxes[0].find("RuntimeException"), std::string::npos);
  // A kept instance would be handed out by a later call to the accessor, even though its
  // construction broke off halfway.
  EXPECT_EQ(MainMenuBar::_implicitInstance, nullptr) << "a menu bar that failed is not kept";
}

// The default report itself fails (here the message box cannot be shown): the finalisers and the exit
// step still run, and the process ends with a failure status rather than in std::terminate.
TEST_F(ProgramTest, AReportThatFailsItselfStillLeavesByTheWayOut) {
  fw::trace::FailOnEvent("MenuItem.Append EditCopy");
  // Throws a standard exception rather than one of the framework's own, at the moment the report
  // of the first failure is to be shown.
  fw::SetMessageSinkForTesting([](const fw::String&) { throw std::runtime_error("no message box can be shown"); });
  int argc = 1;
  char name[] = "wendlebrook";
  char* argv[] = {name, nullptr};
  // Starts as 0, the value for success, so that if ProgramMain threw and never assigned it, the
  // check for a failure status would fail too.
  int status = 0;
  EXPECT_NO_THROW(status = ProgramMain(argc, argv));
  EXPECT_NE(status, 0);
  // The first failure must still be in the trace, although the message box that should have shown
  // it threw.
  EXPECT_GE(trace.IndexOf("UnhandledException RuntimeException"), 0);
  EXPECT_GE(trace.IndexOf("Runtime.Finalize"), 0) << "the finalisers still run";
  EXPECT_TRUE(fw::OpenWindows().empty());
}
