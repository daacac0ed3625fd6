// The sound list's double-click to the first sample at the sound server, beside fresh processes of
// `paplay`, `gst-play-1.0` and `gst-launch-1.0 playbin` playing the same file, all into one PulseAudio null sink of
// this run's own; then the program's memory before and after 200 double-clicks.
//   sound_latency [runs] [file in the demo root's Sounds folder] [memory rounds]
// Run from the build tree: it plays the demo root's sounds (WB_DEMO_ROOT names another root).
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/Startup.h"
#include "cocoa/NSURL.h"
#include "cocoa/SoundPlayer.h"
#include "framework/Runtime.h"
#include "framework/Trace.h"
#include "main_window/MW.h"
#include "session/PulseAudioServer.h"
#include "session/SinkRecorder.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using wbtest::SinkRecorder;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Summary {
  std::vector<double> ms;
  void Print(const char* what) const {
    if (ms.empty()) {
      std::printf("%-46s no sample reached the sink\n", what);
      return;
    }
    auto sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    std::printf("%-46s median %6.1f ms  min %6.1f  max %6.1f  (%zu runs)\n", what, sorted[sorted.size() / 2],
                sorted.front(), sorted.back(), sorted.size());
  }
};

// A number field of /proc/self/status, such as "VmRSS:" (in KB) or "Threads:".
long StatusField(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + field.size());
  return -1;
}

long RssKb() { return StatusField("VmRSS:"); }

// Waits for silence at the sink, so that the next measurement starts from nothing playing.
void WaitForQuiet(SinkRecorder& recorder) {
  for (int i = 0; i < 100; ++i) {
    recorder.Reset();
    QTest::qWait(100);
    if (recorder.Peak() < SinkRecorder::kThreshold) return;
  }
}

