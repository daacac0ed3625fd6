// The preview path on large pictures: Qt's plain decode (the baseline) against ReadPictureFile, and
// ReadPictureFile followed by the smooth scale to the preview's size. Fixtures are made at start into a
// temporary folder. At the end the ratios to the baseline are printed.
//
//   picture_bench [--benchmark_filter=...] [--benchmark_min_time=...]
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <benchmark/benchmark.h>

#include "framework/PictureFile.h"

namespace {

// Smooth shading with fine grain, as in a photo; the grain makes it costly to compress and decode.
QImage PhotoLike(int width, int height, int grainAmount) {
  QImage image(width, height, QImage::Format_RGB32);
  std::minstd_rand random(42);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const int grain = int(random() % unsigned(2 * grainAmount + 1)) - grainAmount;
      const int r = 30 + 180 * x / width + grain;
      const int g = 50 + 150 * y / height + grain;
      const int b = 90 + 80 * (((x >> 7) + (y >> 7)) & 1) + grain / 2;
      line[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
    }
  }
  return image;
}

// A progressive grey JPEG of 4000x4000 whose thousands of scans hold no data.
QByteArray ManyScanJpeg(int scans) {
  auto marker = [](QByteArray& bytes, char code, const QByteArray& payload) {
    const int length = int(payload.size()) + 2;
    bytes.append('\xFF').append(code).append(char(length >> 8)).append(char(length & 0xFF)).append(payload);
  };
  QByteArray bytes("\xFF\xD8", 2);
  marker(bytes, '\xDB', QByteArray(1, '\0') + QByteArray(64, '\1'));
  marker(bytes, '\xC2', QByteArray("\x08\x0F\xA0\x0F\xA0\x01\x01\x11\x00", 9));
  const QByteArray oneCode = QByteArray("\x01", 1) + QByteArray(16, '\0');
  marker(bytes, '\xC4', QByteArray(1, '\x00') + oneCode + QByteArray(1, '\x10') + oneCode);
  for (int i = 0; i < scans; ++i) marker(bytes, '\xDA', QByteArray("\x01\x01\x00\x00\x00\x00", 6));
  bytes.append("\xFF\xD9", 2);
  return bytes;
}

void Write(const std::string& path, const QByteArray& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file || std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), file) != std::size_t(bytes.size())) std::abort();
  std::fclose(file);
}

void Save(const QImage& image, const std::string& path, const char* format, int quality) {
  QImageWriter writer(QString::fromStdString(path), format);
  writer.setQuality(quality);
  if (!writer.write(image)) {
    std::cerr << "cannot write " << path << ": " << writer.errorString().toStdString() << "\n";
    std::exit(1);
  }
}

QImage PlainDecode(const std::string& path) {
  QImageReader reader(QString::fromStdString(path));
  reader.setAllocationLimit(0);  // Qt's default would refuse the large PNG
  return reader.read();
}

void Check(const QImage& image, benchmark::State& state) {
  if (image.isNull()) state.SkipWithError("the picture did not open");
  benchmark::DoNotOptimize(image.constBits());
}

void BM_QImageReader(benchmark::State& state, std::string path) {
  for (auto _ : state) Check(PlainDecode(path), state);
}

void BM_ReadPictureFile(benchmark::State& state, std::string path) {
  for (auto _ : state) Check(fw::ReadPictureFile(path), state);
}

void BM_ReadPictureFileAndScale(benchmark::State& state, std::string path) {
  for (auto _ : state) {
    const QImage picture = fw::ReadPictureFile(path);
    Check(picture.scaled(690, 400, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), state);
  }
}

// What a pipeline without care costs: a conversion to plain ARGB32 and a scale from it.
void BM_NaiveDecodeConvertScale(benchmark::State& state, std::string path) {
  for (auto _ : state) {
    const QImage picture = PlainDecode(path).convertToFormat(QImage::Format_ARGB32);
    Check(picture.scaled(690, 400, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), state);
  }
}

// The scale alone, from each 32-bit format: why ReadPictureFile hands out premultiplied pixels.
void BM_ScaleFrom(benchmark::State& state, std::string path, QImage::Format format) {
  const QImage picture = PlainDecode(path).convertToFormat(format);
  for (auto _ : state) Check(picture.scaled(690, 400, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), state);
}

