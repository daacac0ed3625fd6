#include "PrivateSessionBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QTest>

#include <cstdlib>
#include <fstream>

#include "ChildProcess.h"

namespace wbtest {

PrivateSessionBus::PrivateSessionBus() = default;

PrivateSessionBus::~PrivateSessionBus() { StopChild(daemon_.get()); }

bool PrivateSessionBus::Start(const std::string& folder, std::string& failure) {
  const std::string config = folder + "/session-bus.conf";
  std::ofstream out(config);
  out << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
         " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
         "<busconfig>\n"
         "  <type>session</type>\n"
         "  <listen>unix:path="
      << folder
      << "/bus</listen>\n"
         "  <auth>EXTERNAL</auth>\n"
         "  <policy context=\"default\">\n"
         "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
         "    <allow eavesdrop=\"true\"/>\n"
         "    <allow own=\"*\"/>\n"
         "  </policy>\n"
         "</busconfig>\n";
  out.close();
  if (!out) {
    failure = "cannot write " + config;
    return false;
  }
  daemon_ = StartChild("dbus-daemon", {"--config-file=" + config, "--nofork", "--print-address=1"}, {}, failure);
  if (!daemon_) {
    failure = "cannot start dbus-daemon (package dbus-daemon / dbus-bin): " + failure;
    return false;
  }
  if (!daemon_->canReadLine() && !daemon_->waitForReadyRead(5000)) {
    failure = "dbus-daemon printed no address: " + daemon_->readAllStandardError().toStdString();
    return false;
  }
  address_ = daemon_->readLine().trimmed().toStdString();
  if (address_.empty()) {
    failure = "dbus-daemon printed an empty address";
    return false;
  }
  setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
  if (!QDBusConnection::sessionBus().isConnected()) {
    failure = "cannot connect to the private bus at " + address_ + ": " +
              QDBusConnection::sessionBus().lastError().message().toStdString();
    return false;
  }
  return true;
}

bool WaitForBusName(const std::string& name, int timeoutMilliseconds) {
  QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
  if (!bus) return false;
  return QTest::qWaitFor([&] { return bus->isServiceRegistered(QString::fromStdString(name)).value(); },
                         timeoutMilliseconds);
}

}  // namespace wbtest
