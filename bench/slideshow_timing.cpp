// How long a slideshow step holds the window's thread, in the running program (offscreen):
//   slideshow_timing            one step onto a 5120x2880 JPEG and onto a 6016x6016 PNG, against
//                               Qt's plain decode of the same file (medians of several runs)
//   slideshow_timing --hung N   N seconds of slideshow, a step every 6 s, with an Xfconf on a
//                               private session bus that never answers: the longest stall of the
//                               event loop, and the longest step
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Startup.h"
#include "framework/FolderItem.h"
#include "framework/Random.h"
#include "framework/Runtime.h"
#include "main_window/MW.h"
#include "session/PeerService.h"
#include "session/PrivateSessionBus.h"
#include "PhotoLike.h"

namespace {

std::string& Folder() {
  static std::string folder;
  return folder;
}

std::string Pictures() { return Folder() + "/root/Library/Desktop Pictures"; }

void Write(const std::string& name, int width, int height, const char* format, int quality, int seed) {
  QImageWriter writer(QString::fromStdString(Pictures() + "/" + name), format);
  writer.setQuality(quality);
  if (!writer.write(PhotoLike(width, height, 8, unsigned(seed), 120 + seed * 20))) std::abort();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double Milliseconds(const QElapsedTimer& clock) { return double(clock.nsecsElapsed()) / 1e6; }

// One kind of picture: two files of it, so that every step draws the one not selected.
void StepsOnto(const char* label, const char* extension, int width, int height, const char* format, int quality) {
  std::filesystem::remove_all(Pictures());
  std::filesystem::create_directories(Pictures());
  const std::string first = std::string("first.") + extension, second = std::string("second.") + extension;
  Write(first, width, height, format, quality, 1);
  Write(second, width, height, format, quality, 2);
  MW().SetPictureListBox();
  std::vector<double> decode, preview, step;
  for (int run = 0; run < 7; ++run) {
    const std::string next = MW().PictureListBox().Text().Bytes() == first ? second : first;
    QElapsedTimer clock;
    clock.start();
    QImageReader reader(QString::fromStdString(Pictures() + "/" + next));
    reader.setAllocationLimit(0);
    const QImage image = reader.read();
    decode.push_back(Milliseconds(clock));
    if (image.isNull()) std::abort();
    // The preview alone, as a double-click makes it, of the picture the step is not about to show.
    clock.restart();
    const fw::PicturePtr picture = fw::FolderItem(Pictures() + "/" + (next == first ? second : first)).OpenAsPicture();
    if (!picture) std::abort();
    MW().PictureCanvas().SetBackdrop(MW().SetPicture(picture));
    preview.push_back(Milliseconds(clock));
    clock.restart();
    MW().ScreenTimer_Action(MW().ScreenTimer());
    step.push_back(Milliseconds(clock));
    if (MW().PictureListBox().Text().Bytes() != next) std::abort();
  }
  std::printf("%-15s decode alone %6.1f ms  preview %6.1f ms  step %6.1f ms  step/decode %.2fx  "
              "step beyond the preview %+.1f ms\n",
              label, Median(decode), Median(preview), Median(step), Median(step) / Median(decode),
              Median(step) - Median(preview));
}

int HungDesktop(int seconds) {
  wbtest::PrivateSessionBus bus;
  wbtest::PeerService desktop;
  std::string failure;
  if (!bus.Start(Folder() + "/bus", failure) ||
      !desktop.Start(WB_SILENT_PEER, {"--name", "org.xfce.Xfconf"}, "org.xfce.Xfconf", failure)) {
    std::fprintf(stderr, "%s\n", failure.c_str());
    return 1;
  }
  for (int i = 0; i < 3; ++i) Write("picture " + std::to_string(i) + ".jpg", 1920, 1080, "jpeg", 90, i);
  _EarlyStartup();
  fw::_RunFrameworkInitialization(&_LateStartup);

  double longestStall = 0, longestStep = 0;
  int steps = 0;
  QElapsedTimer sinceTick;
  sinceTick.start();
  QTimer ticker;
  ticker.setTimerType(Qt::PreciseTimer);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    longestStall = std::max(longestStall, Milliseconds(sinceTick) - 2.0);
    sinceTick.restart();
  });
  ticker.start(2);
  // The slideshow's own period, each step timed; the start-up before it is not the slideshow's.
  QTimer slideshow;
  slideshow.setTimerType(Qt::PreciseTimer);
  QObject::connect(&slideshow, &QTimer::timeout, [&] {
    QElapsedTimer clock;
    clock.start();
    MW().ScreenTimer_Action(MW().ScreenTimer());
    longestStep = std::max(longestStep, Milliseconds(clock));
    ++steps;
  });
  QTimer::singleShot(1000, [&] {
    longestStall = 0;
    slideshow.start(6000);
  });
  QTimer::singleShot(seconds * 1000 + 1500, [] { QCoreApplication::quit(); });
  QCoreApplication::exec();
  std::printf("%d s of slideshow with a desktop that never answers: %d steps, longest step %.1f ms, "
              "longest event-loop stall %.1f ms\n", seconds, steps, longestStep, longestStall);
  fw::_RuntimeFinalize();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  char pattern[] = "/tmp/wendlebrook-bench-XXXXXX";
  Folder() = mkdtemp(pattern);
  std::filesystem::create_directories(Pictures());
  std::filesystem::create_directories(Folder() + "/bus");
  setenv("WENDLEBROOK_SYSTEM_ROOT", (Folder() + "/root").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (Folder() + "/config").c_str(), 1);
  const bool hung = argc > 2 && std::string(argv[1]) == "--hung";
  setenv("XDG_CURRENT_DESKTOP", hung ? "XFCE" : "", 1);
  QApplication application(argc, argv);
  fw::SetRndSeed(1);
  int status = 0;
  if (hung) {
    status = HungDesktop(std::atoi(argv[2]));
  } else {
    _EarlyStartup();
    fw::_RunFrameworkInitialization(&_LateStartup);
    StepsOnto("5120x2880 JPEG", "jpg", 5120, 2880, "jpeg", 90);
    StepsOnto("6016x6016 PNG", "png", 6016, 6016, "png", 50);
    fw::_RuntimeFinalize();
  }
  std::filesystem::remove_all(Folder());
  return status;
}
