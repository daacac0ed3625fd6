#pragma once
// The backends, one file each. A factory answers null when its desktop's setting cannot be
// reached here (schema not installed, service not on the session bus), saying why on the
// "desktop" debug channel.
#include <memory>
#include <string>

#include "DesktopPicture.h"

namespace cocoa::desktop {

std::unique_ptr<DesktopPictureBackend> MakeGnomeDesktopPicture();
std::unique_ptr<DesktopPictureBackend> MakeCinnamonDesktopPicture();
std::unique_ptr<DesktopPictureBackend> MakeMateDesktopPicture();
std::unique_ptr<DesktopPictureBackend> MakeXfceDesktopPicture();
std::unique_ptr<DesktopPictureBackend> MakePlasmaDesktopPicture();
// Always available: a settings file of our own under the user's configuration folder.
std::unique_ptr<DesktopPictureBackend> MakeRecordedDesktopPicture();
// Where that record lives: $XDG_CONFIG_HOME/Wendlebrook/DesktopPicture.conf.
std::string RecordedDesktopPictureFile();

}  // namespace cocoa::desktop
