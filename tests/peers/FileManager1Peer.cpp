// A file manager on the test's session bus: org.freedesktop.FileManager1, recording each call as
//   Method <tab> startup id <tab> uri <tab> uri...
// With --silent it takes the calls and never answers, like a file manager that hangs.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>

#include <cstdio>

#include "PeerRecord.h"

namespace wbpeer {

class FileManager1 : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

 public:
  FileManager1(const QString& record, bool silent) : record_(record), silent_(silent) {}

 public Q_SLOTS:
  void ShowItems(const QStringList& uris, const QString& startupId) { Take("ShowItems", uris, startupId); }
  void ShowFolders(const QStringList& uris, const QString& startupId) { Take("ShowFolders", uris, startupId); }
  void ShowItemProperties(const QStringList& uris, const QString& startupId) {
    Take("ShowItemProperties", uris, startupId);
  }

 private:
  void Take(const QString& method, const QStringList& uris, const QString& startupId) {
    record_.Write(QStringList{method, startupId} + uris);
    if (silent_) {
      setDelayedReply(true);
      unanswered_.append(message());
    }
  }

  PeerRecord record_;
  bool silent_;
  QList<QDBusMessage> unanswered_;
};

}  // namespace wbpeer

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = application.arguments();
  wbpeer::FileManager1 fileManager(wbpeer::Option(arguments, "record"), arguments.contains("--silent"));
  return wbpeer::ServeOnSessionBus(fileManager, "/org/freedesktop/FileManager1", "org.freedesktop.FileManager1", "FileManager1");
}

#include "FileManager1Peer.moc"
