#include "JpegFile.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <unistd.h>

#include <jpeglib.h>

#include "PictureBuffer.h"

namespace fw {
namespace {

// Follows the file's markers as libjpeg will meet them, a piece at a time, ahead of the decoder. It
// refuses a file with more scans than any encoder writes before the decoder walks the picture again for
// each of them (thousands take seconds).
class MarkerWalk {
 public:
  explicit MarkerWalk(int maxScans) : maxScans_(maxScans) {}

  // False once the bytes so far cannot be a JPEG we accept.
  bool Feed(const uchar* data, std::size_t size) {
    std::size_t pos = 0;
    while (pos < size && !failed_) {
      switch (state_) {
        case State::kSeekMarker: {  // libjpeg skips stray bytes before a marker
          const void* ff = std::memchr(data + pos, 0xFF, size - pos);
          if (!ff) return true;
          pos = std::size_t(static_cast<const uchar*>(ff) - data) + 1;
          state_ = State::kMarkerCode;
          break;
        }
        case State::kMarkerCode:
          Marker(data[pos++]);
          break;
        case State::kLengthHigh:
          remaining_ = std::size_t(data[pos++]) << 8;
          state_ = State::kLengthLow;
          break;
        case State::kLengthLow:
          remaining_ |= data[pos++];
          if (remaining_ < 2) {
            failed_ = true;
            break;
          }
          remaining_ -= 2;
          state_ = State::kSegment;
          if (remaining_ == 0) SegmentDone();
          break;
        case State::kSegment: {
          const std::size_t take = std::min(remaining_, size - pos);
          pos += take;
          remaining_ -= take;
          if (remaining_ == 0) SegmentDone();
          break;
        }
        case State::kEntropy: {
          const void* ff = std::memchr(data + pos, 0xFF, size - pos);
          if (!ff) return true;
          pos = std::size_t(static_cast<const uchar*>(ff) - data) + 1;
          state_ = State::kEntropyMarker;
          break;
        }
        case State::kEntropyMarker: {
          // In entropy-coded data 0xFF00 is a stuffed byte and a restart marker does not end the scan.
          const uchar code = data[pos++];
          if (code == 0xFF) break;
          if (code == 0x00 || (code >= 0xD0 && code <= 0xD7)) {
            state_ = State::kEntropy;
            break;
          }
          Marker(code);
          break;
        }
        case State::kEnd:
          return true;
      }
    }
    return !failed_;
  }

 private:
  enum class State { kSeekMarker, kMarkerCode, kLengthHigh, kLengthLow, kSegment, kEntropy, kEntropyMarker, kEnd };

  void Marker(uchar code) {
    if (code == 0xFF) return;  // fill bytes
    marker_ = code;
    if (code == 0xD9) {
      state_ = State::kEnd;
    } else if (code == 0x00 || code == 0x01 || code == 0xD8 || (code >= 0xD0 && code <= 0xD7)) {
      state_ = State::kSeekMarker;  // a marker without a segment
    } else {
      state_ = State::kLengthHigh;
    }
  }

  void SegmentDone() {
    if (marker_ != 0xDA) {
      state_ = State::kSeekMarker;
      return;
    }
    if (++scans_ > maxScans_) failed_ = true;
    state_ = State::kEntropy;
  }

