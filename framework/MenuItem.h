#pragma once
// Menu items: a plain item (also a menu's title and, with the text "-", a separator), the item for
// the quit command and the item for an entry of the application's own menu.
#include <memory>
#include <optional>
#include <vector>

#include "String.h"

namespace fw {

class MenuItem {
 public:
  MenuItem() = default;
  virtual ~MenuItem() = default;
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  virtual const char* ClassName() const { return "MenuItem"; }

  const String& Name() const { return name_; }
  void SetName(const String& name) { name_ = name; }
  const String& Text() const { return text_; }
  void SetText(const String& text) { text_ = text; }
  bool AutoEnable() const { return autoEnable_; }
  void SetAutoEnable(bool on) { autoEnable_ = on; }
  bool Visible() const { return visible_; }
  void SetVisible(bool on) { visible_ = on; }
  // In the framework's notation, "Cmd+Q"; unset for an item that was never given one.
  const std::optional<String>& KeyboardShortcut() const { return shortcut_; }
  void SetKeyboardShortcut(const String& shortcut) { shortcut_ = shortcut; }
  bool IsSeparator() const { return text_.Bytes() == "-"; }

  void Append(std::shared_ptr<MenuItem> item);
  // The direct child with that Name, or nullptr.
  MenuItem* Child(const String& name) const;
  std::size_t Count() const { return children_.size(); }
  MenuItem& Item(std::size_t index) const { return *children_.at(index); }

 private:
  String name_;
  String text_;
  bool autoEnable_ = false;
  bool visible_ = true;
  std::optional<String> shortcut_;
  std::vector<std::shared_ptr<MenuItem>> children_;
};

class QuitMenuItem : public MenuItem {
 public:
  const char* ClassName() const override { return "QuitMenuItem"; }
};

class ApplicationMenuItem : public MenuItem {
 public:
  const char* ClassName() const override { return "ApplicationMenuItem"; }
};

class MenuBar : public MenuItem {
 public:
  const char* ClassName() const override { return "MenuBar"; }
};

// "Cmd+Q" in the framework's notation as the toolkit's key sequence text: Cmd stands for Ctrl.
std::string ShortcutToKeySequence(const String& shortcut);

}  // namespace fw
