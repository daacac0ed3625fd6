#include "FileManager.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QUrl>

#include "DebugChannel.h"
#include "NSURL.h"

namespace cocoa::filemanager {
namespace {

constexpr char kService[] = "org.freedesktop.FileManager1";

std::chrono::milliseconds& Timeout() {
  static std::chrono::milliseconds timeout = kDefaultReplyTimeout;
  return timeout;
}

void Finish(const Completion& done, Outcome outcome) {
  if (done) done(outcome);
}

// From the event loop, so that the caller has its answer before anything is opened.
void Later(std::function<void()> work) {
  if (QCoreApplication* application = QCoreApplication::instance())
    QMetaObject::invokeMethod(application, std::move(work), Qt::QueuedConnection);
  else
    work();
}

void OpenWithDefaultHandler(const std::string& folderBytes, const Completion& done) {
  const std::string uri = FileURIFromPath(folderBytes);
  debug::Print(debug::Channel::FileManager, "opening " + uri + " with the default handler");
  // Built from the encoded bytes, so that a name that is not UTF-8 reaches the handler intact.
  if (QDesktopServices::openUrl(QUrl::fromEncoded(QByteArray::fromStdString(uri), QUrl::StrictMode))) {
    Finish(done, Outcome::OpenedWithDefaultHandler);
    return;
  }
  debug::Error("no program could open the folder " + folderBytes);
  Finish(done, Outcome::Failed);
}

void Ask(const QString& method, const std::string& pathBytes, const std::string& fallbackFolder, Completion done) {
  const std::string uri = FileURIFromPath(pathBytes);
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    debug::Print(debug::Channel::FileManager, "no session bus (" + bus.lastError().message().toStdString() + ")");
    Later([fallbackFolder, done] { OpenWithDefaultHandler(fallbackFolder, done); });
    return;
  }
  QDBusMessage call = QDBusMessage::createMethodCall(kService, "/org/freedesktop/FileManager1", kService, method);
  // The startup id lets a file manager take the focus we hand it; we have no launch-feedback or
  // activation token of our own to pass on, so it is empty, which the interface allows.
  call.setArguments({QStringList{QString::fromLatin1(uri.c_str())}, QString()});
  debug::Print(debug::Channel::FileManager, method.toStdString() + "([" + uri + "], '')");
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, int(Timeout().count())));
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished,
                   [watcher, method, fallbackFolder, done = std::move(done)] {
                     watcher->deleteLater();
                     if (!watcher->isError()) {
                       debug::Print(debug::Channel::FileManager, method.toStdString() + " answered");
                       Finish(done, Outcome::ShownByFileManager);
                       return;
                     }
                     const QDBusError error = watcher->error();
                     debug::Print(debug::Channel::FileManager, method.toStdString() + " failed: " + error.name().toStdString() +
                                                     ": " + error.message().toStdString());
                     OpenWithDefaultHandler(fallbackFolder, done);
                   });
}

}  // namespace

std::string ParentFolder(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  const auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

void RevealItem(const std::string& itemPathBytes, Completion done) {
  Ask("ShowItems", itemPathBytes, ParentFolder(itemPathBytes), std::move(done));
}

void ShowFolder(const std::string& folderPathBytes, Completion done) {
  Ask("ShowFolders", folderPathBytes, folderPathBytes, std::move(done));
}

void SetReplyTimeout(std::chrono::milliseconds timeout) { Timeout() = timeout; }

std::chrono::milliseconds ReplyTimeout() { return Timeout(); }

}  // namespace cocoa::filemanager
