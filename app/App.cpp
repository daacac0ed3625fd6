#include "App.h"

#include "GrovalModule.h"
#include "cocoa/NSString.h"
#include "framework/Exceptions.h"
#include "framework/Runtime.h"

using namespace cocoa;

namespace {

// NSApplication's shared application, looked up afresh; then one message with nil.
void SendToSharedApplication(const char* selector) {
  const id theClass = GrovalModule::NSClassFromString(CFStringCreate("NSApplication"));
  const id application = AsObject(objc_msgSend(theClass, sel_registerName("sharedApplication")));
  objc_msgSend(application, sel_registerName(selector), {id{}});
}

}  // namespace

App::App() = default;

bool App::_About_Action() {
  SendToSharedApplication("orderFrontStandardAboutPanel:");
  return true;
}

bool App::_WendlebrookHelp_Action() {
  SendToSharedApplication("showHelp:");
  return true;
}

bool App::_FileQuit_Action() {
  GrovalModule::SetFrameDisplayAnimate();
  fw::Quit(0);
  return true;
}

class App& App() {
  const auto object = fw::_GetAppObject();
  auto* app = dynamic_cast<class App*>(object.get());
  if (!object) throw fw::NilObjectException("the application object");
  if (!app) throw fw::IllegalCastException("the application object is no App");
  return *app;
}
