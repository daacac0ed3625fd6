#pragma once
// A numeric drawing option (XFCE's image-style, Plasma's FillMode) from options handed back to
// the backend that read them: nothing when they are another backend's or lack the setting, a
// failure when its text is not a whole number of the desktop's type.
#include <charconv>
#include <optional>
#include <string>

#include "DesktopPicture.h"
#include "Status.h"

namespace cocoa::desktop {

template <typename Number>
Result<std::optional<Number>> NumberOption(const PictureOptions* options, const std::string& backend,
                                           const std::string& setting, const std::string& what) {
  if (!options || options->backend != backend) return std::optional<Number>();
  const auto found = options->values.find(setting);
  if (found == options->values.end()) return std::optional<Number>();
  const std::string& text = found->second;
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return Status::Failed("'" + text + "' is not " + what);
  return std::optional<Number>(number);
}

}  // namespace cocoa::desktop
