#include "Rectangle.h"

#include <QPainter>
#include <QWidget>

namespace fw {
namespace {

QColor ToQColor(Color c) { return QColor(c.red, c.green, c.blue, c.alpha); }

class RectangleWidget : public QWidget {
 public:
  RectangleWidget(Rectangle& owner, QWidget* parent) : QWidget(parent), owner_(owner) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (!owner_.Transparent()) painter.fillRect(rect(), ToQColor(owner_.FillColor()));
    // Each side takes at most half the rectangle, so the bevel's two halves meet in a thin one.
    const int border = owner_.BorderWidth();
    for (int i = 0; i < border; ++i) {
      if (2 * i < height()) painter.fillRect(QRect(0, i, width(), 1), ToQColor(owner_.TopLeftColor()));
      if (2 * i < width()) painter.fillRect(QRect(i, 0, 1, height()), ToQColor(owner_.TopLeftColor()));
    }
    for (int i = 0; i < border; ++i) {
      if (2 * i < height()) painter.fillRect(QRect(0, height() - 1 - i, width(), 1), ToQColor(owner_.BottomRightColor()));
      if (2 * i < width()) painter.fillRect(QRect(width() - 1 - i, 0, 1, height()), ToQColor(owner_.BottomRightColor()));
    }
  }

 private:
  Rectangle& owner_;
};

}  // namespace

QWidget* Rectangle::CreateWidget(QWidget* parent) { return new RectangleWidget(*this, parent); }

bool Rectangle::ApplyProperty(const Property& p) {
  if (RectControl::ApplyProperty(p)) return true;
  if (p.name == "BorderWidth") borderWidth_ = int(AsInteger(p));
  else if (p.name == "FillColor") fill_ = AsColor(p);
  else if (p.name == "TopLeftColor") topLeft_ = AsColor(p);
  else if (p.name == "BottomRightColor") bottomRight_ = AsColor(p);
  else if (p.name == "Transparent") transparent_ = AsBool(p);
  else return false;
  if (Widget()) Widget()->update();
  return true;
}

}  // namespace fw
