#pragma once
// A rectangle with a bevelled border: light at the top and left, dark at the bottom and right.
#include "Control.h"

namespace fw {

class Rectangle : public RectControl {
 public:
  const char* ClassName() const override { return "Rectangle"; }
  int BorderWidth() const { return borderWidth_; }
  Color FillColor() const { return fill_; }
  Color TopLeftColor() const { return topLeft_; }
  Color BottomRightColor() const { return bottomRight_; }
  bool Transparent() const { return transparent_; }

 protected:
  QWidget* CreateWidget(QWidget* parent) override;
  bool ApplyProperty(const Property& property) override;

 private:
  int borderWidth_ = 1;
  Color fill_ = Color::FromRGB(0xFFFFFF);
  Color topLeft_ = Color::FromRGB(0x000000);
  Color bottomRight_ = Color::FromRGB(0x000000);
  bool transparent_ = false;
};

}  // namespace fw
