#pragma once
// Controls of a window. `Control` is what every control has (name, index, window, property
// record); `RectControl` is a control with a place and a widget on the window.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "Event.h"
#include "Exceptions.h"
#include "MouseCursor.h"
#include "PropertyRecord.h"
#include "String.h"

class QWidget;

namespace fw {

class Window;

class Control {
 public:
  Control();
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  virtual const char* ClassName() const = 0;
  // The framework's constructor of the control, run once after the object is made as a control of
  // its window.
  virtual void Constructor() {}

  const String& Name() const { return name_; }
  std::int64_t Index() const { return index_; }
  void SetIndex(std::int64_t index) { index_ = index; }
  fw::Window* Window() const { return window_; }

  // _SetProperties: applies the record in order and keeps every value for reading back.
  void _SetProperties(const PropertyRecord& record);
  const PropertyValue* PropertyValueOf(const std::string& name) const;

  Event<void(Control&)> OpenEvent;

 protected:
  // Applies one property; answers false for a property the control keeps without acting on it.
  virtual bool ApplyProperty(const Property& property);
  // Whether the framework may call the program now.
  bool Delivering() const;

 private:
  friend class Window;
  String name_;
  std::int64_t index_ = kNoIndex;
  fw::Window* window_ = nullptr;
  std::map<std::string, PropertyValue> properties_;

 protected:
  const std::map<std::string, PropertyValue>& Properties() const { return properties_; }
};

class RectControl : public Control {
 public:
  RectControl();
  ~RectControl() override;

  void Constructor() override;

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  const String& HelpTag() const { return helpTag_; }

  void SetFocus();
  bool HasFocus() const;
  // Redraws the control; at once when `immediately`, else at the next paint.
  void Refresh(bool immediately = false);
  // Declares which dropped files the control takes.
  void AcceptFileDrop(const String& fileType);
  bool AcceptsFileDrops() const { return acceptsFileDrops_; }
  // The cursor shown while the pointer is over the control; none for the window's own.
  const MouseCursorPtr& MouseCursor() const { return mouseCursor_; }
  void SetMouseCursor(MouseCursorPtr cursor);

  QWidget* Widget() const { return widget_; }

 protected:
  // Makes the control's widget as a child of `parent`.
  virtual QWidget* CreateWidget(QWidget* parent) = 0;
  bool ApplyProperty(const Property& property) override;
  virtual void OnAcceptFileDrop() {}
  void UpdateGeometry();

 private:
  QWidget* widget_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  bool acceptsFileDrops_ = false;
  String helpTag_;
  MouseCursorPtr mouseCursor_;
};

// The control found by a lookup, as the class an accessor expects.
template <typename T>
T& ControlCast(Control* control, const String& name) {
  if (!control) throw NilObjectException("no control named " + name.Bytes());
  T* typed = dynamic_cast<T*>(control);
  if (!typed) throw IllegalCastException("control " + name.Bytes() + " is a " + control->ClassName());
  return *typed;
}

}  // namespace fw
