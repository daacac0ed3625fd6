#pragma once

namespace fw {

// Starts reading the system's font configuration (its XML files and the font caches) on a thread of
// its own, so that it overlaps the toolkit's connection to the display instead of holding up the
// window's first line of text. The toolkit's own load then finds it done; fontconfig makes two loads
// that overlap safe (the later one is dropped).
void StartLoadingFontConfiguration();

}  // namespace fw
