#pragma once
// The program against a fixture system root, with a PulseAudio server of the test's own whose null
// sink is recorded, so that what a double-click plays is heard where the user would hear it. What
// the program notes on the "sound" debug channel is collected instead of printed.
#include <QMainWindow>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ProgramFixture.h"
#include "cocoa/DebugChannel.h"
#include "cocoa/SoundPlayer.h"
#include "main_window/MW.h"
#include "session/PulseAudioServer.h"
#include "session/SinkRecorder.h"

class SoundProgramTest : public ProgramTest {
 protected:
  // One sound server per test process, started before the program's first sound.
  static void SetUpTestSuite() {
    serverFolder_ = new wbtest::TempDir;
    serverFailure_ = new std::string;
    // GStreamer's plugin registry is kept with the build, so that each process need not scan again.
    setenv("GST_REGISTRY", WB_BINARY_DIR "/tests/gstreamer-registry.bin", 1);
    server_ = new wbtest::PulseAudioServer;
    if (!server_->Start(serverFolder_->Path(), *serverFailure_)) serverFailure_->insert(0, "no sound server: ");
  }
  static void TearDownTestSuite() {
    delete server_;
    delete serverFolder_;
    delete serverFailure_;
    server_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(serverFailure_->empty()) << *serverFailure_;
    cocoa::debug::SetSinkForTesting([this](std::string_view channel, std::string_view message) {
      if (channel == "sound") soundNotes.emplace_back(message);
    });
  }
  void TearDown() override {
    // Every sound ends before the program does, and its pipeline is torn down and freed.
    EXPECT_TRUE(WaitFor([] { return cocoa::sound::PlaybacksInProgress() == 0; }, 15000))
        << cocoa::sound::PlaybacksInProgress() << " sounds still playing";
    cocoa::debug::SetSinkForTesting(nullptr);
  }

  // Runs events, deferred deletes included (a finished sound's timer goes by one), until
  // `done` answers true or the time is up.
  static bool WaitFor(const std::function<bool()>& done, int milliseconds) {
    return QTest::qWaitFor(done, milliseconds);
  }

  void StartRecorder() {
    std::string failure;
    recorder_ = std::make_unique<wbtest::SinkRecorder>();
    ASSERT_TRUE(recorder_->Start(failure)) << failure;
  }
  wbtest::SinkRecorder& Recorder() { return *recorder_; }

  // Start-up, with the window active so that the focus can move.
  void StartActive() {
    StartProgram();
    QMainWindow* top = MW().TopLevelWidget();
    top->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
  }

  std::string Sound(const std::string& name, const std::string& bytes) {
    return Root().Write("System/Library/Sounds/" + name, bytes);
  }
  fw::Listbox& List() { return MW().SoundListBox(); }
  // Selects the row of that text; false when no row has it.
  bool Select(const std::string& text) {
    for (std::int64_t r = 0; r < List().ListCount(); ++r)
      if (List().List(r).Bytes() == text) {
        List().SetSelected(r, true);
        return true;
      }
    return false;
  }
  // The notes on the "sound" channel that contain `part`.
  int NotesWith(const std::string& part) const {
    int count = 0;
    for (const auto& note : soundNotes) count += note.find(part) != std::string::npos ? 1 : 0;
    return count;
  }

  std::vector<std::string> soundNotes;

  std::unique_ptr<wbtest::SinkRecorder> recorder_;
  static inline wbtest::TempDir* serverFolder_ = nullptr;
  static inline wbtest::PulseAudioServer* server_ = nullptr;
  static inline std::string* serverFailure_ = nullptr;
};