// One fresh process playing the file; the time from its start to its first sample at the sink.
std::optional<double> FreshProcess(SinkRecorder& recorder, std::vector<std::string> arguments) {
  WaitForQuiet(recorder);
  recorder.Reset();
  std::vector<char*> argv;
  for (auto& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  const auto start = Clock::now();
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return std::nullopt;
  const bool heard = recorder.WaitForSound(10000);
  // A stand-alone player now and then never exits after its sound (seen with gst-launch-1.0 once
  // in some dozens of runs); it is ended after a while so that the run goes on.
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (waitpid(pid, nullptr, WNOHANG) == 0) {
    if (Clock::now() > deadline) {
      std::fprintf(stderr, "%s did not exit; ended\n", argv[0]);
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      break;
    }
    QTest::qWait(20);
  }
  if (!heard) return std::nullopt;
  return Ms(*recorder.FirstLoud() - start);
}

std::optional<double> DoubleClick(SinkRecorder& recorder) {
  WaitForQuiet(recorder);
  recorder.Reset();
  const auto start = Clock::now();
  MW().SoundListBox_DoubleClick(MW().SoundListBox());
  if (!recorder.WaitForSound(10000)) return std::nullopt;
  return Ms(*recorder.FirstLoud() - start);
}

int memoryRounds = 3;
int MemoryRounds() { return memoryRounds; }

void Measure(int runs, const std::string& soundName) {
  // The run's own sound server, started before the program's first sound; the program and the
  // players below all play into its null sink.
  QTemporaryDir serverFolder;
  wbtest::PulseAudioServer server;
  std::string failure;
  if (!server.Start(serverFolder.path().toStdString(), failure)) {
    std::fprintf(stderr, "%s\n", failure.c_str());
    fw::Quit(1);
    return;
  }
  SinkRecorder recorder;
  if (!recorder.Start(failure)) {
    std::fprintf(stderr, "%s\n", failure.c_str());
    fw::Quit(1);
    return;
  }
  fw::Listbox& list = MW().SoundListBox();
  for (std::int64_t r = 0; r < list.ListCount(); ++r)
    if (list.List(r).Bytes() == soundName) list.SetSelected(r, true);
  if (list.Text().Bytes() != soundName) {
    std::fprintf(stderr, "no row %s in the sound list\n", soundName.c_str());
    fw::Quit(1);
    return;
  }
  const std::string path = std::string(std::getenv("WENDLEBROOK_SYSTEM_ROOT")) + "/System/Library/Sounds/" + soundName;
  std::printf("sound: %s\n", path.c_str());

  Summary first, soon, later, paplay, gstPlay, gstLaunch;
  if (auto ms = DoubleClick(recorder)) first.ms.push_back(*ms);
  for (int i = 0; i < runs; ++i) {
    // Half a second after the last sound ended: its pipeline may still be being torn down.
    QTest::qWait(500);
    if (auto ms = DoubleClick(recorder)) soon.ms.push_back(*ms);
  }
  for (int i = 0; i < runs; ++i) {
    // Long after, taking turns with the stand-alone players.
    QTest::qWait(3000);
    if (auto ms = DoubleClick(recorder)) later.ms.push_back(*ms);
    if (auto ms = FreshProcess(recorder, {"paplay", path})) paplay.ms.push_back(*ms);
    if (auto ms = FreshProcess(recorder, {"gst-play-1.0", "-q", "--no-interactive", path})) gstPlay.ms.push_back(*ms);
    if (auto ms = FreshProcess(recorder, {"gst-launch-1.0", "-q", "playbin", "uri=" + cocoa::FileURIFromPath(path)}))
      gstLaunch.ms.push_back(*ms);
  }
  std::printf("double-click to the first sample at the sink:\n");
  first.Print("  first sound of the program");
  soon.Print("  0.5 s after the previous sound");
  later.Print("  3 s after");
  std::printf("a fresh process to the first sample at the sink:\n");
  paplay.Print("  paplay");
  gstPlay.Print("  gst-play-1.0");
  gstLaunch.Print("  gst-launch-1.0 playbin");

  // Memory: 200 double-clicks in quick succession, against before; several times, so that a one-time
  // growth (libraries' caches, the stacks of the pipelines' threads) shows apart from a leak.
  if (!QTest::qWaitFor([] { return cocoa::sound::PlaybacksInProgress() == 0; }, 10000))
    std::fprintf(stderr, "sounds still playing before the memory rounds\n");
  QTest::qWait(1000);
  malloc_trim(0);
  const long before = RssKb();
  const long threadsBefore = StatusField("Threads:");
  for (int round = 1; round <= MemoryRounds(); ++round) {
    const auto start = Clock::now();
    for (int i = 0; i < 200; ++i) {
      MW().SoundListBox_DoubleClick(list);
      QTest::qWait(20);
    }
    long peak = RssKb();
    (void)QTest::qWaitFor(  // what is left shows as "players left"
        [&] {
          peak = std::max(peak, RssKb());
          return cocoa::sound::PlaybacksInProgress() == 0;
        },
        120000);
    const double allFreed = Ms(Clock::now() - start);
    QTest::qWait(1000);
    const long after = RssKb();
    malloc_trim(0);
    const long trimmed = RssKb();
    std::printf("memory, round %d of 200 double-clicks 20 ms apart: before %ld KB, peak %ld KB; all ended and freed "
                "after %.0f ms: %ld KB (%+ld KB), after malloc_trim %ld KB (%+ld KB); players left %d; threads %ld (before %ld)\n",
                round, before, peak, allFreed, after, after - before, trimmed, trimmed - before,
                cocoa::sound::PlaybacksInProgress(), StatusField("Threads:"), threadsBefore);
  }
  fw::Quit(0);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  const std::string sound = argc > 2 ? argv[2] : "Ping.aiff";
  if (argc > 3) memoryRounds = std::max(1, std::atoi(argv[3]));
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const char* root = std::getenv("WB_DEMO_ROOT");
  setenv("WENDLEBROOK_SYSTEM_ROOT", root ? root : WB_DEMO_ROOT, 1);

  fw::trace::SetSink([&](const std::string& event) {
    if (event == "Window.Opened MW.MW") QTimer::singleShot(0, [&] { Measure(runs, sound); });
  });
  int programArgc = 1;
  return ProgramMain(programArgc, argv);
}
