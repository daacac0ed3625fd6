// Plasma's shell on the test's session bus: org.kde.PlasmaShell.evaluateScript at /PlasmaShell,
// running the script for real (QJSEngine) against desktops kept in a JSON state file:
//   {"currentActivity": "a1",
//    "desktops": [{"screen": 0, "activity": "a1", "wallpaperPlugin": "org.kde.image",
//                  "config": {"Wallpaper/org.kde.image/General": {"Image": "file:///x.jpg"}}}]}
// The state is written back after each script; each script is recorded as one JSON string line.
// A script that throws is answered with an error, as Plasma does.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QFile>
#include <QJSEngine>
#include <QJsonDocument>
#include <QJsonValue>

#include <cstdio>

#include "PeerRecord.h"

namespace wbpeer {

// The part of Plasma's desktop scripting API that wallpaper scripts use.
constexpr char kScriptingApi[] = R"JS(
var __printed = [];
function print() { __printed.push(Array.prototype.slice.call(arguments).join(" ")); }
function currentActivity() { return __state.currentActivity; }
function desktops() {
  return __state.desktops.map(function (d) {
    var group = [];
    return {
      get screen() { return d.screen; },
      get activity() { return d.activity; },
      get wallpaperPlugin() { return d.wallpaperPlugin; },
      set wallpaperPlugin(plugin) { d.wallpaperPlugin = String(plugin); },
      get currentConfigGroup() { return group.slice(); },
      set currentConfigGroup(path) { group = Array.prototype.slice.call(path).map(String); },
      readConfig: function (key) { var c = (d.config || {})[group.join("/")] || {}; return c[key]; },
      writeConfig: function (key, value) {
        d.config = d.config || {};
        var name = group.join("/");
        d.config[name] = d.config[name] || {};
        d.config[name][key] = value;
      }
    };
  });
}
)JS";

class PlasmaShell : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kde.PlasmaShell")

 public:
  PlasmaShell(const QString& record, const QString& state) : record_(record), statePath_(state) {}

 public Q_SLOTS:
  QString evaluateScript(const QString& script) {
    record_.Write({QString::fromUtf8(QJsonDocument::fromVariant(QVariantList{script}).toJson(QJsonDocument::Compact))});
    QFile stateFile(statePath_);
    if (!stateFile.open(QIODevice::ReadOnly)) {
      sendErrorReply(QDBusError::Failed, "no state file " + statePath_);
      return {};
    }
    QJSEngine engine;
    engine.globalObject().setProperty("__stateText", QString::fromUtf8(stateFile.readAll()));
    engine.evaluate("var __state = JSON.parse(__stateText);");
    engine.evaluate(kScriptingApi);
    const QJSValue result = engine.evaluate(script);
    if (result.isError()) {
      sendErrorReply(QDBusError::Failed, "Error: " + result.toString() + " at line " +
                                             result.property("lineNumber").toString());
      return {};
    }
    QFile out(statePath_);
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
      out.write(engine.evaluate("JSON.stringify(__state, null, 1)").toString().toUtf8());
    return engine.evaluate("__printed.join('\\n')").toString();
  }

 private:
  PeerRecord record_;
  QString statePath_;
};

}  // namespace wbpeer

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = application.arguments();
  wbpeer::PlasmaShell shell(wbpeer::Option(arguments, "record"), wbpeer::Option(arguments, "state"));
  return wbpeer::ServeOnSessionBus(shell, "/PlasmaShell", "org.kde.plasmashell", "PlasmaShell");
}

#include "PlasmaShellPeer.moc"
