// Alert sounds: soundNamed: finds the file under the system root; play starts it through
// GStreamer and answers at once, into a PulseAudio server of the test's own with a null sink.
#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "cocoa/DebugChannel.h"
#include "cocoa/NSSound.h"
#include "cocoa/NSString.h"
#include "cocoa/Runtime.h"
#include "cocoa/SoundPlayer.h"
#include "session/PulseAudioServer.h"
#include "support/SoundFiles.h"
#include "support/TempDir.h"

namespace {

using cocoa::AsBool;
using cocoa::AsObject;
using cocoa::CFStringCreate;
using cocoa::objc_msgSend;
using cocoa::sel_registerName;

// A finished pipeline is torn down at once, off the window's thread.
constexpr int kFreedWithin = 2000;
constexpr double kSeconds = 0.4;

std::string Aiff() { return wbtest::AiffTone(kSeconds); }
std::string Wav() { return wbtest::WavTone(kSeconds); }

class SoundTest : public ::testing::Test {
 protected:
  // One sound server for the suite, started before the first sound.
  static void SetUpTestSuite() {
    pulseFolder_ = new wbtest::TempDir;
    // Neither the sound client nor GStreamer reads the user's own settings; GStreamer's plugin
    // registry is kept with the build, so that each test process need not scan the plugins again.
    setenv("HOME", pulseFolder_->MakeFolder("home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", pulseFolder_->MakeFolder("config").c_str(), 1);
    setenv("GST_REGISTRY", WB_BINARY_DIR "/tests/gstreamer-registry.bin", 1);
    pulse_ = new wbtest::PulseAudioServer;
    pulseFailure_ = new std::string;
    if (!pulse_->Start(pulseFolder_->Path(), *pulseFailure_)) pulseFailure_->insert(0, "no audio device: ");
  }
  static void TearDownTestSuite() {
    delete pulse_;
    delete pulseFolder_;
    delete pulseFailure_;
  }

  void SetUp() override {
    ASSERT_TRUE(pulseFailure_->empty()) << *pulseFailure_;
    setenv("WENDLEBROOK_SYSTEM_ROOT", root_.Path().c_str(), 1);
  }

  cocoa::id SoundNamed(const std::string& name) {
    return AsObject(objc_msgSend(cocoa::NSClassFromString("NSSound"), sel_registerName("soundNamed:"),
                                 {CFStringCreate(name)}));
  }

  wbtest::TempDir root_;
  static inline wbtest::TempDir* pulseFolder_ = nullptr;
  static inline wbtest::PulseAudioServer* pulse_ = nullptr;
  static inline std::string* pulseFailure_ = nullptr;
};

TEST_F(SoundTest, SoundNamedLooksInTheLocalThenTheSystemSoundsFolder) {
  root_.Write("System/Library/Sounds/Frog.aiff", Aiff());
  root_.Write("System/Library/Sounds/Glass.aif", Aiff());
  root_.Write("System/Library/Sounds/Hero.mp3", "");
  root_.Write("System/Library/Sounds/Ping.wav", Wav());
  root_.Write("Library/Sounds/Ping.aiff", Aiff());
  root_.Write("Library/Sounds/Both.wav", Wav());
  root_.Write("Library/Sounds/Both.aiff", Aiff());
  root_.MakeFolder("Library/Sounds/Folder.aiff");
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"Frog", root_ / "System/Library/Sounds/Frog.aiff"},
      {"Glass", root_ / "System/Library/Sounds/Glass.aif"},
      {"Hero", root_ / "System/Library/Sounds/Hero.mp3"},
      {"Ping", root_ / "Library/Sounds/Ping.aiff"},   // the local folder first
      {"Both", root_ / "Library/Sounds/Both.aiff"},   // .aiff before .wav
      {"Folder", std::nullopt},
      {"Missing", std::nullopt},
      {"", std::nullopt},
      {"../Library/Sounds/Frog", std::nullopt},
  };
  for (const auto& [name, path] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(cocoa::FindSystemSound(name), path);
    EXPECT_EQ(SoundNamed(name) != nullptr, path.has_value());
  }
}

TEST_F(SoundTest, PlayAnswersAtOnceThenPlaysToTheEnd) {
  root_.Write("System/Library/Sounds/Frog.aiff", Aiff());
  const auto frog = SoundNamed("Frog");
  ASSERT_TRUE(frog);
  ASSERT_TRUE(AsBool(objc_msgSend(frog, sel_registerName("play"))));
  EXPECT_FALSE(AsBool(objc_msgSend(frog, sel_registerName("play")))) << "a playing sound does not start again";
  EXPECT_TRUE(QTest::qWaitFor([&] { return AsBool(objc_msgSend(frog, sel_registerName("isPlaying"))); }, 5000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !AsBool(objc_msgSend(frog, sel_registerName("isPlaying"))); }, 5000))
      << "the sound never ended";
}

