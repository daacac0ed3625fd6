#pragma once
// The framework's runtime: the exception helper through which every handler of the program is
// called, the registration of the application object, the framework's initialisation, the event
// loop, quitting and the cooperative yield point.
#include <exception>
#include <functional>
#include <memory>

namespace fw {

class Application;

// A handler of the program, as the framework calls it.
using HandlerCall = std::function<void()>;
// Calls the handler and gives back, as a value, any failure of the framework's exception family
// that escapes it (nullptr when there was none); other failures pass on.
using ExceptionHelper = std::exception_ptr (*)(const HandlerCall& call);

std::exception_ptr _CallFunctionWithExceptionHandling(const HandlerCall& call);
void _RuntimeSetExceptionHelper(ExceptionHelper helper);

// How the framework calls a handler: through the installed helper; a failure it gives back goes to
// the default report. Answers false when the handler failed.
bool CallHandler(const HandlerCall& call);

// The default report of unhandled exceptions: a line on stderr and a message box.
void _UnhandledException(std::exception_ptr failure);

// Process life.
void _RuntimeInitialize(int& argc, char** argv);
void _RuntimeInitExternalClasses();  // makes the toolkit's application object; fails without a display
void _InitPluginEntrypoints();
void _RuntimeRegisterAppObject(std::shared_ptr<Application> app);
std::shared_ptr<Application> _GetAppObject();
void _RunFrameworkInitialization(std::function<void()> lateStartup);
void _RuntimeRun();
void _RuntimeFinalize();
int _RuntimeExit();

// Asks the event loop to end with `code`. A second request while quitting has no effect.
void Quit(int code = 0);
bool Quitting();

// Where long loops let other cooperative work run. There is none: it dispatches no event, so no
// handler is ever re-entered in the middle of a loop.
void YieldPoint();

// False while the framework must not call the program (during a frame animation, after quit).
bool DeliveringEvents();

}  // namespace fw
