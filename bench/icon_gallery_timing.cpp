// One change of the icon popup (theme look-up and drawing), timed in fresh processes:
//   cold   the first change of the process: the theme's index read, its folders listed, the icon decoded
//   new    the first change to a name not drawn before, with the theme already read
//   warm   a change to a name drawn before
//   icon_gallery_timing [runs]     (QT_QPA_PLATFORM offscreen unless set)
#include <QApplication>


#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "InFreshProcess.h"
#include "app/Startup.h"
#include "framework/MsgBox.h"
#include "framework/Runtime.h"
#include "main_window/MW.h"

namespace {

using Clock = std::chrono::steady_clock;
using Times = std::array<double, 3>;  // cold, new, warm, in microseconds

double TimeChange(std::int64_t row) {
  const auto start = Clock::now();
  MW().IcomnPopupMenu().SetListIndex(row);
  return double(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count()) / 1000.0;
}

Times RunOnce(const std::string& dataDirs) {
  int argc = 1;
  char name[] = "icon_gallery_timing";
  char* argv[] = {name, nullptr};
  QApplication application(argc, argv);
  fw::SetMessageSinkForTesting([](const fw::String&) {});
  // The window opens with no icon theme in sight, so that the first change below is the
  // process's first look at the real theme.
  setenv("XDG_DATA_DIRS", "/nonexistent", 1);
  fw::_RuntimeSetExceptionHelper(&fw::_CallFunctionWithExceptionHandling);
  _EarlyStartup();
  fw::_RunFrameworkInitialization(&_LateStartup);
  setenv("XDG_DATA_DIRS", dataDirs.c_str(), 1);

  Times times{};
  times[0] = TimeChange(7);   // NSFolder
  times[1] = TimeChange(22);  // NSTrashEmpty
  std::vector<double> warm;
  for (int i = 0; i < 50; ++i) warm.push_back(TimeChange(i % 2 ? 7 : 22));
  std::sort(warm.begin(), warm.end());
  times[2] = warm[warm.size() / 2];
  fw::_RuntimeFinalize();
  return times;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const char* dataDirs = std::getenv("XDG_DATA_DIRS");
  const std::string themes = dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share";
  std::array<std::vector<double>, 3> all;
  for (int i = 0; i < runs; ++i) {
    if (const auto times = wbbench::InFreshProcess([&] { return RunOnce(themes); }))
      for (std::size_t k = 0; k < 3; ++k) all[k].push_back((*times)[k]);
  }
  if (all[0].empty()) {
    std::fprintf(stderr, "no run finished\n");
    return 1;
  }
  const char* labels[] = {"cold (first change of the process)", "new name, theme already read", "warm"};
  for (std::size_t k = 0; k < 3; ++k) {
    auto& v = all[k];
    std::sort(v.begin(), v.end());
    std::printf("IcomnPopupMenu_Change %-36s median %8.3f ms  (min %.3f, max %.3f, %zu runs)\n", labels[k],
                v[v.size() / 2] / 1000.0, v.front() / 1000.0, v.back() / 1000.0, v.size());
  }
  return 0;
}
