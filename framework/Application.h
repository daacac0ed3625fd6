#pragma once
// The framework's application object: version properties, the menu bar, the menu handlers bound by
// item Name, and the executable file.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "FolderItem.h"
#include "MenuHandlers.h"
#include "String.h"

namespace fw {

class MenuBar;

class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static void _SetSupportsHiDPI(bool on);
  static bool SupportsHiDPI();

  void _x_SetVersionData(std::int64_t major, std::int64_t minor, std::int64_t bug, std::int64_t nonRelease,
                         std::int64_t stage, const String& longVersion, const String& shortVersion,
                         const String& packageInfo);
  std::int64_t MajorVersion() const { return major_; }
  std::int64_t MinorVersion() const { return minor_; }
  std::int64_t BugVersion() const { return bug_; }
  std::int64_t NonReleaseVersion() const { return nonRelease_; }
  std::int64_t StageCode() const { return stage_; }
  const String& LongVersion() const { return longVersion_; }
  const String& ShortVersion() const { return shortVersion_; }
  const String& PackageInfo() const { return packageInfo_; }

  const std::shared_ptr<fw::MenuBar>& MenuBar() const { return menuBar_; }
  void SetMenuBar(std::shared_ptr<fw::MenuBar> menuBar);

  using MenuHandler = MenuHandlers::Handler;
  void _AddMenuHandler(const String& itemName, MenuHandler handler);
  // Runs the handler registered for the item; false when there is none or it did not handle it.
  bool HandleMenuCommand(const String& itemName);
  bool HasMenuHandler(const String& itemName) const;

  std::shared_ptr<FolderItem> ExecutableFile() const;

  // Application events; the framework raises them at moments of its choosing.
  virtual void Event_Open() {}
  virtual void Event_Close() {}

 private:
  std::int64_t major_ = 0, minor_ = 0, bug_ = 0, nonRelease_ = 0, stage_ = 0;
  String longVersion_, shortVersion_, packageInfo_;
  std::shared_ptr<fw::MenuBar> menuBar_;
  MenuHandlers menuHandlers_;
};

}  // namespace fw
