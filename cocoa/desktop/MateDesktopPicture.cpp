// MATE keeps the picture as a plain path in org.mate.background picture-filename.
#include "DesktopPictureBackends.h"
#include "GSettingsDesktopPicture.h"

namespace cocoa::desktop {

std::unique_ptr<DesktopPictureBackend> MakeMateDesktopPicture() {
  return GSettingsDesktopPicture::Open({
      .desktop = "MATE",
      .schema = "org.mate.background",
      .pictureKey = "picture-filename",
      .alsoWritten = {},
      .keyHoldsUri = false,
      .optionsKey = "picture-options",
      .dark = std::nullopt,
  });
}

}  // namespace cocoa::desktop
