#include "WindowWidget.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "Picture.h"
#include "Window.h"
#include "cocoa/NSWindow.h"

namespace fw {

ContentView::ContentView(Window& window, QWidget* parent) : QWidget(parent), window_(window) {
  setObjectName("ContentView");
}

void ContentView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const cocoa::WindowAppearance appearance = cocoa::AppearanceOf(window());
  if (appearance.background) {
    const auto& c = *appearance.background;
    painter.fillRect(rect(), QColor::fromRgbF(float(c.red), float(c.green), float(c.blue), float(c.alpha)));
  } else if (window_.HasBackColor()) {
    const Color c = window_.BackColor();
    painter.fillRect(rect(), QColor(c.red, c.green, c.blue, c.alpha));
  }
  if (const PicturePtr& backdrop = window_.Backdrop()) painter.drawImage(QPoint(0, 0), backdrop->Image());
}

void ContentView::mousePressEvent(QMouseEvent* event) {
  bool claimed = false;
  const QPoint at = event->position().toPoint();
  window_.HandleMouseDown(at.x(), at.y(), claimed);
  if (event->button() == Qt::LeftButton && cocoa::AppearanceOf(window()).movableByWindowBackground) {
    QWindow* native = window()->windowHandle();
    // The window manager moves the window when it can; without one, follow the mouse ourselves.
    if (!native || !native->startSystemMove()) {
      draggingByHand_ = true;
      dragOffset_ = event->globalPosition().toPoint() - window()->frameGeometry().topLeft();
    }
  }
  event->accept();
}

void ContentView::mouseMoveEvent(QMouseEvent* event) {
  if (draggingByHand_) window()->move(event->globalPosition().toPoint() - dragOffset_);
}

void ContentView::mouseReleaseEvent(QMouseEvent*) { draggingByHand_ = false; }

WindowWidget::WindowWidget(Window& window) : window_(window), content_(new ContentView(window, this)) {
  setCentralWidget(content_);
}

void WindowWidget::closeEvent(QCloseEvent* event) {
  bool accept = true;
  window_.HandleCloseRequest(accept);
  event->setAccepted(accept);
}

}  // namespace fw
