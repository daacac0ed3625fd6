#include <gtest/gtest.h>
#include <QTest>
#include <QElapsedTimer>
#include "cocoa/SoundPlayer.h"
#include "session/PulseAudioServer.h"
#include "support/TempDir.h"
TEST(Stress, Many) {
  wbtest::TempDir root; std::string failure; wbtest::PulseAudioServer pulse;
  ASSERT_TRUE(pulse.Start(root.MakeFolder("pulse"), failure)) << failure;
  const char* file = getenv("SOUND");
  int hangs = 0;
  for (int i = 0; i < 20; ++i) {
    std::vector<cocoa::sound::PlaybackEvent> events;
    cocoa::sound::SetStallTimeout(std::chrono::milliseconds(3000));
    QElapsedTimer t; t.start();
    ASSERT_TRUE(cocoa::sound::StartPlayback(file, [&](cocoa::sound::PlaybackEvent e, const std::string& d) { events.push_back(e); }));
    QTest::qWaitFor([&] { return !events.empty() && events.back() != cocoa::sound::PlaybackEvent::Playing; }, 10000);
    if (events.empty() || events.back() != cocoa::sound::PlaybackEvent::Ended) ++hangs;
    fprintf(stderr, "run %d: %s in %lld ms\n", i, events.empty() ? "none" : events.back() == cocoa::sound::PlaybackEvent::Ended ? "ended" : "failed", t.elapsed());
    if (getenv("GAP")) QTest::qWait(atoi(getenv("GAP")));
  }
  fprintf(stderr, "hangs %d/20\n", hangs);
}