  const int maxScans_;
  State state_ = State::kSeekMarker;
  uchar marker_ = 0;
  std::size_t remaining_ = 0;
  int scans_ = 0;
  bool failed_ = false;
};

constexpr std::size_t kReadPiece = 64 * 1024;

// Everything the decode touches lives here, made before the error return point is set, so that a
// decoding error (a long jump back) leaves nothing half-built on the stack.
struct Decode {
  Decode(int file, int maxScans) : fd(file), walk(maxScans) {}

  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  jpeg_source_mgr source{};
  std::jmp_buf failed{};
  int fd;
  MarkerWalk walk;
  uchar piece[kReadPiece];
  std::vector<uchar> row;  // one decoded row, when it cannot go straight into the picture
  QImage image;
};

Decode* Of(j_decompress_ptr info) { return reinterpret_cast<Decode*>(info->client_data); }

[[noreturn]] void Fail(j_common_ptr info) { std::longjmp(reinterpret_cast<Decode*>(info->client_data)->failed, 1); }

void Quiet(j_common_ptr, int) {}

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

// The next piece of the file. Where libjpeg would pad a file that ends early with a made-up end
// marker and hand back a picture with a grey bottom, we refuse it.
boolean FillInput(j_decompress_ptr info) {
  Decode* d = Of(info);
  ssize_t n;
  do {
    n = ::read(d->fd, d->piece, sizeof d->piece);
  } while (n < 0 && errno == EINTR);
  if (n <= 0 || !d->walk.Feed(d->piece, std::size_t(n))) Fail(reinterpret_cast<j_common_ptr>(info));
  d->source.next_input_byte = d->piece;
  d->source.bytes_in_buffer = std::size_t(n);
  return TRUE;
}

void SkipInput(j_decompress_ptr info, long count) {
  if (count <= 0) return;
  Decode* d = Of(info);
  while (std::size_t(count) > d->source.bytes_in_buffer) {
    count -= long(d->source.bytes_in_buffer);
    FillInput(info);
  }
  d->source.next_input_byte += count;
  d->source.bytes_in_buffer -= std::size_t(count);
}

// The EXIF orientation (1 to 8) from a saved APP1 segment, 1 when there is none or it cannot be read.
int ExifOrientation(const jpeg_saved_marker_ptr markers) {
  for (jpeg_saved_marker_ptr m = markers; m; m = m->next) {
    if (m->marker != JPEG_APP0 + 1 || m->data_length < 14 || std::memcmp(m->data, "Exif\0\0", 6) != 0) continue;
    const uchar* tiff = m->data + 6;
    const std::size_t size = m->data_length - 6;
    const bool big = tiff[0] == 'M' && tiff[1] == 'M';
    if (!big && !(tiff[0] == 'I' && tiff[1] == 'I')) return 1;
    auto u16 = [&](std::size_t at) -> unsigned {
      return big ? (unsigned(tiff[at]) << 8) | tiff[at + 1] : (unsigned(tiff[at + 1]) << 8) | tiff[at];
    };
    auto u32 = [&](std::size_t at) -> std::size_t {
      return big ? (std::size_t(u16(at)) << 16) | u16(at + 2) : (std::size_t(u16(at + 2)) << 16) | u16(at);
    };
    const std::size_t ifd = u32(4);
    if (ifd > size || size - ifd < 2) return 1;
    const unsigned entries = u16(ifd);
    for (unsigned i = 0; i < entries; ++i) {
      const std::size_t entry = ifd + 2 + std::size_t(i) * 12;
      if (entry + 12 > size) return 1;
      if (u16(entry) != 0x0112) continue;
      const unsigned value = u16(entry + 8);
      return value >= 1 && value <= 8 ? int(value) : 1;
    }
    return 1;
  }
  return 1;
}

// Where the decoded pixel (x, y) of a width by height picture lands in the upright picture.
struct Placement {
  int orientation, width, height;
  std::pair<int, int> operator()(int x, int y) const {
    switch (orientation) {
      case 2: return {width - 1 - x, y};
      case 3: return {width - 1 - x, height - 1 - y};
      case 4: return {x, height - 1 - y};
      case 5: return {y, x};
      case 6: return {height - 1 - y, x};
      case 7: return {height - 1 - y, width - 1 - x};
      case 8: return {y, width - 1 - x};
      default: return {x, y};
    }
  }
};

// Adobe's CMYK JPEGs store inverted inks; the product with K gives the colour the way Qt's reader does.
QRgb FromInvertedCmyk(const uchar* p) {
  const int k = p[3];
  return qRgb(k * p[0] / 255, k * p[1] / 255, k * p[2] / 255);
}

bool Run(Decode* d, qint64 maxPictureBytes, QByteArray* iccProfile) {
  jpeg_decompress_struct* info = &d->info;
  if (setjmp(d->failed)) return false;

  jpeg_create_decompress(info);
  info->src = &d->source;
  jpeg_save_markers(info, JPEG_APP0 + 1, 0xFFFF);  // EXIF: the orientation
  jpeg_save_markers(info, JPEG_APP0 + 2, 0xFFFF);  // the ICC profile
  jpeg_read_header(info, TRUE);
  if (info->image_width == 0 || info->image_height == 0) return false;
  if (qint64(info->image_width) * info->image_height * 4 > maxPictureBytes) return false;

  JOCTET* icc = nullptr;
  unsigned int iccLength = 0;
  if (jpeg_read_icc_profile(info, &icc, &iccLength) && icc) {
    *iccProfile = QByteArray(reinterpret_cast<const char*>(icc), qsizetype(iccLength));
    std::free(icc);
  }
  const int orientation = ExifOrientation(info->marker_list);

  const bool cmyk = info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK;
  info->out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;  // BGRA in memory is RGB32's 0xFFRRGGBB
  jpeg_start_decompress(info);

  const int width = int(info->output_width), height = int(info->output_height);
  const bool swapped = orientation >= 5;
  d->image = NewPictureBuffer(swapped ? height : width, swapped ? width : height, QImage::Format_RGB32);
  if (d->image.isNull()) return false;

  const bool straight = orientation == 1 && !cmyk;
  if (straight) {
    while (info->output_scanline < info->output_height) {
      JSAMPROW rows[4];
      const int count = std::min(4, height - int(info->output_scanline));
      for (int k = 0; k < count; ++k) rows[k] = d->image.scanLine(int(info->output_scanline) + k);
      jpeg_read_scanlines(info, rows, JDIMENSION(count));
    }
  } else {
    d->row.resize(std::size_t(width) * 4);
    const Placement place{orientation, width, height};
    uchar* const bits = d->image.bits();
    const qsizetype stride = d->image.bytesPerLine();
    while (info->output_scanline < info->output_height) {
      const int y = int(info->output_scanline);
      JSAMPROW row = d->row.data();
      jpeg_read_scanlines(info, &row, 1);
      for (int x = 0; x < width; ++x) {
        const uchar* p = row + std::size_t(x) * 4;
        const QRgb pixel = cmyk ? FromInvertedCmyk(p) : qRgb(p[2], p[1], p[0]);
        const auto [ux, uy] = place(x, y);
        reinterpret_cast<QRgb*>(bits + uy * stride)[ux] = pixel;
      }
    }
  }
  jpeg_finish_decompress(info);
  return true;
}

}  // namespace

JpegPicture ReadJpeg(int fd, int maxScans, qint64 maxPictureBytes) {
  auto d = std::make_unique<Decode>(fd, maxScans);
  d->info.err = jpeg_std_error(&d->errors);
  d->errors.error_exit = Fail;
  d->errors.emit_message = Quiet;
  d->info.client_data = d.get();
  d->source.init_source = InitSource;
  d->source.fill_input_buffer = FillInput;
  d->source.skip_input_data = SkipInput;
  d->source.resync_to_restart = jpeg_resync_to_restart;
  d->source.term_source = TermSource;

  JpegPicture result;
  const bool decoded = Run(d.get(), maxPictureBytes, &result.iccProfile);
  jpeg_destroy_decompress(&d->info);  // also after a failure in the middle, or before anything was made
  if (decoded) result.image = std::move(d->image);
  else result.iccProfile.clear();
  return result;
}

}  // namespace fw
