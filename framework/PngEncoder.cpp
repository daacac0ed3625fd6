#include "PngEncoder.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace fw {
namespace {

constexpr int kMaxStrips = 8;
constexpr int kRowsPerStripAtLeast = 64;

void AppendBigEndian(QByteArray& out, std::uint32_t value) {
  const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
  out.append(bytes, 4);
}

void AppendChunk(QByteArray& out, const char type[4], const char* data, std::size_t size) {
  AppendBigEndian(out, std::uint32_t(size));
  const qsizetype typeAt = out.size();
  out.append(type, 4);
  out.append(data, qsizetype(size));
  const auto* crcFrom = reinterpret_cast<const Bytef*>(out.constData() + typeAt);
  AppendBigEndian(out, std::uint32_t(crc32_z(0, crcFrom, 4 + size)));
}

// One strip of rows, filtered ("Up": each byte less the byte above it) and deflated as a raw stream
// that ends on a byte boundary, so that the strips join into one zlib stream.
struct Strip {
  int firstRow = 0;
  int endRow = 0;
  bool last = false;
  std::vector<unsigned char> deflated;
  uLong adler = 1;
  std::size_t rawSize = 0;
  bool ok = false;
};

void PackRow(const QImage& picture, int y, bool alpha, unsigned char* out) {
  const auto* pixels = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
  const int width = picture.width();
  if (alpha) {
    for (int x = 0; x < width; ++x) {
      *out++ = uchar(qRed(pixels[x]));
      *out++ = uchar(qGreen(pixels[x]));
      *out++ = uchar(qBlue(pixels[x]));
      *out++ = uchar(qAlpha(pixels[x]));
    }
  } else {
    for (int x = 0; x < width; ++x) {
      *out++ = uchar(qRed(pixels[x]));
      *out++ = uchar(qGreen(pixels[x]));
      *out++ = uchar(qBlue(pixels[x]));
    }
  }
}

// The encoder runs beside the window's thread; on a busy machine the window comes first.
void YieldToTheWindow() {
  constexpr int kNicer = 5;
  const auto thread = id_t(::syscall(SYS_gettid));
  ::setpriority(PRIO_PROCESS, thread, std::min(19, ::getpriority(PRIO_PROCESS, thread) + kNicer));
}

void DeflateStrip(const QImage& picture, bool alpha, Strip& strip) {
  const std::size_t rowBytes = std::size_t(picture.width()) * (alpha ? 4 : 3);
  std::vector<unsigned char> above(rowBytes), row(rowBytes), filtered(rowBytes + 1);
  if (strip.firstRow > 0) PackRow(picture, strip.firstRow - 1, alpha, above.data());

  z_stream stream{};
  if (deflateInit2(&stream, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
  const std::size_t rows = std::size_t(strip.endRow - strip.firstRow);
  strip.rawSize = rows * (rowBytes + 1);
  strip.deflated.resize(deflateBound(&stream, uLong(strip.rawSize)) + 16);
  stream.next_out = strip.deflated.data();
  stream.avail_out = uInt(strip.deflated.size());

  int result = Z_OK;
  for (int y = strip.firstRow; y < strip.endRow && result == Z_OK; ++y) {
    PackRow(picture, y, alpha, row.data());
    filtered[0] = y == 0 ? 0 : 2;  // no row above the first one
    if (y == 0) {
      std::memcpy(filtered.data() + 1, row.data(), rowBytes);
    } else {
      for (std::size_t i = 0; i < rowBytes; ++i) filtered[i + 1] = uchar(row[i] - above[i]);
    }
    strip.adler = adler32_z(strip.adler, filtered.data(), filtered.size());
    stream.next_in = filtered.data();
    stream.avail_in = uInt(filtered.size());
    const bool end = y + 1 == strip.endRow;
    result = deflate(&stream, end ? (strip.last ? Z_FINISH : Z_SYNC_FLUSH) : Z_NO_FLUSH);
    if (result == Z_STREAM_END || (result == Z_OK && stream.avail_in == 0)) result = Z_OK;
    std::swap(above, row);
  }
  strip.ok = result == Z_OK && stream.avail_in == 0;
  strip.deflated.resize(strip.deflated.size() - stream.avail_out);
  deflateEnd(&stream);
}

}  // namespace

QByteArray EncodePng(const QImage& source) {
  if (source.isNull()) return {};
  const bool alpha = source.format() != QImage::Format_RGB32 && source.hasAlphaChannel();
  const QImage picture =
      source.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);  // a no-op when it is already
  const int height = picture.height();

  const int threads = int(std::clamp(std::thread::hardware_concurrency(), 1u, unsigned(kMaxStrips)));
  const int strips = std::clamp(height / kRowsPerStripAtLeast, 1, threads);
  std::vector<Strip> parts(static_cast<std::size_t>(strips));
  for (int s = 0; s < strips; ++s) {
    parts[std::size_t(s)].firstRow = int(std::int64_t(height) * s / strips);
    parts[std::size_t(s)].endRow = int(std::int64_t(height) * (s + 1) / strips);
    parts[std::size_t(s)].last = s + 1 == strips;
  }
  std::vector<std::thread> workers;
  for (int s = 1; s < strips; ++s)
    workers.emplace_back([&picture, alpha, &part = parts[std::size_t(s)]] {
      YieldToTheWindow();
      DeflateStrip(picture, alpha, part);
    });
  DeflateStrip(picture, alpha, parts[0]);
  for (auto& worker : workers) worker.join();
  if (!std::all_of(parts.begin(), parts.end(), [](const Strip& p) { return p.ok; })) return {};

  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  QByteArray header;
  AppendBigEndian(header, std::uint32_t(picture.width()));
  AppendBigEndian(header, std::uint32_t(height));
  header.append(char(8));                // bits per sample
  header.append(char(alpha ? 6 : 2));    // RGBA or RGB
  header.append(char(0)).append(char(0)).append(char(0));  // deflate, adaptive filters, no interlace
  AppendChunk(png, "IHDR", header.constData(), std::size_t(header.size()));

  const char zlibHeader[2] = {char(0x78), char(0x01)};
  AppendChunk(png, "IDAT", zlibHeader, 2);
  uLong adler = parts[0].adler;
  for (std::size_t s = 0; s < parts.size(); ++s) {
    const Strip& part = parts[s];
    if (s > 0) adler = adler32_combine(adler, part.adler, z_off_t(part.rawSize));
    AppendChunk(png, "IDAT", reinterpret_cast<const char*>(part.deflated.data()), part.deflated.size());
  }
  QByteArray trailer;
  AppendBigEndian(trailer, std::uint32_t(adler));
  AppendChunk(png, "IDAT", trailer.constData(), 4);
  AppendChunk(png, "IEND", nullptr, 0);
  return png;
}

}  // namespace fw
