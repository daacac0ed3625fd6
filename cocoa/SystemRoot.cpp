#include "SystemRoot.h"

#include <cstdlib>

namespace cocoa {

std::string SystemRoot() {
  const char* root = std::getenv("WENDLEBROOK_SYSTEM_ROOT");
  std::string path = root ? root : "";
  while (!path.empty() && path.back() == '/') path.pop_back();
  return path;
}

std::string SystemPath(const std::string& relative) { return SystemRoot() + "/" + relative; }

}  // namespace cocoa
