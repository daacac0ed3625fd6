// The main window's hot paths, in the running program (offscreen): the preview of a large picture
// (open the file, then SetPicture's two copies) against Qt's plain decode of the same file, and the
// rebuild of the picture list over 10,000 and 100,000 folder entries.
#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Startup.h"
#include "framework/FolderItem.h"
#include "framework/Runtime.h"
#include "main_window/MW.h"
#include "PhotoLike.h"

namespace {

std::string& Folder() {
  static std::string folder;
  return folder;
}


std::string Fixture(const char* name, int width, int height, const char* format, int quality) {
  const std::string path = Folder() + "/" + name;
  if (!std::filesystem::exists(path)) {
    QImageWriter writer(QString::fromStdString(path), format);
    writer.setQuality(quality);
    if (!writer.write(PhotoLike(width, height))) std::abort();
  }
  return path;
}

void Decode(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    QImageReader reader(QString::fromStdString(path));
    reader.setAllocationLimit(0);
    QImage image = reader.read();
    benchmark::DoNotOptimize(image.constBits());
  }
}

void Preview(benchmark::State& state, const std::string& path) {
  fw::FolderItem file(path);
  for (auto _ : state) {
    const fw::PicturePtr picture = file.OpenAsPicture();
    if (!picture) state.SkipWithError("the picture did not open");
    MW().PictureCanvas().SetBackdrop(MW().SetPicture(picture));
    benchmark::DoNotOptimize(MW().selectPicture.get());
  }
}

// SetPicture alone, from a decoded picture: the two copies and the preview's stretch onto the
// screen's pixels (QT_SCALE_FACTOR=2 shows the HiDPI cost).
void Stretch(benchmark::State& state, const std::string& path) {
  const fw::PicturePtr picture = fw::FolderItem(path).OpenAsPicture();
  if (!picture) state.SkipWithError("the picture did not open");
  for (auto _ : state) {
    MW().PictureCanvas().SetBackdrop(MW().SetPicture(picture));
    benchmark::DoNotOptimize(MW().selectPicture.get());
  }
}

void Rebuild(benchmark::State& state) {
  const int entries = int(state.range(0));
  const std::string pictures = Folder() + "/root/Library/Desktop Pictures";
  std::filesystem::remove_all(pictures);
  std::filesystem::create_directories(pictures);
  for (int i = 0; i < entries; ++i) {
    const char* extension = i % 3 == 0 ? ".jpg" : i % 3 == 1 ? ".png" : ".txt";
    std::ofstream(pictures + "/picture " + std::to_string(i) + extension);
  }
  for (auto _ : state) MW().SetPictureListBox();
  state.counters["rows"] = double(MW().PictureListBox().ListCount());
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  char pattern[] = "/tmp/wendlebrook-bench-XXXXXX";
  Folder() = mkdtemp(pattern);
  std::filesystem::create_directories(Folder() + "/root/Library/Desktop Pictures");
  setenv("WENDLEBROOK_SYSTEM_ROOT", (Folder() + "/root").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (Folder() + "/config").c_str(), 1);
  setenv("XDG_CURRENT_DESKTOP", "", 1);
  QApplication application(argc, argv);
  _EarlyStartup();
  fw::_RunFrameworkInitialization(&_LateStartup);

  std::fprintf(stderr, "making the pictures...\n");
  const std::string jpeg = Fixture("5k.jpg", 5120, 2880, "jpeg", 90);
  const std::string png = Fixture("6016.png", 6016, 6016, "png", 50);
  benchmark::RegisterBenchmark("Decode/5120x2880.jpg", Decode, jpeg)->Unit(benchmark::kMillisecond)->MinTime(2);
  benchmark::RegisterBenchmark("Preview/5120x2880.jpg", Preview, jpeg)->Unit(benchmark::kMillisecond)->MinTime(2);
  benchmark::RegisterBenchmark("SetPicture/5120x2880.jpg", Stretch, jpeg)->Unit(benchmark::kMillisecond)->MinTime(2);
  benchmark::RegisterBenchmark("Decode/6016x6016.png", Decode, png)->Unit(benchmark::kMillisecond)->MinTime(4);
  benchmark::RegisterBenchmark("Preview/6016x6016.png", Preview, png)->Unit(benchmark::kMillisecond)->MinTime(4);
  benchmark::RegisterBenchmark("Rebuild", Rebuild)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fw::_RuntimeFinalize();
  std::filesystem::remove_all(Folder());
  return 0;
}
