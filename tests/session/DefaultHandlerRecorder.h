#pragma once
// Stands in for the desktop's default handler of file:// URLs while it lives, recording every
// URL that QDesktopServices::openUrl is given.
#include <QObject>
#include <QUrl>
#include <QList>

namespace wbtest {

class DefaultHandlerRecorder : public QObject {
  Q_OBJECT
 public:
  DefaultHandlerRecorder();
  ~DefaultHandlerRecorder() override;
  const QList<QUrl>& Opened() const { return opened_; }

 public Q_SLOTS:
  void open(const QUrl& url);

 private:
  QList<QUrl> opened_;
};

}  // namespace wbtest
