// KDE Plasma keeps the picture in the desktop containment's configuration, which scripts change
// through org.kde.PlasmaShell.evaluateScript. Screen 0 is Plasma's primary screen; only the
// desktops of the current activity are read and changed. The picture goes in as a file:// URI
// (Plasma takes URIs and paths alike), so a file name's bytes survive whatever they are.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QJsonDocument>
#include <QJsonObject>


#include "../DebugChannel.h"
#include "../NSURL.h"
#include "BackgroundDesktopPicture.h"
#include "DesktopPictureBackends.h"
#include "NumberOption.h"
#include "JavaScriptString.h"
#include "SessionBusNames.h"

namespace cocoa::desktop {
namespace {

constexpr char kService[] = "org.kde.plasmashell";
constexpr int kCallTimeoutMilliseconds = 5000;

// Visits the desktop containments of the primary screen in the current activity with `d`.
QString ForEachPrimaryDesktop(const QString& body) {
  return QStringLiteral(
             "var activity = typeof currentActivity === 'function' ? currentActivity() : undefined;\n"
             "var all = desktops();\n"
             "for (var i = 0; i < all.length; ++i) {\n"
             "  var d = all[i];\n"
             "  if (d.screen !== 0 || (activity !== undefined && d.activity !== activity)) continue;\n"
             "  %1\n"
             "}\n")
      .arg(body);
}

const QString kImageGroup = QStringLiteral("d.currentConfigGroup = ['Wallpaper', 'org.kde.image', 'General'];");

QString ReadScript() {
  return QStringLiteral("var found = {};\n") +
         ForEachPrimaryDesktop(QStringLiteral("found.plugin = d.wallpaperPlugin; ") + kImageGroup +
                               QStringLiteral(" found.image = d.readConfig('Image'); "
                                              "found.fillMode = d.readConfig('FillMode'); break;")) +
         QStringLiteral("print(JSON.stringify(found));\n");
}

QString SetScript(const std::string& uri, const std::optional<long>& fillMode) {
  return QStringLiteral("var image = %1;\nvar fillMode = %2;\nvar changed = 0;\n")
             .arg(JavaScriptStringLiteral(QString::fromStdString(uri)),
                  fillMode ? QString::number(*fillMode) : QStringLiteral("null")) +
         ForEachPrimaryDesktop(QStringLiteral("d.wallpaperPlugin = 'org.kde.image'; ") + kImageGroup +
                               QStringLiteral(" d.writeConfig('Image', image);"
                                              " if (fillMode !== null) d.writeConfig('FillMode', fillMode);"
                                              " ++changed;")) +
         QStringLiteral("print(changed);\n");
}

class PlasmaDesktopPicture final : public DesktopPictureBackend {
 public:
  std::string Name() const override { return "KDE"; }

  std::optional<std::string> CurrentPicture() override {
    const auto found = ReadPrimaryDesktop();
    if (!found || found->value("plugin").toString() != "org.kde.image") return std::nullopt;
    const std::string image = found->value("image").toString().toStdString();
    if (image.starts_with("file:")) return PathFromFileURI(image);
    if (!image.empty() && image.front() == '/') return image;
    return std::nullopt;
  }

  PictureOptions CurrentOptions() override {
    PictureOptions options{Name(), {}};
    if (const auto found = ReadPrimaryDesktop()) {
      const QJsonValue fillMode = found->value("fillMode");
      if (fillMode.isDouble()) options.values["FillMode"] = std::to_string(fillMode.toInt());
      if (fillMode.isString() && !fillMode.toString().isEmpty())
        options.values["FillMode"] = fillMode.toString().toStdString();
    }
    return options;
  }

  Status SetPicture(const std::string& pathBytes, const PictureOptions* options) override {
    const auto fillMode = NumberOption<long>(options, Name(), "FillMode", "a Plasma fill mode");
    WENDLEBROOK_TRY(fillMode);
    const Result<QString> answer = Evaluate(SetScript(FileURIFromPath(pathBytes), *fillMode));
    WENDLEBROOK_TRY(answer);
    if (answer->trimmed().toInt() < 1) return Status::Failed("Plasma has no desktop on the primary screen");
    return Status::Done();
  }

 private:
  std::optional<QJsonObject> ReadPrimaryDesktop() {
    const Result<QString> answer = Evaluate(ReadScript());
    if (!answer.done()) return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(answer->trimmed().toUtf8());
    if (!document.isObject() || document.object().isEmpty()) return std::nullopt;
    return document.object();
  }

  Result<QString> Evaluate(const QString& script) {
    debug::Print(debug::Channel::Desktop, "PlasmaShell evaluateScript:\n" + script.toStdString());
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, "/PlasmaShell", "org.kde.PlasmaShell", "evaluateScript");
    call.setArguments({script});
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, kCallTimeoutMilliseconds);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
      const std::string failure = "Plasma did not run the script: " + reply.errorName().toStdString() + ": " +
                                  reply.errorMessage().toStdString();
      debug::Print(debug::Channel::Desktop, failure);
      return Status::Failed(failure);
    }
    const QString answer = reply.arguments().constFirst().toString();
    debug::Print(debug::Channel::Desktop, "PlasmaShell answered: " + answer.toStdString());
    return answer;
  }
};

}  // namespace

std::unique_ptr<DesktopPictureBackend> MakePlasmaDesktopPicture() {
  if (!SessionBusHasOwner(kService)) return nullptr;
  return InBackground(std::make_unique<PlasmaDesktopPicture>());
}

}  // namespace cocoa::desktop
