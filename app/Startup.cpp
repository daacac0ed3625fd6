#include "Startup.h"

#include <cstdio>
#include <exception>

#include "App.h"
#include "FileTypes.h"
#include "MainMenuBar.h"
#include "framework/Runtime.h"
#include "main_window/MW.h"

int ProgramMain(int& argc, char** argv) {
  fw::_RuntimeInitialize(argc, argv);
  try {
    _Main();
  } catch (...) {
    // The report of a failure failed itself (no message box could be shown, say). The way out must
    // still run, or the process ends in std::terminate without releasing anything.
    std::fputs("Wendlebrook: the report of an unhandled exception failed\n", stderr);
  }
  fw::_RuntimeFinalize();
  return fw::_RuntimeExit();
}

void _Main() {
  fw::_RuntimeSetExceptionHelper(&fw::_CallFunctionWithExceptionHandling);
  try {
    _EarlyStartup();
    fw::_RunFrameworkInitialization(&_LateStartup);
    fw::_RuntimeRun();
  } catch (...) {
    fw::_UnhandledException(std::current_exception());
  }
}

void _EarlyStartup() {
  fw::Application::_SetSupportsHiDPI(true);
  fw::_RuntimeInitExternalClasses();
  fw::_InitPluginEntrypoints();
  _InitFileTypes();
  _NewAppInstance();
  _ApplicationAddMenuHandlers();
}

void _InitFileTypes() { FileTypes::_Initialize(); }

void _NewAppInstance() {
  auto app = std::make_shared<class App>();
  app->Constructor();
  app->_x_SetVersionData(2, 0, 0, 0, 0, "", "", "");
  app->SetMenuBar(MainMenuBar());
  fw::_RuntimeRegisterAppObject(app);
}

void _ApplicationAddMenuHandlers() {
  App()._AddMenuHandler("About", [] { return App()._About_Action(); });
  App()._AddMenuHandler("WendlebrookHelp", [] { return App()._WendlebrookHelp_Action(); });
  App()._AddMenuHandler("FileQuit", [] { return App()._FileQuit_Action(); });
}

void _LateStartup() { _MakeDefaultView(); }

void _MakeDefaultView() { MW(); }
