#pragma once
// The toolkit's side of a framework window: a main window whose central widget is the content area
// (background colour, backdrop, mouse-downs on the background, moving by the background).
#include <QMainWindow>
#include <QPoint>
#include <QWidget>

namespace fw {

class Window;

class ContentView : public QWidget {
 public:
  ContentView(Window& window, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Window& window_;
  bool draggingByHand_ = false;
  QPoint dragOffset_;
};

class WindowWidget : public QMainWindow {
 public:
  explicit WindowWidget(Window& window);
  ContentView* Content() const { return content_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  Window& window_;
  ContentView* content_;
};

}  // namespace fw
