#include "Control.h"

#include <QFont>
#include <QWidget>

#include "QtText.h"
#include "Window.h"

namespace fw {

Control::Control() = default;
Control::~Control() = default;

void Control::_SetProperties(const PropertyRecord& record) {
  for (const auto& property : record) {
    properties_[property.name] = property.value;
    if (property.name == "Index")
      index_ = AsInteger(property);
    else if (property.name == "Name")
      name_ = AsString(property);
    else
      ApplyProperty(property);
  }
}

const PropertyValue* Control::PropertyValueOf(const std::string& name) const {
  const auto found = properties_.find(name);
  return found == properties_.end() ? nullptr : &found->second;
}

bool Control::ApplyProperty(const Property&) { return false; }

bool Control::Delivering() const { return window_ && window_->ControlEventsEnabled() && DeliveringEvents(); }

RectControl::RectControl() = default;
RectControl::~RectControl() = default;

void RectControl::Constructor() {
  if (!Window()) throw NilObjectException("a control needs its window");
  widget_ = CreateWidget(Window()->ContentWidget());
  // Properties given before the control had its widget take effect now.
  for (const auto& [name, value] : Properties()) ApplyProperty(Property{name, value});
  UpdateGeometry();
}

void RectControl::UpdateGeometry() {
  if (widget_) widget_->setGeometry(left_, top_, width_, height_);
}

bool RectControl::ApplyProperty(const Property& p) {
  const std::string& name = p.name;
  if (name == "Left") left_ = int(AsInteger(p));
  else if (name == "Top") top_ = int(AsInteger(p));
  else if (name == "Width") width_ = int(AsInteger(p));
  else if (name == "Height") height_ = int(AsInteger(p));
  else if (name == "Visible") SetVisible(AsBool(p));
  else if (name == "Enabled") SetEnabled(AsBool(p));
  else if (name == "HelpTag") {
    helpTag_ = AsString(p);
    if (widget_) widget_->setToolTip(ToQString(helpTag_));
  } else if (name == "TextFont" || name == "TextSize" || name == "Bold" || name == "Italic" || name == "Underline") {
    if (!widget_) return false;
    QFont font = widget_->font();
    if (name == "TextFont") {
      const std::string family = AsString(p).Bytes();
      if (family != "System" && !family.empty()) font.setFamilies({QString::fromStdString(family)});
    } else if (name == "TextSize") {
      // Sizes are in points of the window's coordinate space, where a point is one pixel.
      if (AsNumber(p) > 0) font.setPixelSize(int(AsNumber(p) + 0.5));
    } else if (name == "Bold") font.setBold(AsBool(p));
    else if (name == "Italic") font.setItalic(AsBool(p));
    else font.setUnderline(AsBool(p));
    widget_->setFont(font);
  } else
    return false;
  if (name == "Left" || name == "Top" || name == "Width" || name == "Height") UpdateGeometry();
  return true;
}

void RectControl::SetVisible(bool visible) {
  visible_ = visible;
  if (widget_) widget_->setVisible(visible);
}

void RectControl::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (widget_) widget_->setEnabled(enabled);
}

void RectControl::SetFocus() {
  if (widget_) widget_->setFocus(Qt::OtherFocusReason);
}

bool RectControl::HasFocus() const { return widget_ && widget_->window()->focusWidget() == widget_; }

void RectControl::Refresh(bool immediately) {
  if (!widget_) return;
  if (immediately)
    widget_->repaint();
  else
    widget_->update();
}

void RectControl::SetMouseCursor(MouseCursorPtr cursor) {
  mouseCursor_ = std::move(cursor);
  if (!widget_) return;
  if (mouseCursor_)
    widget_->setCursor(mouseCursor_->Cursor());
  else
    widget_->unsetCursor();
}

void RectControl::AcceptFileDrop(const String&) {
  // The type names a control passes are taken as "files": each handler judges the dropped
  // file's name itself.
  acceptsFileDrops_ = true;
  if (widget_) widget_->setAcceptDrops(true);
  OnAcceptFileDrop();
}

}  // namespace fw
