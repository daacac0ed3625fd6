#pragma once
// Takes the place of the desktop's default handler for a URL scheme and records what it was asked
// to open.
#include <QDesktopServices>
#include <QObject>
#include <QUrl>

#include <vector>

class UrlRecorder : public QObject {
  Q_OBJECT

 public:
  explicit UrlRecorder(const QString& scheme = "file") : scheme_(scheme) {
    QDesktopServices::setUrlHandler(scheme_, this, "open");
  }
  ~UrlRecorder() override { QDesktopServices::unsetUrlHandler(scheme_); }

  std::vector<QUrl> opened;

 public slots:
  void open(const QUrl& url) { opened.push_back(url); }

 private:
  QString scheme_;
};
