#pragma once
// Alert sounds: a named sound is a file <name>.aiff, .aif, .mp3 or .wav in the local Library's
// Sounds folder, else in the system's.
#include <optional>
#include <string>
#include <string_view>

namespace cocoa {

// The file a sound name stands for; nothing when there is none.
std::optional<std::string> FindSystemSound(std::string_view name);

// Plays a sound file without waiting for it; false, with a note on stderr, when it cannot start.
// The framework's Sound class plays its files through this too.
bool PlaySoundFile(const std::string& pathBytes);

}  // namespace cocoa
