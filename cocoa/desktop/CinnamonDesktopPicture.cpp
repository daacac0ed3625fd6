// Cinnamon keeps the picture as a file:// URI in org.cinnamon.desktop.background.
#include "DesktopPictureBackends.h"
#include "GSettingsDesktopPicture.h"

namespace cocoa::desktop {

std::unique_ptr<DesktopPictureBackend> MakeCinnamonDesktopPicture() {
  return GSettingsDesktopPicture::Open({
      .desktop = "Cinnamon",
      .schema = "org.cinnamon.desktop.background",
      .pictureKey = "picture-uri",
      .alsoWritten = {},
      .keyHoldsUri = true,
      .optionsKey = "picture-options",
      .dark = std::nullopt,
  });
}

}  // namespace cocoa::desktop
