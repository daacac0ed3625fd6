// Xfconf on the test's session bus: org.xfce.Xfconf at /org/xfce/Xfconf, keeping properties in
// memory. --seed names a file of lines "s|i <tab> channel <tab> property <tab> value"; each
// SetProperty is recorded as "SetProperty <tab> channel <tab> property <tab> value".
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QMap>

#include <cstdio>

#include "PeerRecord.h"

namespace wbpeer {

class Xfconf : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.xfce.Xfconf")

 public:
  Xfconf(const QString& record, const QString& seed) : record_(record) {
    QFile file(seed);
    if (!file.open(QIODevice::ReadOnly)) return;
    for (const QByteArray& line : file.readAll().split('\n')) {
      const QStringList fields = QString::fromUtf8(line).split('\t');
      if (fields.size() != 4) continue;
      properties_[Key(fields[1], fields[2])] = fields[0] == "i" ? QVariant(fields[3].toInt()) : QVariant(fields[3]);
    }
  }

 public Q_SLOTS:
  QDBusVariant GetProperty(const QString& channel, const QString& property) {
    const auto found = properties_.constFind(Key(channel, property));
    if (found == properties_.constEnd()) {
      sendErrorReply("org.xfce.Xfconf.Error.PropertyNotFound",
                     QString("Property \"%1\" does not exist on channel \"%2\"").arg(property, channel));
      return {};
    }
    return QDBusVariant(*found);
  }

  void SetProperty(const QString& channel, const QString& property, const QDBusVariant& value) {
    properties_[Key(channel, property)] = value.variant();
    record_.Write({"SetProperty", channel, property, value.variant().toString()});
  }

  QVariantMap GetAllProperties(const QString& channel, const QString& base) {
    QVariantMap all;
    for (auto it = properties_.constBegin(); it != properties_.constEnd(); ++it) {
      const auto [itemChannel, property] = Split(it.key());
      if (itemChannel == channel && (property == base || property.startsWith(base + "/"))) all[property] = *it;
    }
    if (all.isEmpty())
      sendErrorReply("org.xfce.Xfconf.Error.PropertyNotFound",
                     QString("Property \"%1\" does not exist on channel \"%2\"").arg(base, channel));
    return all;
  }

  bool PropertyExists(const QString& channel, const QString& property) {
    return properties_.contains(Key(channel, property));
  }

 private:
  static QString Key(const QString& channel, const QString& property) { return channel + '\n' + property; }
  static std::pair<QString, QString> Split(const QString& key) {
    const auto newline = key.indexOf('\n');
    return {key.left(newline), key.mid(newline + 1)};
  }

  PeerRecord record_;
  QMap<QString, QVariant> properties_;
};

}  // namespace wbpeer

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = application.arguments();
  wbpeer::Xfconf xfconf(wbpeer::Option(arguments, "record"), wbpeer::Option(arguments, "seed"));
  return wbpeer::ServeOnSessionBus(xfconf, "/org/xfce/Xfconf", "org.xfce.Xfconf", "Xfconf");
}

#include "XfconfPeer.moc"
