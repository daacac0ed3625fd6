#pragma once
// GNOME's, Cinnamon's and MATE's setting: GSettings with its keyfile backend, GNOME's installed
// schemas or Cinnamon's and MATE's (which Debian lacks) compiled here.
#include <gio/gio.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "DesktopPeer.h"
#include "cocoa/NSURL.h"
#include "session/SchemaFolder.h"

namespace wbtest {

inline std::string CinnamonSchema() {
  return R"(<schemalist>
  <schema id="org.cinnamon.desktop.background" path="/org/cinnamon/desktop/background/">
    <key name="picture-uri" type="s"><default>'file:///usr/share/backgrounds/default.jpg'</default></key>
    <key name="picture-options" type="s">
      <choices><choice value="none"/><choice value="wallpaper"/><choice value="centered"/><choice value="scaled"/>
        <choice value="stretched"/><choice value="zoom"/><choice value="spanned"/></choices>
      <default>'zoom'</default>
    </key>
  </schema>
</schemalist>
)";
}

inline std::string MateSchema() {
  return R"(<schemalist>
  <schema id="org.mate.background" path="/org/mate/desktop/background/">
    <key name="picture-filename" type="s"><default>'/usr/share/backgrounds/default.jpg'</default></key>
    <key name="picture-options" type="s">
      <choices><choice value="wallpaper"/><choice value="centered"/><choice value="scaled"/>
        <choice value="stretched"/><choice value="zoom"/><choice value="spanned"/></choices>
      <default>'zoom'</default>
    </key>
  </schema>
</schemalist>
)";
}

// A GSettings schema opened the careful way (a missing one would abort the test).
inline GSettings* OpenSettings(const char* schemaId) {
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  GSettingsSchema* schema = source ? g_settings_schema_source_lookup(source, schemaId, TRUE) : nullptr;
  if (!schema) return nullptr;
  GSettings* settings = g_settings_new_full(schema, nullptr, nullptr);
  g_settings_schema_unref(schema);
  return settings;
}

inline std::string GetString(const char* schemaId, const char* key) {
  GSettings* settings = OpenSettings(schemaId);
  if (!settings) return "<no schema " + std::string(schemaId) + ">";
  gchar* value = g_settings_get_string(settings, key);
  std::string text = value;
  g_free(value);
  g_object_unref(settings);
  return text;
}

inline bool SetString(const char* schemaId, const char* key, const std::string& value) {
  GSettings* settings = OpenSettings(schemaId);
  if (!settings) return false;
  const bool done = g_settings_set_string(settings, key, value.c_str());
  g_settings_sync();
  g_object_unref(settings);
  return done;
}

class GSettingsPeer : public DesktopPeer {
 public:
  enum class Schemas { GnomeInstalled, Cinnamon, Mate };
  GSettingsPeer(Schemas schemas, const char* schemaId, const char* pictureKey, bool holdsUri)
      : schemas_(schemas), schemaId_(schemaId), pictureKey_(pictureKey), holdsUri_(holdsUri) {}

  bool Start(const wbtest::TempDir& root, const std::string& picture, const std::string& option,
             std::string& failure) override {
    const std::string folder = root / "schemas";
    bool laid = true;
    switch (schemas_) {
      case Schemas::GnomeInstalled:
        laid = wbtest::CompileGnomeSchemas(folder, failure);
        break;
      case Schemas::Cinnamon:
        laid = wbtest::CompileSchemas(folder, {{"org.cinnamon.desktop.background.gschema.xml", CinnamonSchema()}}, failure);
        break;
      case Schemas::Mate:
        laid = wbtest::CompileSchemas(folder, {{"org.mate.background.gschema.xml", MateSchema()}}, failure);
        break;
    }
    if (!laid) return false;
    setenv("GSETTINGS_SCHEMA_DIR", folder.c_str(), 1);
    if (!SetString(schemaId_, pictureKey_, Held(picture)) || !SetString(schemaId_, "picture-options", option)) {
      failure = std::string("cannot seed ") + schemaId_;
      return false;
    }
    if (schemas_ == Schemas::GnomeInstalled) SetString(schemaId_, "picture-uri-dark", Held(picture));
    return true;
  }

  std::optional<std::string> Picture() override {
    const std::string value = GetString(schemaId_, pictureKey_);
    return holdsUri_ ? cocoa::PathFromFileURI(value) : std::optional<std::string>(value);
  }
  std::string Option() override { return GetString(schemaId_, "picture-options"); }
  void SetOption(const std::string& option) override { ASSERT_TRUE(SetString(schemaId_, "picture-options", option)); }

 private:
  std::string Held(const std::string& path) const { return holdsUri_ ? cocoa::FileURIFromPath(path) : path; }
  Schemas schemas_;
  const char* schemaId_;
  const char* pictureKey_;
  bool holdsUri_;
};

}  // namespace wbtest
