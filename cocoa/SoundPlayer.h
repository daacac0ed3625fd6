#pragma once
// Plays one sound file through a GStreamer pipeline of its own, without waiting: the pipeline lives
// until the sound has ended or failed, and is then torn down on the sound thread, so that neither
// starting nor stopping a sound ever holds the window's thread. A moment after the last sound has
// been torn down, the memory the sounds freed goes back to the system.
#include <chrono>
#include <functional>
#include <string>

namespace cocoa::sound {

enum class PlaybackEvent { Playing, Ended, Failed };
// Told, from the event loop, when the sound starts, and then once that it ended or failed (with
// why in `detail`).
using PlaybackObserver = std::function<void(PlaybackEvent event, const std::string& detail)>;

// How long a sound may take to start, or run past its length, before it counts as failed: a
// pipeline that stalls must not keep its resources forever.
inline constexpr std::chrono::milliseconds kDefaultStallTimeout{10000};
void SetStallTimeout(std::chrono::milliseconds timeout);

// At most this many sounds play at once; the next ones wait for one to end, and none is stopped.
// Neither the sound server nor GStreamer's PulseAudio client keeps up with hundreds of streams on
// a busy machine: 200 sounds started within half a second left most of them unstarted or
// unfinished after ten seconds, while 16 at a time play all 200 to their ends.
inline constexpr int kMostAtOnce = 16;

// False, with a note on the "sound" channel, when the file cannot be opened as a regular file or no
// application object runs.
bool StartPlayback(const std::string& pathBytes, PlaybackObserver observer);

// Pipelines not yet torn down and freed.
int PlaybacksInProgress();

}  // namespace cocoa::sound
