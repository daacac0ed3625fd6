#pragma once
// When finished media players are freed. Qt 6.4's GStreamer backend now and then leaves a new
// player stuck in LoadingMedia for good when it is made a few hundred milliseconds after another
// player was torn down. Measured with 20 sounds played one after another: freeing each player as
// it ended left 6 to 12 of them silent; a new player made 300 ms after a teardown, 4; tearing the
// finished players down while the next one is being made, or a second or more before it, none.
// So a finished player is parked, and torn down when the next player is made or when no sound has
// been started for a while; a player asked for within a second of that idle teardown waits out
// the rest of that second.
#include <chrono>

class QMediaPlayer;

namespace cocoa::sound {

class MediaPlayerReaper {
 public:
  inline static constexpr std::chrono::milliseconds kIdleBeforeTeardown{3000};
  inline static constexpr std::chrono::milliseconds kQuietAfterTeardown{1000};

  // A new player is being made: parked players are torn down now. Answers how long the new
  // player should wait before it loads anything.
  static std::chrono::milliseconds PlayerStarting();
  // The player has ended or failed; it is freed later, with its children.
  static void Retire(QMediaPlayer* player);
  // Players parked and not yet torn down.
  static int Parked();
};

}  // namespace cocoa::sound
