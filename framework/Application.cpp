#include "Application.h"

#include "MenuItem.h"
#include "Trace.h"
#include "cocoa/Bundle.h"

namespace fw {
namespace {
bool hiDpi = false;
}

Application::Application() { trace::Note("Application.Create"); }
Application::~Application() = default;

void Application::_SetSupportsHiDPI(bool on) {
  trace::Note(on ? "Application.SetSupportsHiDPI True" : "Application.SetSupportsHiDPI False");
  hiDpi = on;
}

bool Application::SupportsHiDPI() { return hiDpi; }

void Application::_x_SetVersionData(std::int64_t major, std::int64_t minor, std::int64_t bug, std::int64_t nonRelease,
                                    std::int64_t stage, const String& longVersion, const String& shortVersion,
                                    const String& packageInfo) {
  major_ = major;
  minor_ = minor;
  bug_ = bug;
  nonRelease_ = nonRelease;
  stage_ = stage;
  longVersion_ = longVersion;
  shortVersion_ = shortVersion;
  packageInfo_ = packageInfo;
  trace::Note("Application.SetVersionData " + std::to_string(major) + "." + std::to_string(minor) + "." +
              std::to_string(bug));
}

void Application::SetMenuBar(std::shared_ptr<fw::MenuBar> menuBar) {
  trace::Note("Application.MenuBar");
  menuBar_ = std::move(menuBar);
}

void Application::_AddMenuHandler(const String& itemName, MenuHandler handler) {
  trace::Note("Application.AddMenuHandler " + itemName.Bytes());
  menuHandlers_.Add(itemName, std::move(handler));
}

bool Application::HasMenuHandler(const String& itemName) const { return menuHandlers_.Has(itemName); }

bool Application::HandleMenuCommand(const String& itemName) { return menuHandlers_.Handle(itemName); }

std::shared_ptr<FolderItem> Application::ExecutableFile() const {
  return std::make_shared<FolderItem>(cocoa::bundle::ExecutablePath());
}

}  // namespace fw
