#include "WindowRegistry.h"

#include <algorithm>

#include "Window.h"

namespace fw {
namespace {

std::vector<std::shared_ptr<Window>>& Windows() {
  static std::vector<std::shared_ptr<Window>> windows;
  return windows;
}

}  // namespace

void RegisterWindow(std::shared_ptr<Window> window) { Windows().push_back(std::move(window)); }

void UnregisterWindow(const Window* window) {
  auto& windows = Windows();
  windows.erase(std::remove_if(windows.begin(), windows.end(), [&](const auto& w) { return w.get() == window; }),
                windows.end());
}

std::shared_ptr<Window> _GetImplicitWindow(const String& className) {
  for (const auto& window : Windows())
    if (String(window->ClassName()) == className) return window;
  return nullptr;
}

const std::vector<std::shared_ptr<Window>>& OpenWindows() { return Windows(); }

void CloseAllWindowsSilently() {
  auto windows = std::move(Windows());
  Windows().clear();
  for (auto& window : windows) window->Discard();
  windows.clear();
}

}  // namespace fw
