#pragma once
// Items of a window's toolbar: a ToolButton is a push button (style 0), a separator (1), a toggle
// button (2) or a space (5).
#include <memory>

#include "Picture.h"
#include "String.h"

class QAction;

namespace fw {

class ToolItem {
 public:
  virtual ~ToolItem() = default;

  const String& Name() const { return name_; }
  void SetName(const String& name) { name_ = name; }
  const String& Caption() const { return caption_; }
  void SetCaption(const String& caption);
  const String& HelpTag() const { return helpTag_; }
  void SetHelpTag(const String& helpTag);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  QAction* Action() const { return action_; }
  void Bind(QAction* action);
  // Whether the item shown by that action has a help tag to show as its tool tip.
  static bool HasHelpTag(const QAction& action);

 protected:
  virtual void Update();

 private:
  String name_, caption_, helpTag_;
  bool enabled_ = true;
  QAction* action_ = nullptr;
};

class ToolButton : public ToolItem {
 public:
  enum Styles : std::int64_t { PushButton = 0, Separator = 1, ToggleButton = 2, Space = 5 };

  std::int64_t Style() const { return style_; }
  void SetStyle(std::int64_t style) { style_ = style; }
  const PicturePtr& Icon() const { return icon_; }
  void SetIcon(PicturePtr icon);
  bool Pushed() const;
  void SetPushed(bool pushed);

 protected:
  void Update() override;

 private:
  std::int64_t style_ = PushButton;
  PicturePtr icon_;
};

}  // namespace fw
