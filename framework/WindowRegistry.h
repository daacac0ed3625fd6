#pragma once
// The windows the framework keeps open, and each class's implicit instance.
#include <memory>
#include <vector>

#include "String.h"

namespace fw {

class Window;

void RegisterWindow(std::shared_ptr<Window> window);
void UnregisterWindow(const Window* window);
// The open window of that registered class name ("MW.MW"), or nullptr.
std::shared_ptr<Window> _GetImplicitWindow(const String& className);
const std::vector<std::shared_ptr<Window>>& OpenWindows();
// At the end of the process: the windows go without raising their Close events.
void CloseAllWindowsSilently();

}  // namespace fw
