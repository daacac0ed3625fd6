#include "SessionBusNames.h"

#include <QDBusConnection>
#include <QDBusMessage>

#include "../DebugChannel.h"

namespace cocoa::desktop {
namespace {

constexpr int kBusTimeoutMilliseconds = 2000;

QDBusMessage AskBus(const QString& method, const QVariantList& arguments) {
  QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                     "org.freedesktop.DBus", method);
  call.setArguments(arguments);
  return QDBusConnection::sessionBus().call(call, QDBus::Block, kBusTimeoutMilliseconds);
}

}  // namespace

bool SessionBusConnected() { return QDBusConnection::sessionBus().isConnected(); }

bool SessionBusHasOwner(const QString& name) {
  if (!SessionBusConnected()) return false;
  const QDBusMessage reply = AskBus("NameHasOwner", {name});
  const bool owned = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
                     reply.arguments().constFirst().toBool();
  debug::Print(debug::Channel::Desktop, "session bus: " + name.toStdString() + (owned ? " is there" : " is not there"));
  return owned;
}

bool SessionBusCanActivate(const QString& name) {
  if (!SessionBusConnected()) return false;
  const QDBusMessage reply = AskBus("ListActivatableNames", {});
  const bool activatable = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
                           reply.arguments().constFirst().toStringList().contains(name);
  debug::Print(debug::Channel::Desktop,
               "session bus: " + name.toStdString() + (activatable ? " can be started" : " cannot be started"));
  return activatable;
}

}  // namespace cocoa::desktop
