#pragma once
// The desktop picture of the primary screen, as the running desktop keeps it. One backend per
// desktop (GNOME, Cinnamon, MATE, XFCE, Plasma) and a record of our own when none of them runs.
#include <map>
#include <optional>
#include <string>

#include "Status.h"

namespace cocoa::desktop {

// How the desktop draws the picture (GNOME's picture-options, XFCE's image-style, Plasma's
// FillMode), as that desktop keeps it. Callers only hand them back.
struct PictureOptions {
  std::string backend;                        // the backend that read them
  std::map<std::string, std::string> values;  // setting -> value, in the desktop's own spelling
  bool operator==(const PictureOptions&) const = default;
};

class DesktopPictureBackend {
 public:
  virtual ~DesktopPictureBackend() = default;
  virtual std::string Name() const = 0;
  // The picture as path bytes; nothing when the desktop shows none or names no local file.
  virtual std::optional<std::string> CurrentPicture() = 0;
  virtual PictureOptions CurrentOptions() = 0;
  // Shows the picture at an absolute path. Options read from this backend are written as given;
  // none, or another backend's, leave the desktop's own as they are.
  virtual Status SetPicture(const std::string& pathBytes, const PictureOptions* options) = 0;
  // Called on the toolkit's thread before the calls above, which may then run on another thread
  // (and may be running there meanwhile): takes what they need of the toolkit.
  virtual void ReadToolkitState() {}
};

}  // namespace cocoa::desktop
