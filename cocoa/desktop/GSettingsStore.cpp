#include "GSettingsStore.h"

#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gio.h>
#include <gio/gsettingsbackend.h>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "../DebugChannel.h"

namespace cocoa::desktop {
namespace {

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// The backend has the change once it is applied; storing it is, with dconf, a round trip to its
// service, which may be slow or hung. A thread of its own waits for that, so the window never does.
// It lives as long as the process: a hung service must not keep the program from ending.
void SyncInBackground() {
  struct Syncer {
    std::mutex mutex;
    std::condition_variable wanted;
    bool pending = false;
  };
  static Syncer* const syncer = [] {
    auto* s = new Syncer;
    std::thread([s] {
      for (;;) {
        std::unique_lock lock(s->mutex);
        s->wanted.wait(lock, [s] { return s->pending; });
        s->pending = false;
        lock.unlock();
        g_settings_sync();
        debug::Print(debug::Channel::Desktop, "g_settings_sync() done");
      }
    }).detach();
    return s;
  }();
  {
    const std::lock_guard lock(syncer->mutex);
    syncer->pending = true;
  }
  syncer->wanted.notify_one();
}

}  // namespace

std::unique_ptr<GSettingsStore> GSettingsStore::Open(const std::string& schemaId) {
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  GSettingsSchema* schema = source ? g_settings_schema_source_lookup(source, schemaId.c_str(), TRUE) : nullptr;
  if (!schema) {
    debug::Print(debug::Channel::Desktop, "GSettings schema " + schemaId + " is not installed");
    return nullptr;
  }
  GSettings* settings = g_settings_new_full(schema, nullptr, nullptr);
  return std::unique_ptr<GSettingsStore>(new GSettingsStore(schemaId, schema, settings));
}

bool GSettingsStore::BackendKeepsSettings() {
  GSettingsBackend* backend = g_settings_backend_get_default();
  const char* type = G_OBJECT_TYPE_NAME(backend);
  const bool keeps = std::strcmp(type, "GMemorySettingsBackend") != 0 && std::strcmp(type, "GNullSettingsBackend") != 0;
  debug::Print(debug::Channel::Desktop, std::string("GSettings backend: ") + type);
  g_object_unref(backend);
  return keeps;
}

GSettingsStore::GSettingsStore(std::string schemaId, GSettingsSchema* schema, GSettings* settings)
    : schemaId_(std::move(schemaId)), schema_(schema), settings_(settings) {}

GSettingsStore::~GSettingsStore() {
  g_object_unref(settings_);
  g_settings_schema_unref(schema_);
}

bool GSettingsStore::HasStringKey(const std::string& key) const {
  if (!g_settings_schema_has_key(schema_, key.c_str())) return false;
  GSettingsSchemaKey* schemaKey = g_settings_schema_get_key(schema_, key.c_str());
  const bool isString = g_variant_type_equal(g_settings_schema_key_get_value_type(schemaKey), G_VARIANT_TYPE_STRING);
  g_settings_schema_key_unref(schemaKey);
  return isString;
}

std::optional<std::string> GSettingsStore::GetString(const std::string& key) const {
  if (!HasStringKey(key)) {
    debug::Print(debug::Channel::Desktop, "GSettings " + schemaId_ + " has no text key " + key);
    return std::nullopt;
  }
  gchar* value = g_settings_get_string(settings_, key.c_str());
  std::string text = value ? value : "";
  g_free(value);
  debug::Print(debug::Channel::Desktop, "g_settings_get_string(" + schemaId_ + ", " + key + ") = " + Quoted(text));
  return text;
}

Status GSettingsStore::SetStrings(const std::vector<std::pair<std::string, std::string>>& values) {
  for (const auto& [key, value] : values) {
    if (!HasStringKey(key)) return Status::Failed("the setting " + schemaId_ + " " + key + " does not exist");
    if (!g_utf8_validate(value.data(), gssize(value.size()), nullptr))
      return Status::Failed("the setting " + schemaId_ + " " + key + " holds only UTF-8 text");
    GSettingsSchemaKey* schemaKey = g_settings_schema_get_key(schema_, key.c_str());
    GVariant* candidate = g_variant_ref_sink(g_variant_new_string(value.c_str()));
    const bool inRange = g_settings_schema_key_range_check(schemaKey, candidate);
    g_variant_unref(candidate);
    g_settings_schema_key_unref(schemaKey);
    if (!inRange)
      return Status::Failed(Quoted(value) + " is not a value the setting " + schemaId_ + " " + key + " takes");
  }
  // Delayed, so that a desktop watching the keys sees one change, not each key on its own.
  g_settings_delay(settings_);
  for (const auto& [key, value] : values) {
    debug::Print(debug::Channel::Desktop, "g_settings_set_string(" + schemaId_ + ", " + key + ", " + Quoted(value) + ")");
    if (!g_settings_set_string(settings_, key.c_str(), value.c_str())) {
      g_settings_revert(settings_);
      return Status::Failed("GSettings refused " + schemaId_ + " " + key);
    }
  }
  g_settings_apply(settings_);
  SyncInBackground();
  return Status::Done();
}

}  // namespace cocoa::desktop
