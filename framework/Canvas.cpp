#include "Canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include "Window.h"

namespace fw {

class CanvasWidget : public QWidget {
 public:
  CanvasWidget(Canvas& owner, QWidget* parent) : QWidget(parent), owner_(owner) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (!owner_.transparent_ && owner_.Window()) {
      const Color c = owner_.Window()->BackColor();
      painter.fillRect(rect(), QColor(c.red, c.green, c.blue, c.alpha));
    }
    if (owner_.backdrop_) painter.drawImage(QPoint(0, 0), owner_.backdrop_->ImageFor(devicePixelRatioF()));
    Graphics graphics(painter, width(), height(), nullptr);
    owner_.Paint.Raise(owner_.Delivering(), owner_, graphics);
  }

  void mousePressEvent(QMouseEvent* event) override {
    const QPoint at = event->position().toPoint();
    owner_.MouseDown.Raise(owner_.Delivering(), false, owner_, std::int64_t(at.x()), std::int64_t(at.y()));
    event->accept();  // a canvas keeps its clicks from the window beneath
  }

 private:
  Canvas& owner_;
};

QWidget* Canvas::CreateWidget(QWidget* parent) {
  canvas_ = new CanvasWidget(*this, parent);
  canvas_->setFocusPolicy(Qt::NoFocus);
  return canvas_;
}

void Canvas::SetBackdrop(PicturePtr picture) {
  backdrop_ = std::move(picture);
  if (canvas_) canvas_->update();
}

bool Canvas::ApplyProperty(const Property& p) {
  if (RectControl::ApplyProperty(p)) return true;
  if (!canvas_) return false;
  if (p.name == "AcceptFocus") {
    // A canvas that accepts the focus is reached by Tab; a click focuses it only when its MouseDown
    // handler asks for the focus, as the program's preview does.
    canvas_->setFocusPolicy(AsBool(p) ? Qt::TabFocus : Qt::NoFocus);
  } else if (p.name == "Transparent") {
    transparent_ = AsBool(p);
    canvas_->update();
  } else if (p.name == "DoubleBuffer" || p.name == "EraseBackground") {
    // The toolkit always paints through a back buffer and erases before a paint.
  } else {
    return false;
  }
  return true;
}

}  // namespace fw
