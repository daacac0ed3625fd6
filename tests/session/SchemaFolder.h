#pragma once
// GSettings schemas for a test: schema files laid into a folder and compiled there with
// glib-compile-schemas, for GSETTINGS_SCHEMA_DIR to name.
#include <string>
#include <vector>

namespace wbtest {

struct SchemaFile {
  std::string name;      // e.g. org.mate.background.gschema.xml
  std::string contents;
};

// False with why in `failure` when a file cannot be written or the schemas do not compile.
bool CompileSchemas(const std::string& folder, const std::vector<SchemaFile>& files, std::string& failure);

// The schema files of an installed package, copied as they are; false when one is missing.
bool CopyInstalledSchemas(const std::string& folder, const std::vector<std::string>& names, std::string& failure);

// GNOME's installed background and interface schemas (gsettings-desktop-schemas), compiled in `folder`.
bool CompileGnomeSchemas(const std::string& folder, std::string& failure);

}  // namespace wbtest
