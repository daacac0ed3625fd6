#pragma once
// Plays one sound file with Qt Multimedia's GStreamer backend, without waiting: the player lives
// until the sound has ended or failed, and is then freed (MediaPlayerReaper says when).
#include <chrono>
#include <functional>
#include <string>

namespace cocoa::sound {

enum class PlaybackEvent { Playing, Ended, Failed };
// Told, from the event loop, when the sound starts, and then once that it ended or failed (with
// why in `detail`).
using PlaybackObserver = std::function<void(PlaybackEvent event, const std::string& detail)>;

// How long a sound may take to start, or run past its length, before it counts as failed: a
// pipeline that stalls (a broken file sometimes leaves GStreamer loading forever) must not keep
// its player forever.
inline constexpr std::chrono::milliseconds kDefaultStallTimeout{10000};
void SetStallTimeout(std::chrono::milliseconds timeout);

// False, with a note on stderr, when the file cannot be read or no application object runs.
bool StartPlayback(const std::string& pathBytes, PlaybackObserver observer);

// Players not yet freed.
int PlaybacksInProgress();

}  // namespace cocoa::sound
