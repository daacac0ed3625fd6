// The anchor for start-up: a bare Qt Widgets program that shows one 1000 by 500 window.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.resize(1000, 500);
  window.show();
  return QApplication::exec();
}
