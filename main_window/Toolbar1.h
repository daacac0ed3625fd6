#pragma once
// The main window's toolbar: seven buttons (one of them a toggle), two spaces and two separators.
#include <memory>

#include "framework/Toolbar.h"

class Toolbar1 : public fw::Toolbar {
 public:
  void Constructor() override;

  std::shared_ptr<fw::ToolButton> ToolItem2, ToolItem1, ButtonItem1, ButtonItem0, ToolItem5, ButtonItem2,
      ButtonItem3, ButtonItem4, ToolItem11, ButtonItem5, ButtonItem6;
};
