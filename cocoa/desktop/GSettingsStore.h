#pragma once
// One GSettings schema, opened only after it has been found: opening a schema that is not
// installed aborts the process, so a missing schema or key is answered here instead.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Status.h"

struct _GSettings;
struct _GSettingsSchema;

namespace cocoa::desktop {

class GSettingsStore {
 public:
  // Null when the schema is not installed.
  static std::unique_ptr<GSettingsStore> Open(const std::string& schemaId);
  // False when GIO would keep settings only in memory (no dconf here): a desktop would never see
  // what we write.
  static bool BackendKeepsSettings();

  ~GSettingsStore();
  GSettingsStore(const GSettingsStore&) = delete;
  GSettingsStore& operator=(const GSettingsStore&) = delete;

  const std::string& SchemaId() const { return schemaId_; }
  // A key of string type ("s", including enumerations and choices).
  bool HasStringKey(const std::string& key) const;
  std::optional<std::string> GetString(const std::string& key) const;
  // Writes all values together (one change for the desktop to see) and syncs them to storage.
  // Nothing is written when any key is missing or any value is outside the key's range; the
  // failure then says why.
  Status SetStrings(const std::vector<std::pair<std::string, std::string>>& values);

 private:
  GSettingsStore(std::string schemaId, _GSettingsSchema* schema, _GSettings* settings);
  std::string schemaId_;
  _GSettingsSchema* schema_;
  _GSettings* settings_;
};

}  // namespace cocoa::desktop
