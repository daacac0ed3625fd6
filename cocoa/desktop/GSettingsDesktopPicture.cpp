#include "GSettingsDesktopPicture.h"

#include "../DebugChannel.h"
#include "../NSURL.h"
#include "Utf8Text.h"

namespace cocoa::desktop {

std::unique_ptr<DesktopPictureBackend> GSettingsDesktopPicture::Open(GSettingsPictureLayout layout) {
  auto pictures = GSettingsStore::Open(layout.schema);
  if (!pictures) return nullptr;
  if (!pictures->HasStringKey(layout.pictureKey)) {
    debug::Print(debug::Channel::Desktop, layout.schema + " has no key " + layout.pictureKey);
    return nullptr;
  }
  if (!GSettingsStore::BackendKeepsSettings()) {
    debug::Error("GSettings keeps settings only in memory here (is dconf installed?): the " + layout.desktop +
                 " desktop picture cannot be changed");
    return nullptr;
  }
  std::unique_ptr<GSettingsStore> style;
  if (layout.dark) {
    style = GSettingsStore::Open(layout.dark->schema);
    if (style && !style->HasStringKey(layout.dark->key)) style.reset();
  }
  return std::unique_ptr<DesktopPictureBackend>(
      new GSettingsDesktopPicture(std::move(layout), std::move(pictures), std::move(style)));
}

GSettingsDesktopPicture::GSettingsDesktopPicture(GSettingsPictureLayout layout,
                                                 std::unique_ptr<GSettingsStore> pictures,
                                                 std::unique_ptr<GSettingsStore> style)
    : layout_(std::move(layout)), pictures_(std::move(pictures)), style_(std::move(style)) {}

bool GSettingsDesktopPicture::DarkStyleOn() const {
  if (!style_ || !pictures_->HasStringKey(layout_.dark->pictureKey)) return false;
  return style_->GetString(layout_.dark->key) == layout_.dark->darkValue;
}

std::optional<std::string> GSettingsDesktopPicture::CurrentPicture() {
  const std::string& key = DarkStyleOn() ? layout_.dark->pictureKey : layout_.pictureKey;
  const auto value = pictures_->GetString(key);
  if (!value || value->empty()) return std::nullopt;
  if (layout_.keyHoldsUri) return PathFromFileURI(*value);
  if (value->front() != '/') return std::nullopt;
  return value;
}

PictureOptions GSettingsDesktopPicture::CurrentOptions() {
  PictureOptions options{Name(), {}};
  if (!layout_.optionsKey.empty())
    if (const auto value = pictures_->GetString(layout_.optionsKey)) options.values[layout_.optionsKey] = *value;
  return options;
}

Status GSettingsDesktopPicture::SetPicture(const std::string& pathBytes, const PictureOptions* options) {
  std::string value;
  if (layout_.keyHoldsUri) {
    value = FileURIFromPath(pathBytes);
  } else if (IsValidUtf8(pathBytes)) {
    value = pathBytes;
  } else {
    return Status::Failed(layout_.desktop + " keeps its picture's path as UTF-8 text, and this file's name is not");
  }
  std::vector<std::pair<std::string, std::string>> writes{{layout_.pictureKey, value}};
  for (const auto& key : layout_.alsoWritten)
    if (pictures_->HasStringKey(key)) writes.emplace_back(key, value);
  if (options && options->backend == Name()) {
    for (const auto& [key, optionValue] : options->values)
      if (key == layout_.optionsKey) writes.emplace_back(key, optionValue);
  } else if (options) {
    debug::Print(debug::Channel::Desktop, "options read from " + options->backend + " do not apply to " + Name() + "; kept as they are");
  }
  return pictures_->SetStrings(writes);
}

}  // namespace cocoa::desktop
