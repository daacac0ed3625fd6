#include "GSettingsStore.h"

#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gio.h>
#include <gio/gsettingsbackend.h>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "../DebugChannel.h"
#include "../LoadedLibrary.h"

namespace cocoa::desktop {
namespace {

// GIO is opened when a setting is first read: only the desktops that keep their settings in GSettings
// need it, and linking it would load it and the libraries it needs at every start.
struct Gio {
  decltype(&g_settings_schema_source_get_default) schema_source_get_default;
  decltype(&g_settings_schema_source_lookup) schema_source_lookup;
  decltype(&g_settings_schema_unref) schema_unref;
  decltype(&g_settings_schema_has_key) schema_has_key;
  decltype(&g_settings_schema_get_key) schema_get_key;
  decltype(&g_settings_schema_key_get_value_type) schema_key_get_value_type;
  decltype(&g_settings_schema_key_range_check) schema_key_range_check;
  decltype(&g_settings_schema_key_unref) schema_key_unref;
  decltype(&g_settings_new_full) new_full;
  decltype(&g_settings_get_string) get_string;
  decltype(&g_settings_set_string) set_string;
  decltype(&g_settings_delay) delay;
  decltype(&g_settings_apply) apply;
  decltype(&g_settings_revert) revert;
  decltype(&g_settings_sync) sync;
  decltype(&g_settings_backend_get_default) backend_get_default;
  decltype(&g_type_name) type_name;
  decltype(&g_object_unref) object_unref;
};

// Null when GIO cannot be loaded; the reason is on the desktop channel.
const Gio* TheGio() {
  static const Gio* const gio = []() -> const Gio* {
    static LoadedLibrary library("libgio-2.0.so.0");
    static Gio table;
    const bool found =
        library.Find(table.schema_source_get_default, "g_settings_schema_source_get_default") &&
        library.Find(table.schema_source_lookup, "g_settings_schema_source_lookup") &&
        library.Find(table.schema_unref, "g_settings_schema_unref") &&
        library.Find(table.schema_has_key, "g_settings_schema_has_key") &&
        library.Find(table.schema_get_key, "g_settings_schema_get_key") &&
        library.Find(table.schema_key_get_value_type, "g_settings_schema_key_get_value_type") &&
        library.Find(table.schema_key_range_check, "g_settings_schema_key_range_check") &&
        library.Find(table.schema_key_unref, "g_settings_schema_key_unref") &&
        library.Find(table.new_full, "g_settings_new_full") && library.Find(table.get_string, "g_settings_get_string") &&
        library.Find(table.set_string, "g_settings_set_string") && library.Find(table.delay, "g_settings_delay") &&
        library.Find(table.apply, "g_settings_apply") && library.Find(table.revert, "g_settings_revert") &&
        library.Find(table.sync, "g_settings_sync") &&
        library.Find(table.backend_get_default, "g_settings_backend_get_default") &&
        library.Find(table.type_name, "g_type_name") && library.Find(table.object_unref, "g_object_unref");
    if (found) return &table;
    debug::Error(debug::Channel::Desktop, "GSettings cannot be used: " + library.Failure());
    return nullptr;
  }();
  return gio;
}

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
        TheGio()->sync();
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
  const Gio* gio = TheGio();
  if (!gio) return nullptr;
  GSettingsSchemaSource* source = gio->schema_source_get_default();
  GSettingsSchema* schema = source ? gio->schema_source_lookup(source, schemaId.c_str(), TRUE) : nullptr;
  if (!schema) {
    debug::Print(debug::Channel::Desktop, "GSettings schema " + schemaId + " is not installed");
    return nullptr;
  }
  GSettings* settings = gio->new_full(schema, nullptr, nullptr);
  return std::unique_ptr<GSettingsStore>(new GSettingsStore(schemaId, schema, settings));
}

bool GSettingsStore::BackendKeepsSettings() {
  const Gio* gio = TheGio();
  if (!gio) return false;
  GSettingsBackend* backend = gio->backend_get_default();
  // G_OBJECT_TYPE_NAME, which would call the linked g_type_name.
  const char* type = gio->type_name(G_TYPE_FROM_INSTANCE(backend));
  const bool keeps = std::strcmp(type, "GMemorySettingsBackend") != 0 && std::strcmp(type, "GNullSettingsBackend") != 0;
  debug::Print(debug::Channel::Desktop, std::string("GSettings backend: ") + type);
  gio->object_unref(backend);
  return keeps;
}

GSettingsStore::GSettingsStore(std::string schemaId, GSettingsSchema* schema, GSettings* settings)
    : schemaId_(std::move(schemaId)), schema_(schema), settings_(settings) {}

// A store exists only once GIO was loaded.
GSettingsStore::~GSettingsStore() {
  TheGio()->object_unref(settings_);
  TheGio()->schema_unref(schema_);
}

bool GSettingsStore::HasStringKey(const std::string& key) const {
  const Gio& gio = *TheGio();
  if (!gio.schema_has_key(schema_, key.c_str())) return false;
  GSettingsSchemaKey* schemaKey = gio.schema_get_key(schema_, key.c_str());
  const bool isString = g_variant_type_equal(gio.schema_key_get_value_type(schemaKey), G_VARIANT_TYPE_STRING);
  gio.schema_key_unref(schemaKey);
  return isString;
}

std::optional<std::string> GSettingsStore::GetString(const std::string& key) const {
  if (!HasStringKey(key)) {
    debug::Print(debug::Channel::Desktop, "GSettings " + schemaId_ + " has no text key " + key);
    return std::nullopt;
  }
  gchar* value = TheGio()->get_string(settings_, key.c_str());
  std::string text = value ? value : "";
  g_free(value);
  debug::Print(debug::Channel::Desktop, "g_settings_get_string(" + schemaId_ + ", " + key + ") = " + Quoted(text));
  return text;
}

Status GSettingsStore::SetStrings(const std::vector<std::pair<std::string, std::string>>& values) {
  const Gio& gio = *TheGio();
  for (const auto& [key, value] : values) {
    if (!HasStringKey(key)) return Status::Failed("the setting " + schemaId_ + " " + key + " does not exist");
    if (!g_utf8_validate(value.data(), gssize(value.size()), nullptr))
      return Status::Failed("the setting " + schemaId_ + " " + key + " holds only UTF-8 text");
    GSettingsSchemaKey* schemaKey = gio.schema_get_key(schema_, key.c_str());
    GVariant* candidate = g_variant_ref_sink(g_variant_new_string(value.c_str()));
    const bool inRange = gio.schema_key_range_check(schemaKey, candidate);
    g_variant_unref(candidate);
    gio.schema_key_unref(schemaKey);
    if (!inRange)
      return Status::Failed(Quoted(value) + " is not a value the setting " + schemaId_ + " " + key + " takes");
  }
  // Delayed, so that a desktop watching the keys sees one change, not each key on its own.
  gio.delay(settings_);
  for (const auto& [key, value] : values) {
    debug::Print(debug::Channel::Desktop, "g_settings_set_string(" + schemaId_ + ", " + key + ", " + Quoted(value) + ")");
    if (!gio.set_string(settings_, key.c_str(), value.c_str())) {
      gio.revert(settings_);
      return Status::Failed("GSettings refused " + schemaId_ + " " + key);
    }
  }
  gio.apply(settings_);
  SyncInBackground();
  return Status::Done();
}

}  // namespace cocoa::desktop
