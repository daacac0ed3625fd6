#include "Runtime.h"

#include <QApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Application.h"
#include "Exceptions.h"
#include "FontConfigurationLoad.h"
#include "MsgBox.h"
#include "PlatformChoice.h"
#include "Trace.h"
#include "WindowRegistry.h"
#include "cocoa/DebugChannel.h"
#include "cocoa/NSWindow.h"

namespace fw {
namespace {

struct RuntimeState {
  ExceptionHelper helper = nullptr;
  std::shared_ptr<Application> app;
  std::unique_ptr<QApplication> ownedApplication;
  int* argc = nullptr;
  char** argv = nullptr;
  bool quitting = false;
  int exitCode = 0;
  bool running = false;
  bool startupFailed = false;
  // The command line the toolkit is given, with the chosen platform in front of the program's own.
  std::vector<std::string> toolkitArguments;
  std::vector<char*> toolkitArgv;
  int toolkitArgc = 0;
};

RuntimeState& State() {
  static RuntimeState state;
  return state;
}

// Qt ends the process with abort() when it cannot reach a display; say so plainly instead.
void FatalToExit(QtMsgType type, const QMessageLogContext&, const QString& message) {
  std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "Wendlebrook cannot start: no display could be opened (is DISPLAY or WAYLAND_DISPLAY set?)\n");
    std::_Exit(1);
  }
}

}  // namespace

std::exception_ptr _CallFunctionWithExceptionHandling(const HandlerCall& call) {
  try {
    call();
  } catch (const RuntimeException&) {
    return std::current_exception();
  } catch (const std::exception&) {
    // The platform layer's failures (an unknown selector, say) are reported like the framework's:
    // nothing may unwind through the event loop.
    return std::current_exception();
  }
  return nullptr;
}

void _RuntimeSetExceptionHelper(ExceptionHelper helper) {
  trace::Note("Runtime.SetExceptionHelper");
  State().helper = helper;
}

bool CallHandler(const HandlerCall& call) {
  ExceptionHelper helper = State().helper ? State().helper : &_CallFunctionWithExceptionHandling;
  std::exception_ptr failure = helper(call);
  if (!failure) return true;
  _UnhandledException(failure);
  return false;
}

void _UnhandledException(std::exception_ptr failure) {
  if (!State().running) State().startupFailed = true;  // first, so a report that fails still counts
  std::string type = "exception";
  std::string message;
  try {
    std::rethrow_exception(failure);
  } catch (const RuntimeException& e) {
    type = e.TypeName();
    message = e.what();
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
    message = "unknown failure";
  }
  trace::Note("UnhandledException " + type + ": " + message);
  std::fprintf(stderr, "Wendlebrook: unhandled %s: %s\n", type.c_str(), message.c_str());
  MsgBox(String("An exception of class " + type + " was not handled.\n" + message));
}

void _RuntimeInitialize(int& argc, char** argv) {
  State().argc = &argc;
  State().argv = argv;
  trace::Note("Runtime.Initialize");
}

void _RuntimeInitExternalClasses() {
  trace::Note("Runtime.InitExternalClasses");
  if (QCoreApplication::instance()) return;  // a test made it already
  StartLoadingFontConfiguration();
  static int fallbackArgc = 1;
  static char name[] = "wendlebrook";
  static char* fallbackArgv[] = {name, nullptr};
  int& argc = State().argc ? *State().argc : fallbackArgc;
  char** argv = State().argv ? State().argv : fallbackArgv;
  // The platform goes to the toolkit as its own command-line option, so that programs started from
  // here inherit the environment unchanged.
  RuntimeState& state = State();
  state.toolkitArguments.assign(argv, argv + argc);
  if (state.toolkitArguments.empty()) state.toolkitArguments.emplace_back("wendlebrook");
  const std::string platform = ChoosePlatform(CurrentDisplayEnvironment(argc, argv));
  if (!platform.empty()) {
    cocoa::debug::Print(cocoa::debug::Channel::Platform, "running on " + platform);
    state.toolkitArguments.insert(state.toolkitArguments.begin() + 1, {"-platform", platform});
  }
  for (std::string& argument : state.toolkitArguments) state.toolkitArgv.push_back(argument.data());
  state.toolkitArgc = int(state.toolkitArguments.size());
  state.toolkitArgv.push_back(nullptr);
  QtMessageHandler previous = qInstallMessageHandler(FatalToExit);
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
  state.ownedApplication = std::make_unique<QApplication>(state.toolkitArgc, state.toolkitArgv.data());
  qInstallMessageHandler(previous);
  QApplication::setApplicationName("Wendlebrook");
  // Wayland compositors find the installed desktop entry, and so the icon, by this name.
  QGuiApplication::setDesktopFileName("org.wendlebrook.Wendlebrook");
  QApplication::setQuitOnLastWindowClosed(false);
}

void _InitPluginEntrypoints() { trace::Note("Runtime.InitPluginEntrypoints"); }

void _RuntimeRegisterAppObject(std::shared_ptr<Application> app) {
  trace::Note("Runtime.RegisterAppObject");
  State().app = std::move(app);
}

std::shared_ptr<Application> _GetAppObject() { return State().app; }

void _RunFrameworkInitialization(std::function<void()> lateStartup) {
  trace::Note("Runtime.FrameworkInitialization");
  QApplication::setQuitOnLastWindowClosed(false);
  trace::Note("Runtime.FrameworkInitialization.Complete");
  if (lateStartup) lateStartup();
  if (State().app) CallHandler([app = State().app] { app->Event_Open(); });
}

void _RuntimeRun() {
  trace::Note("Runtime.Run");
  State().running = true;
  if (!State().quitting) QApplication::exec();
  State().running = false;
  trace::Note("Runtime.Run.End");
}

void _RuntimeFinalize() {
  trace::Note("Runtime.Finalize");
  if (State().app && QCoreApplication::instance()) CallHandler([app = State().app] { app->Event_Close(); });
  CloseAllWindowsSilently();
  State().app.reset();
  // The toolkit's application goes while everything that uses it still exists.
  State().ownedApplication.reset();
}

int _RuntimeExit() {
  if (State().quitting) return State().exitCode;
  return State().startupFailed ? 1 : 0;
}

void Quit(int code) {
  if (State().quitting) return;
  trace::Note("Quit " + std::to_string(code));
  State().quitting = true;
  State().exitCode = code;
  QCoreApplication::exit(code);
}

bool Quitting() { return State().quitting; }

void YieldPoint() {}

bool DeliveringEvents() { return !State().quitting && !cocoa::FrameAnimationRunning(); }

}  // namespace fw