void BM_QImageReaderOnManyScans(benchmark::State& state, std::string path) {
  for (auto _ : state) benchmark::DoNotOptimize(PlainDecode(path).constBits());
}

void BM_ReadPictureFileOnManyScans(benchmark::State& state, std::string path) {
  for (auto _ : state) {
    if (!fw::ReadPictureFile(path).isNull()) state.SkipWithError("the many-scan JPEG was not refused");
  }
}

// Prints as usual, and keeps each benchmark's time for the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // With repetitions, the median stands for the benchmark.
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const std::string name = run.run_name.str();
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        times_[name] = run.GetAdjustedRealTime();
        medians_.insert(name);
      } else if (run.run_type == Run::RT_Iteration && !medians_.count(name)) {
        times_[name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatios() const {
    // Names read "<what>/<fixture>/<options>"; the baseline on each fixture is the plain decode.
    std::map<std::string, std::map<std::string, double>> byFixture;
    for (const auto& [name, time] : times_) {
      const auto first = name.find('/');
      const auto second = name.find('/', first + 1);
      byFixture[name.substr(first + 1, second - first - 1)][name.substr(0, first)] = time;
    }
    std::cout << "\nRatio to the plain decode on the same picture:\n";
    for (const auto& [fixture, kinds] : byFixture) {
      const auto base = std::find_if(kinds.begin(), kinds.end(), [](const auto& k) { return k.first.starts_with("QImageReader"); });
      if (base == kinds.end()) continue;
      for (const auto& [kind, time] : kinds)
        if (kind != base->first)
          std::cout << "  " << fixture << "  " << kind << ": " << time / base->second << "x  (" << time << " ms vs "
                    << base->second << " ms)\n";
    }
  }

 private:
  std::map<std::string, double> times_;
  std::set<std::string> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);

  std::string pattern = (std::filesystem::temp_directory_path() / "wendlebrook-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  const std::filesystem::path folder = pattern;
  const std::string jpeg = (folder / "photo.jpg").string();
  const std::string png = (folder / "wallpaper.png").string();
  const std::string manyScans = (folder / "many-scans.jpg").string();
  std::cerr << "Making fixtures in " << folder.string() << " ...\n";
  Save(PhotoLike(5120, 2880, 10), jpeg, "jpg", 90);
  Save(PhotoLike(6016, 6016, 3), png, "png", -1);
  Write(manyScans, ManyScanJpeg(5000));
  std::cerr << "  photo.jpg " << std::filesystem::file_size(jpeg) / 1024 << " KiB, wallpaper.png "
            << std::filesystem::file_size(png) / 1024 << " KiB\n";

  const auto add = [](const char* name, auto function, const char* fixture, const std::string& path, double minTime) {
    benchmark::RegisterBenchmark((std::string(name) + "/" + fixture).c_str(), function, path)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(minTime);
  };
  for (const auto& [fixture, path, minTime] : {std::tuple{"jpeg_5120x2880", jpeg, 2.0}, std::tuple{"png_6016x6016", png, 6.0}}) {
    add("QImageReader", BM_QImageReader, fixture, path, minTime);
    add("ReadPictureFile", BM_ReadPictureFile, fixture, path, minTime);
    add("ReadPictureFileAndScale", BM_ReadPictureFileAndScale, fixture, path, minTime);
    add("NaiveDecodeConvertScale", BM_NaiveDecodeConvertScale, fixture, path, minTime);
  }
  for (const auto& [name, format] : {std::pair{"ScaleFromRGB32", QImage::Format_RGB32},
                                     std::pair{"ScaleFromARGB32Premultiplied", QImage::Format_ARGB32_Premultiplied},
                                     std::pair{"ScaleFromARGB32", QImage::Format_ARGB32}})
    benchmark::RegisterBenchmark((std::string(name) + "/jpeg_5120x2880").c_str(), BM_ScaleFrom, jpeg, format)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(1.0);
  benchmark::RegisterBenchmark("QImageReaderOnManyScans/jpeg_5000_scans", BM_QImageReaderOnManyScans, manyScans)
      ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
  add("ReadPictureFileOnManyScans", BM_ReadPictureFileOnManyScans, "jpeg_5000_scans", manyScans, 0.5);

  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  std::filesystem::remove_all(folder);
  return 0;
}