TEST_F(SoundTest, EachFormatPlaysToACleanEndAndBrokenFilesFailCleanly) {
  // GStreamer reports most broken files at once but now and then never does; then the stall
  // timeout ends the playback. Either way it must fail and free its player.
  constexpr auto kStall = std::chrono::milliseconds(2000);
  struct Case {
    const char* file;
    std::string bytes;
    cocoa::sound::PlaybackEvent end;
  };
  const Case cases[] = {
      {"Frog.aiff", Aiff(), cocoa::sound::PlaybackEvent::Ended},
      {"with space #1.wav", Wav(), cocoa::sound::PlaybackEvent::Ended},
      {"Broken.aiff", std::string("FORM\0\0\0\x04" "AIFFgarbage", 19), cocoa::sound::PlaybackEvent::Failed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = root_.Write(c.file, c.bytes);
    const bool broken = c.end == cocoa::sound::PlaybackEvent::Failed;
    cocoa::sound::SetStallTimeout(broken ? kStall : cocoa::sound::kDefaultStallTimeout);
    std::vector<cocoa::sound::PlaybackEvent> events;
    ASSERT_TRUE(cocoa::sound::StartPlayback(path, [&](cocoa::sound::PlaybackEvent e, const std::string&) {
      events.push_back(e);
    }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !events.empty() && events.back() != cocoa::sound::PlaybackEvent::Playing; },
                                broken ? int(kStall.count()) + 3000 : 8000))
        << "neither ended nor failed";
    EXPECT_EQ(events.back(), c.end);
    if (c.end == cocoa::sound::PlaybackEvent::Ended) {
      EXPECT_EQ(events.front(), cocoa::sound::PlaybackEvent::Playing) << "it ended without playing";
    }
    // Torn down without waiting for the next sound.
    EXPECT_TRUE(QTest::qWaitFor([] { return cocoa::sound::PlaybacksInProgress() == 0; }, kFreedWithin))
        << "the pipeline was not freed";
  }
  EXPECT_FALSE(cocoa::PlaySoundFile(root_ / "nothing here.aiff"));
}

TEST_F(SoundTest, ManySoundsAtOnceAllPlayToTheirEndsAFewAtATime) {
  const std::string path = root_.Write("Tink.aiff", wbtest::AiffTone(0.2));
  constexpr int kSounds = 2 * cocoa::sound::kMostAtOnce + 5;
  int sounding = 0;
  int most = 0;
  int ended = 0;
  for (int i = 0; i < kSounds; ++i) {
    auto started = std::make_shared<bool>(false);
    ASSERT_TRUE(cocoa::sound::StartPlayback(path, [&, started](cocoa::sound::PlaybackEvent e, const std::string&) {
      if (e == cocoa::sound::PlaybackEvent::Playing) {
        *started = true;
        most = std::max(most, ++sounding);
        return;
      }
      if (*started) --sounding;
      ended += e == cocoa::sound::PlaybackEvent::Ended ? 1 : 0;
    }));
  }
  EXPECT_EQ(cocoa::sound::PlaybacksInProgress(), kSounds) << "the ones beyond the few wait, none is dropped";
  ASSERT_TRUE(QTest::qWaitFor([] { return cocoa::sound::PlaybacksInProgress() == 0; }, 30000))
      << cocoa::sound::PlaybacksInProgress() << " still playing";
  EXPECT_EQ(ended, kSounds) << "each played to its end";
  EXPECT_LE(most, cocoa::sound::kMostAtOnce);
  EXPECT_GT(most, 1) << "the sounds did not overlap";
}

TEST_F(SoundTest, FreedMemoryGoesBackOnceNothingPlaysAnyMore) {
  // What earlier tests played has had its moment of quiet.
  ASSERT_TRUE(QTest::qWaitFor([] { return cocoa::sound::PlaybacksInProgress() == 0; }, 10000));
  QTest::qWait(1500);
  const std::string shortSound = root_.Write("Tink.aiff", wbtest::AiffTone(0.2));
  const std::string longSound = root_.Write("Long.aiff", wbtest::AiffTone(0.9));
  // In order: the ends of the sounds, and the notes that freed memory went back. The notes come
  // from the thread that gives the memory back.
  std::mutex lock;
  std::vector<std::string> happened;
  const auto note = [&](std::string what) {
    const std::lock_guard<std::mutex> hold(lock);
    happened.push_back(std::move(what));
  };
  cocoa::debug::SetSinkForTesting([&](std::string_view, std::string_view message) {
    if (message.find("freed memory returned") != std::string_view::npos) note("returned");
  });
  int ended = 0;
  const auto ends = [&](const char* name) {
    return [&, name](cocoa::sound::PlaybackEvent e, const std::string&) {
      if (e == cocoa::sound::PlaybackEvent::Playing) return;
      note(std::string("ended ") + name);
      ++ended;
    };
  };
  // The short sound ends while the long one plays; the long one's end starts another long one at
  // once, which still plays when the moment of quiet after the first long one would be over.
  ASSERT_TRUE(cocoa::sound::StartPlayback(shortSound, ends("short")));
  ASSERT_TRUE(cocoa::sound::StartPlayback(longSound, [&](cocoa::sound::PlaybackEvent e, const std::string& why) {
    ends("long")(e, why);
    if (e != cocoa::sound::PlaybackEvent::Playing) {
      EXPECT_TRUE(cocoa::sound::StartPlayback(longSound, ends("last")));
    }
  }));
  ASSERT_TRUE(QTest::qWaitFor([&] { return ended == 3 && cocoa::sound::PlaybacksInProgress() == 0; }, 15000));
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        const std::lock_guard<std::mutex> hold(lock);
        return !happened.empty() && happened.back() == "returned";
      },
      3000))
      << "the freed memory was never given back";
  QTest::qWait(1500);
  cocoa::debug::SetSinkForTesting(nullptr);
  const std::vector<std::string> expected = {"ended short", "ended long", "ended last", "returned"};
  EXPECT_EQ(happened, expected) << "given back once, and only when nothing played";
}

}  // namespace
