#pragma once
// XFCE keeps the picture in Xfconf, channel xfce4-desktop, one property per monitor and
// workspace: /backdrop/screen0/monitor<output>/workspace<n>/last-image, a plain path.
#include <string>
#include <string_view>
#include <vector>

namespace cocoa::desktop {

// The last-image properties of the primary monitor among the channel's properties, lowest
// workspace first; workspace0's when the monitor has none yet. A monitor is named after its
// output (monitorHDMI-1); without an output name, monitor0 or else the first monitor listed.
std::vector<std::string> XfceLastImageProperties(const std::vector<std::string>& existing,
                                                 std::string_view primaryOutputName);

}  // namespace cocoa::desktop
