// The window's operations on the platform: the main screen's desktop picture, the file manager,
// a file name's extension and platform classes by name.
#include "MW.h"
#include "framework/SpecialFolder.h"

using namespace cocoa;

namespace {

id ClassNamed(const char* name) { return cocoa::NSClassFromString(CFStringCreate(name)); }

id Send(const id& receiver, const char* selector, std::initializer_list<Value> arguments = {}) {
  return AsObject(objc_msgSend(receiver, sel_registerName(selector), arguments));
}

}  // namespace

void MW::SetDesktopImage(const fw::Text& path) {
  const id url = Send(ClassNamed("NSURL"), "fileURLWithPath:", {path.ToCFString()});
  const id screen = Send(ClassNamed("NSScreen"), "mainScreen");
  const id workspace = Send(ClassNamed("NSWorkspace"), "sharedWorkspace");
  const id options = Send(workspace, "desktopImageOptionsForScreen:", {screen});
  id error;
  objc_msgSend(workspace, sel_registerName("setDesktopImageURL:forScreen:options:error:"),
               {url, screen, options, &error});
}

fw::Text MW::GetDesktopImageName() {
  const id screen = Send(ClassNamed("NSScreen"), "mainScreen");
  const id workspace = Send(ClassNamed("NSWorkspace"), "sharedWorkspace");
  const id url = Send(workspace, "desktopImageURLForScreen:", {screen});
  // No picture known: a name that matches no row.
  if (!url) return fw::Text();
  const id name = Send(url, "lastPathComponent");
  const id copy = Send(ClassNamed("NSString"), "stringWithString:", {name});
  return fw::String::FromCFString(copy).ToText();
}

CFStringRef MW::PathExtension(const fw::String& fileName) {
  const id copy = Send(ClassNamed("NSString"), "stringWithString:", {fileName.ToCFString()});
  return Send(copy, "pathExtension");
}

void MW::MoveFileToFolder(const CFStringRef& filePath, const CFStringRef& rootPath) {
  const id workspace = Send(ClassNamed("NSWorkspace"), "sharedWorkspace");
  objc_msgSend(workspace, sel_registerName("selectFile:inFileViewerRootedAtPath:"), {filePath, rootPath});
}

void MW::RevealOnDesktop(const fw::FolderItemPtr& file) {
  const fw::FolderItemPtr desktop = fw::SpecialFolder::Desktop();
  if (file && desktop) MoveFileToFolder(file->NativePath().ToCFString(), desktop->NativePath().ToCFString());
}

void MW::OpenFolder(const CFStringRef& folderPath) {
  const id workspace = Send(ClassNamed("NSWorkspace"), "sharedWorkspace");
  const id path = Send(ClassNamed("NSString"), "stringWithString:", {folderPath});
  objc_msgSend(workspace, sel_registerName("openFile:withApplication:"), {path, CFStringCreate("Finder")});
}

id MW::NSClassFromString(const CFStringRef& className) { return cocoa::NSClassFromString(className); }

void MW::OpenAboutPanel() {
  const id application = Send(ClassNamed("NSApplication"), "sharedApplication");
  Send(application, "orderFrontStandardAboutPanel:", {id{}});
}

void MW::NotificationSound() {
  const id sound = Send(ClassNamed("NSSound"), "soundNamed:", {CFStringCreate("Frog")});
  objc_msgSend(sound, sel_registerName("play"));
}

void MW::setMovableWindow() { objc_msgSend(Handle(), sel_registerName("setMovableByWindowBackground:"), {true}); }
