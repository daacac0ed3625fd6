#pragma once
// What a desktop keeps its picture setting in, started for a test and read and changed
// there without the program's backends.
#include <optional>
#include <string>

#include "support/TempDir.h"

namespace wbtest {

class DesktopPeer {
 public:
  virtual ~DesktopPeer() = default;
  // Starts what the desktop keeps its setting in, showing `picture` drawn as `option`.
  virtual bool Start(const wbtest::TempDir& root, const std::string& picture, const std::string& option,
                     std::string& failure) = 0;
  // The picture the desktop holds now.
  virtual std::optional<std::string> Picture() = 0;
  virtual std::string Option() = 0;
  // The user changes how the picture is drawn, behind the program's back.
  virtual void SetOption(const std::string& option) = 0;
};

}  // namespace wbtest
