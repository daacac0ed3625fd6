#pragma once
#include "Control.h"

class QLabel;

namespace fw {

class Label : public RectControl {
 public:
  const char* ClassName() const override { return "Label"; }
  const String& Text() const { return text_; }
  void SetText(const String& text);

 protected:
  QWidget* CreateWidget(QWidget* parent) override;
  bool ApplyProperty(const Property& property) override;

 private:
  QLabel* label_ = nullptr;
  String text_;
};

}  // namespace fw
