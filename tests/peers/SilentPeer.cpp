// A desktop service that has hung: takes the well-known name given by --name on the test's session
// bus, accepts every call to any object and answers none of them. With --record, each call is
// written down as "member <tab> path".
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>

#include <cstdio>

#include "PeerRecord.h"

namespace wbpeer {

class Silent : public QDBusVirtualObject {
 public:
  explicit Silent(const QString& record) : record_(record) {}
  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override {
    record_.Write({message.member(), message.path()});
    return true;  // taken, and never answered
  }

 private:
  PeerRecord record_;
};

}  // namespace wbpeer

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = application.arguments();
  const QString name = wbpeer::Option(arguments, "name");
  wbpeer::Silent silent(wbpeer::Option(arguments, "record"));
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.registerVirtualObject("/", &silent, QDBusConnection::SubPath) || !bus.registerService(name)) {
    std::fprintf(stderr, "silent peer: %s\n", qPrintable(bus.lastError().message()));
    return 1;
  }
  return QCoreApplication::exec();
}
