#pragma once
// Where a test peer writes down each call it receives, one line per call, flushed at once so the
// test sees it while the peer runs.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace wbpeer {

class PeerRecord {
 public:
  explicit PeerRecord(const QString& path) : file_(path) { file_.open(QIODevice::WriteOnly | QIODevice::Append); }
  void Write(const QStringList& fields) {
    file_.write(fields.join('\t').toUtf8() + '\n');
    file_.flush();
  }

 private:
  QFile file_;
};

// The value after `--name` on the command line; empty when absent.
inline QString Option(const QStringList& arguments, const QString& name) {
  const auto at = arguments.indexOf("--" + name);
  return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
}

// Puts `object` on the session bus at `path` under `service` and serves calls until the peer is
// ended; answers 1 when the bus refuses it.
inline int ServeOnSessionBus(QObject& object, const char* path, const char* service, const char* peerName) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.registerObject(path, &object, QDBusConnection::ExportAllSlots) || !bus.registerService(service)) {
    std::fprintf(stderr, "%s peer: %s\n", peerName, qPrintable(bus.lastError().message()));
    return 1;
  }
  return QCoreApplication::exec();
}

}  // namespace wbpeer
