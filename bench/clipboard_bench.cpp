// The PNG that Edit > Copy offers pasting programs: our encoder against Qt's writer at its default
// level, over a 5K picture with a photo's noise.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>

#include "framework/PngEncoder.h"

namespace {

const QImage& Photo() {
  static const QImage image = [] {
    QImage made(5120, 2880, QImage::Format_RGB32);
    QRandomGenerator noise(7);
    for (int y = 0; y < made.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(made.scanLine(y));
      for (int x = 0; x < made.width(); ++x) {
        const int n = int(noise.bounded(8));
        row[x] = qRgb((x / 20 + n) & 255, (y / 11 + n) & 255, ((x + y) / 40) & 255);
      }
    }
    return made;
  }();
  return image;
}

// The worst case for deflate: every pixel random.
const QImage& Noise() {
  static const QImage image = [] {
    QImage made(5120, 2880, QImage::Format_RGB32);
    QRandomGenerator noise(11);
    for (int y = 0; y < made.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(made.scanLine(y));
      for (int x = 0; x < made.width(); ++x) row[x] = 0xFF000000u | (noise.generate() & 0xFFFFFFu);
    }
    return made;
  }();
  return image;
}

void BM_ClipboardPng(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(fw::EncodePng(Photo()));
}

void BM_ClipboardPngOfNoise(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(fw::EncodePng(Noise()));
}

void BM_QtPngWriter(benchmark::State& state) {
  for (auto _ : state) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(Photo());
    benchmark::DoNotOptimize(bytes);
  }
}

}  // namespace

BENCHMARK(BM_ClipboardPng)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_ClipboardPngOfNoise)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_QtPngWriter)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_MAIN();
