#include "NSWorkspace.h"

#include <sys/stat.h>

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

#include <memory>

#include "ClassTable.h"
#include "DebugChannel.h"
#include "FileManager.h"
#include "NSError.h"
#include "NSScreen.h"
#include "NSString.h"
#include "NSURL.h"
#include "desktop/DesktopImageOptions.h"
#include "desktop/DesktopPictureChooser.h"

namespace cocoa {
namespace {

class WorkspaceObject final : public Object {
 public:
  const ClassObject& isa() const override { return *NSWorkspaceClass(); }
  desktop::DesktopPictureBackend& DesktopPicture() {
    if (!desktopPicture_) desktopPicture_ = desktop::ChooseDesktopPictureBackend();
    return *desktopPicture_;
  }
  id DesktopImageURLForScreen(const id& screen);
  id DesktopImageOptionsForScreen(const id& screen);
  bool SetDesktopImage(const id& url, const id& screen, const id& options, id* error);

 private:
  std::unique_ptr<desktop::DesktopPictureBackend> desktopPicture_;
};

const std::shared_ptr<WorkspaceObject>& SharedWorkspace() {
  static const auto shared = std::make_shared<WorkspaceObject>();
  return shared;
}

enum class FileKind { Missing, Folder, Other };

FileKind KindOf(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return FileKind::Missing;
  return S_ISDIR(status.st_mode) ? FileKind::Folder : FileKind::Other;
}

bool IsRegularFile(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// The desktops keep one picture per primary screen; another screen is answered with it.
bool CheckScreen(const id& screen) {
  if (!screen) return false;
  QScreen* qscreen = QScreenOf(screen);
  if (!qscreen) throw InvalidArgument("the desktop picture's screen must be an NSScreen");
  if (qscreen != QGuiApplication::primaryScreen())
    debug::Error("only the primary screen's desktop picture is handled here; " + screen->Describe() +
                 " is answered with it");
  return true;
}

bool Fail(id* errorSlot, std::int64_t code, const std::string& why) {
  debug::Error("cannot set the desktop picture: " + why);
  if (errorSlot) *errorSlot = MakeError(kCocoaErrorDomain, code, why);
  return false;
}

bool WorkspaceObject::SetDesktopImage(const id& url, const id& screen, const id& optionsObject, id* error) {
  const auto path = URLPath(url);
  if (!path) return Fail(error, kFileNoSuchFileError, "the picture must be a file URL");
  if (!CheckScreen(screen)) return Fail(error, kFileWriteUnknownError, "no screen was given");
  if (!IsRegularFile(*path)) return Fail(error, kFileNoSuchFileError, "there is no picture file " + *path);
  const auto options = desktop::DesktopImageOptionsValue(optionsObject);
  if (optionsObject && !options)
    debug::Print(debug::Channel::Desktop, "options " + optionsObject->Describe() + " were not read from the desktop; ignored");
  desktop::DesktopPictureBackend& backend = DesktopPicture();
  const desktop::Status result = backend.SetPicture(*path, options ? &*options : nullptr);
  if (!result.done()) return Fail(error, kFileWriteUnknownError, result.failure());
  debug::Print(debug::Channel::Desktop, backend.Name() + " shows " + *path);
  return true;
}

id WorkspaceObject::DesktopImageURLForScreen(const id& screen) {
  if (!CheckScreen(screen)) return id{};
  const auto path = DesktopPicture().CurrentPicture();
  return path ? MakeFileURL(*path) : id{};
}

id WorkspaceObject::DesktopImageOptionsForScreen(const id& screen) {
  if (!CheckScreen(screen)) return id{};
  return desktop::MakeDesktopImageOptions(DesktopPicture().CurrentOptions());
}

// The file manager interface has no counterpart to the viewer's root folder: the item is shown in
// the folder that holds it, wherever the root is.
bool SelectFile(const std::string* fileBytes, const std::string* rootBytes) {
  static const std::string kNone;
  const std::string& file = fileBytes ? *fileBytes : kNone;
  const std::string& root = rootBytes ? *rootBytes : kNone;
  if (file.empty()) {
    if (root.empty() || KindOf(root) != FileKind::Folder) return false;
    filemanager::ShowFolder(root);
    return true;
  }
  if (KindOf(file) == FileKind::Missing) {
    debug::Print(debug::Channel::FileManager, "nothing to reveal at " + file);
    return false;
  }
  filemanager::RevealItem(file);
  return true;
}

bool OpenFile(const std::string* pathBytes, const std::string* application) {
  static const std::string kNone;
  const std::string& path = pathBytes ? *pathBytes : kNone;
  const FileKind kind = KindOf(path);
  if (kind == FileKind::Missing) {
    debug::Print(debug::Channel::FileManager, "nothing to open at " + path);
    return false;
  }
  if (application && *application != "Finder") {
    debug::Error("opening files with " + *application + " is not supported here; only the file manager (\"Finder\")");
    return false;
  }
  if (kind == FileKind::Folder) {
    filemanager::ShowFolder(path);
    return true;
  }
  // The file manager opens a file it is handed with the file's default application.
  return QDesktopServices::openUrl(QUrl::fromEncoded(QByteArray::fromStdString(FileURIFromPath(path)), QUrl::StrictMode));
}

id TheSharedWorkspace() { return SharedWorkspace(); }

}  // namespace

std::string DesktopPictureBackendName() { return SharedWorkspace()->DesktopPicture().Name(); }

const Class& NSWorkspaceClass() {
  static const Class theClass = std::make_shared<ClassObject>(
      "NSWorkspace",
      std::vector<Method>{
          {"sharedWorkspace", &TheSharedWorkspace},
      },
      std::vector<Method>{
          {"desktopImageURLForScreen:", &WorkspaceObject::DesktopImageURLForScreen},
          {"desktopImageOptionsForScreen:", &WorkspaceObject::DesktopImageOptionsForScreen},
          {"setDesktopImageURL:forScreen:options:error:", &WorkspaceObject::SetDesktopImage},
          {"selectFile:inFileViewerRootedAtPath:", &SelectFile},
          {"openFile:withApplication:", &OpenFile},
      });
  return theClass;
}

}  // namespace cocoa
