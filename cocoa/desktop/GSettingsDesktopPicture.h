#pragma once
// The desktops that keep their picture in GSettings (GNOME, Cinnamon, MATE) differ only in where
// and how: which schema and keys, and whether a key holds a file:// URI or a plain path.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DesktopPicture.h"
#include "GSettingsStore.h"

namespace cocoa::desktop {

struct GSettingsPictureLayout {
  std::string desktop;                    // the backend's name
  std::string schema;                     // e.g. org.gnome.desktop.background
  std::string pictureKey;                 // read, and written
  std::vector<std::string> alsoWritten;   // written with it when the schema has them
  bool keyHoldsUri = true;                // else a plain path
  std::string optionsKey;                 // how the picture is drawn
  // A desktop with a dark style may show another key's picture while the style is dark.
  struct DarkStyle {
    std::string schema, key, darkValue, pictureKey;
  };
  std::optional<DarkStyle> dark;
};

class GSettingsDesktopPicture final : public DesktopPictureBackend {
 public:
  // Null when the schema or its picture key is missing, or GSettings would keep nothing.
  static std::unique_ptr<DesktopPictureBackend> Open(GSettingsPictureLayout layout);

  std::string Name() const override { return layout_.desktop; }
  std::optional<std::string> CurrentPicture() override;
  PictureOptions CurrentOptions() override;
  Status SetPicture(const std::string& pathBytes, const PictureOptions* options) override;

 private:
  GSettingsDesktopPicture(GSettingsPictureLayout layout, std::unique_ptr<GSettingsStore> pictures,
                          std::unique_ptr<GSettingsStore> style);
  bool DarkStyleOn() const;

  GSettingsPictureLayout layout_;
  std::unique_ptr<GSettingsStore> pictures_;
  std::unique_ptr<GSettingsStore> style_;  // null without a dark style
};

}  // namespace cocoa::desktop
