#include "MenuItem.h"

#include "Exceptions.h"
#include "Trace.h"

namespace fw {

void MenuItem::Append(std::shared_ptr<MenuItem> item) {
  if (!item) throw NilObjectException("MenuItem.Append: item");
  trace::Note("MenuItem.Append " + item->Name().Bytes());
  children_.push_back(std::move(item));
}

MenuItem* MenuItem::Child(const String& name) const {
  for (const auto& child : children_)
    if (child->Name() == name) return child.get();
  return nullptr;
}

std::string ShortcutToKeySequence(const String& shortcut) {
  std::string text = shortcut.Bytes();
  const std::string cmd = "Cmd+";
  if (text.rfind(cmd, 0) == 0) text = "Ctrl+" + text.substr(cmd.size());
  return text;
}

}  // namespace fw
