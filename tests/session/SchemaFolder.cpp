#include "SchemaFolder.h"

#include <QProcess>

#include <filesystem>
#include <fstream>

namespace wbtest {

bool CopyInstalledSchemas(const std::string& folder, const std::vector<std::string>& names, std::string& failure) {
  std::filesystem::create_directories(folder);
  for (const auto& name : names) {
    const std::filesystem::path installed = std::filesystem::path("/usr/share/glib-2.0/schemas") / name;
    std::error_code error;
    std::filesystem::copy_file(installed, std::filesystem::path(folder) / name,
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
      failure = "cannot copy " + installed.string() + " (package gsettings-desktop-schemas): " + error.message();
      return false;
    }
  }
  return true;
}

bool CompileSchemas(const std::string& folder, const std::vector<SchemaFile>& files, std::string& failure) {
  std::filesystem::create_directories(folder);
  for (const auto& file : files) {
    std::ofstream out(std::filesystem::path(folder) / file.name);
    out << file.contents;
    if (!out) {
      failure = "cannot write " + file.name;
      return false;
    }
  }
  QProcess compiler;
  compiler.start("glib-compile-schemas", {"--strict", QString::fromStdString(folder)});
  if (!compiler.waitForFinished(10000) || compiler.exitStatus() != QProcess::NormalExit || compiler.exitCode() != 0) {
    failure = "glib-compile-schemas (package libglib2.0-bin) failed: " + compiler.errorString().toStdString() + " " +
              compiler.readAllStandardError().toStdString();
    return false;
  }
  return true;
}

bool CompileGnomeSchemas(const std::string& folder, std::string& failure) {
  return CopyInstalledSchemas(folder,
                              {"org.gnome.desktop.background.gschema.xml", "org.gnome.desktop.interface.gschema.xml",
                               "org.gnome.desktop.enums.xml"},
                              failure) &&
         CompileSchemas(folder, {}, failure);
}

}  // namespace wbtest
