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

 private:
  std::unique_ptr<desktop::DesktopPictureBackend> desktopPicture_;
};

const std::shared_ptr<WorkspaceObject>& SharedWorkspace() {
  static const auto shared = std::make_shared<WorkspaceObject>();
  return shared;
}

WorkspaceObject& Workspace(Object& self) { return static_cast<WorkspaceObject&>(self); }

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
bool CheckScreen(const Value& argument) {
  const id screen = AsObject(argument);
  if (!screen) return false;
  QScreen* qscreen = QScreenOf(screen);
  if (!qscreen) throw InvalidArgument("the desktop picture's screen must be an NSScreen");
  if (qscreen != QGuiApplication::primaryScreen())
    debug::Error("only the primary screen's desktop picture is handled here; " + screen->Describe() +
                 " is answered with it");
  return true;
}

bool Fail(const Value& errorSlot, std::int64_t code, const std::string& why) {
  debug::Error("cannot set the desktop picture: " + why);
  if (id* slot = std::holds_alternative<id*>(errorSlot) ? std::get<id*>(errorSlot) : nullptr)
    *slot = MakeError(kCocoaErrorDomain, code, why);
  return false;
}

bool SetDesktopImage(WorkspaceObject& workspace, std::span<const Value> a) {
  const auto path = URLPath(AsObject(a[0]));
  if (!path) return Fail(a[3], kFileNoSuchFileError, "the picture must be a file URL");
  if (!CheckScreen(a[1])) return Fail(a[3], kFileWriteUnknownError, "no screen was given");
  if (!IsRegularFile(*path)) return Fail(a[3], kFileNoSuchFileError, "there is no picture file " + *path);
  const id optionsObject = AsObject(a[2]);
  const auto options = desktop::DesktopImageOptionsValue(optionsObject);
  if (optionsObject && !options)
    debug::Print(debug::Channel::Desktop, "options " + optionsObject->Describe() + " were not read from the desktop; ignored");
  desktop::DesktopPictureBackend& backend = workspace.DesktopPicture();
  const desktop::SetResult result = backend.SetPicture(*path, options ? &*options : nullptr);
  if (!result.done) return Fail(a[3], kFileWriteUnknownError, result.failure);
  debug::Print(debug::Channel::Desktop, backend.Name() + " shows " + *path);
  return true;
}

// The file manager interface has no counterpart to the viewer's root folder: the item is shown in
// the folder that holds it, wherever the root is.
bool SelectFile(const std::string& file, const std::string& root) {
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

bool OpenFile(const std::string& path, const std::optional<std::string>& application) {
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

std::string PathArgument(const Value& value) { return StringValue(AsObject(value)).value_or(std::string()); }

}  // namespace

std::string DesktopPictureBackendName() { return SharedWorkspace()->DesktopPicture().Name(); }

const Class& NSWorkspaceClass() {
  static const Class theClass = std::make_shared<ClassObject>(
      "NSWorkspace",
      std::vector<Method>{
          {"sharedWorkspace", {}, Kind::Object, [](Object&, std::span<const Value>) -> Value { return id(SharedWorkspace()); }},
      },
      std::vector<Method>{
          {"desktopImageURLForScreen:", {Kind::Object}, Kind::Object,
           [](Object& self, std::span<const Value> a) -> Value {
             if (!CheckScreen(a[0])) return id{};
             const auto path = Workspace(self).DesktopPicture().CurrentPicture();
             return path ? MakeFileURL(*path) : id{};
           }},
          {"desktopImageOptionsForScreen:", {Kind::Object}, Kind::Object,
           [](Object& self, std::span<const Value> a) -> Value {
             if (!CheckScreen(a[0])) return id{};
             return desktop::MakeDesktopImageOptions(Workspace(self).DesktopPicture().CurrentOptions());
           }},
          {"setDesktopImageURL:forScreen:options:error:", {Kind::Object, Kind::Object, Kind::Object, Kind::ObjectPointer},
           Kind::Bool,
           [](Object& self, std::span<const Value> a) -> Value { return SetDesktopImage(Workspace(self), a); }},
          {"selectFile:inFileViewerRootedAtPath:", {Kind::Object, Kind::Object}, Kind::Bool,
           [](Object&, std::span<const Value> a) -> Value { return SelectFile(PathArgument(a[0]), PathArgument(a[1])); }},
          {"openFile:withApplication:", {Kind::Object, Kind::Object}, Kind::Bool,
           [](Object&, std::span<const Value> a) -> Value {
             return OpenFile(PathArgument(a[0]), StringValue(AsObject(a[1])));
           }},
      });
  return theClass;
}

}  // namespace cocoa
