// The sound list's double-click to the first sample at the sound server, beside fresh processes of
// `paplay`, `gst-play-1.0` and `gst-launch-1.0 playbin` playing the same file, all into one PulseAudio null sink of
// this run's own; then the program's memory after rounds of 200 double-clicks, against before any
// sound, after one sound (GStreamer, its plug-ins and the sound server's client are loaded once,
// by the first sound) and before the rounds, split into what backs it.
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
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/Startup.h"
#include "cocoa/NSURL.h"
#include "cocoa/SoundPlayer.h"
#include "framework/ProcessMemory.h"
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

// The resident memory split by what backs it, and the heap as malloc sees it.
struct MemorySnapshot {
  long rss = 0, anon = 0, file = 0, shmem = 0;
  long heapInUse = 0, heapFree = 0, heapMapped = 0;
  int arenas = 0;
  static MemorySnapshot Take() {
    MemorySnapshot m;
    m.rss = RssKb();
    m.anon = StatusField("RssAnon:");
    m.file = StatusField("RssFile:");
    m.shmem = StatusField("RssShmem:");
    const struct mallinfo2 info = mallinfo2();
    m.heapInUse = long(info.uordblks / 1024);
    m.heapFree = long(info.fordblks / 1024);
    m.heapMapped = long(info.hblkhd / 1024);
    char* text = nullptr;
    std::size_t size = 0;
    if (FILE* out = open_memstream(&text, &size)) {
      malloc_info(0, out);
      std::fclose(out);
      for (const char* at = text; (at = std::strstr(at, "<heap nr=")); ++at) ++m.arenas;
      std::free(text);
    }
    return m;
  }
  void Print(const char* what, const MemorySnapshot& base) const {
    std::printf("  %-28s rss %ld KB (%+ld): anon %+ld, file %+ld, shmem %+ld; heap in use %+ld, free %+ld, mapped %+ld KB; arenas %d\n",
                what, rss, rss - base.rss, anon - base.anon, file - base.file, shmem - base.shmem,
                heapInUse - base.heapInUse, heapFree - base.heapFree, heapMapped - base.heapMapped, arenas);
  }
};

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
  QTest::qWait(1000);
  const MemorySnapshot noSound = MemorySnapshot::Take();
  if (auto ms = DoubleClick(recorder)) first.ms.push_back(*ms);
  if (!QTest::qWaitFor([] { return cocoa::sound::PlaybacksInProgress() == 0; }, 10000))
    std::fprintf(stderr, "the first sound is still playing\n");
  QTest::qWait(2000);
  const MemorySnapshot warm = MemorySnapshot::Take();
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

  // Memory: 200 double-clicks in quick succession, several times, so that a one-time growth shows
  // apart from a leak. Each figure is taken 2 s after the last sound was torn down, as a user would
  // find it: the bench itself frees nothing.
  if (!QTest::qWaitFor([] { return cocoa::sound::PlaybacksInProgress() == 0; }, 10000))
    std::fprintf(stderr, "sounds still playing before the memory rounds\n");
  QTest::qWait(2000);
  const MemorySnapshot before = MemorySnapshot::Take();
  const long threadsBefore = StatusField("Threads:");
  std::printf("memory (KB): resident, then its anonymous, file-backed and shared parts, and malloc's heap:\n");
  noSound.Print("before any sound", noSound);
  warm.Print("after one sound", noSound);
  before.Print("before the rounds", noSound);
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
    QTest::qWait(2000);
    const MemorySnapshot after = MemorySnapshot::Take();
    std::printf("round %d of 200 double-clicks 20 ms apart: peak %ld KB, all ended and freed after %.0f ms; players left %d; threads %ld (before %ld)\n",
                round, peak, allFreed, cocoa::sound::PlaybacksInProgress(), StatusField("Threads:"), threadsBefore);
    after.Print("vs before any sound", noSound);
    after.Print("vs after one sound", warm);
    after.Print("vs before the rounds", before);
  }
  fw::Quit(0);
}

}  // namespace

int main(int argc, char** argv) {
  // As the program's own main does first.
  fw::_RuntimeSetUpProcessMemory();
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
