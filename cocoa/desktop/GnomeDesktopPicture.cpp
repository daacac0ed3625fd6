// GNOME (and Ubuntu's, Unity's, Budgie's desktops) keep the picture as a file:// URI in
// org.gnome.desktop.background. Since GNOME 42 a second key holds the picture shown in the dark
// style: both are set, so the picture shows whichever style the user picks.
#include "DesktopPictureBackends.h"
#include "GSettingsDesktopPicture.h"

namespace cocoa::desktop {

std::unique_ptr<DesktopPictureBackend> MakeGnomeDesktopPicture() {
  return GSettingsDesktopPicture::Open({
      .desktop = "GNOME",
      .schema = "org.gnome.desktop.background",
      .pictureKey = "picture-uri",
      .alsoWritten = {"picture-uri-dark"},
      .keyHoldsUri = true,
      .optionsKey = "picture-options",
      .dark = GSettingsPictureLayout::DarkStyle{"org.gnome.desktop.interface", "color-scheme", "prefer-dark",
                                                "picture-uri-dark"},
  });
}

}  // namespace cocoa::desktop
