// Start-up to the window shown: runs the whole program several times, each in a fresh process,
// and reports the time from entering main until the main window is on the screen.
//   startup_timing [runs]     (uses the platform QT_QPA_PLATFORM names; offscreen if none)
#include <QGuiApplication>
#include <QMainWindow>
#include <QTimer>
#include <QWindow>


#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "InFreshProcess.h"
#include "app/Startup.h"
#include "framework/Runtime.h"
#include "framework/Trace.h"
#include "main_window/MW.h"

namespace {

using Clock = std::chrono::steady_clock;

// One run in this process; answers microseconds until the window was exposed.
long RunOnce() {
  const auto start = Clock::now();
  long shown = -1;
  fw::trace::SetSink([&](const std::string& event) {
    if (event != "Window.Opened MW.MW") return;
    QWindow* window = MW().TopLevelWidget()->windowHandle();
    auto measure = [&, window] {
      shown = long(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count());
      fw::Quit(0);
    };
    if (window && window->isExposed())
      measure();
    else
      QTimer::singleShot(0, [window, measure] {
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [poll, window, measure] {
          if (window && window->isExposed()) {
            poll->stop();
            measure();
          }
        });
        poll->start(1);
      });
  });
  int argc = 1;
  char name[] = "wendlebrook";
  char* argv[] = {name, nullptr};
  ProgramMain(argc, argv);
  return shown;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  std::vector<long> times;
  for (int i = 0; i < runs; ++i) {
    if (const auto us = wbbench::InFreshProcess(RunOnce); us && *us >= 0) times.push_back(*us);
  }
  if (times.empty()) {
    std::fprintf(stderr, "no run reached the window\n");
    return 1;
  }
  std::sort(times.begin(), times.end());
  std::printf("start-up to the window shown, %zu runs: median %.1f ms, min %.1f ms, max %.1f ms\n", times.size(),
              times[times.size() / 2] / 1000.0, times.front() / 1000.0, times.back() / 1000.0);
  return 0;
}
