#pragma once
// A canvas: shows its backdrop picture, lets the program paint, and reports mouse-downs.
#include "Control.h"
#include "Graphics.h"
#include "Picture.h"

namespace fw {

class CanvasWidget;

class Canvas : public RectControl {
 public:
  const char* ClassName() const override { return "Canvas"; }

  const PicturePtr& Backdrop() const { return backdrop_; }
  void SetBackdrop(PicturePtr picture);
  bool Transparent() const { return transparent_; }

  Event<void(Canvas&, Graphics&)> Paint;
  Event<bool(Canvas&, std::int64_t, std::int64_t)> MouseDown;

 protected:
  QWidget* CreateWidget(QWidget* parent) override;
  bool ApplyProperty(const Property& property) override;

 private:
  friend class CanvasWidget;
  CanvasWidget* canvas_ = nullptr;
  PicturePtr backdrop_;
  bool transparent_ = false;
};

}  // namespace fw
