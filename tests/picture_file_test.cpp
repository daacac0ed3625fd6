// Opening picture files: whatever the disk holds comes back as a correct upright 32-bit picture or as
// no picture, quickly, without blocking or crashing.
#include "framework/PictureFile.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <future>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <jpeglib.h>

#include <QBuffer>
#include <QColorSpace>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace {

using namespace std::chrono_literals;

std::string ToStd(const QByteArray& bytes) { return bytes.toStdString(); }

QByteArray Encode(const QImage& image, const char* format, int quality = -1) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setQuality(quality);
  if (!writer.write(image)) ADD_FAILURE() << "cannot write the " << format << " fixture: " << writer.errorString().toStdString();
  return bytes;
}

// What Qt alone makes of the bytes, without our checks.
QImage QtAloneDecodes(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  return reader.read();
}

QImage::Format StoredFormat(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  return QImageReader(&buffer).imageFormat();
}

QRgb RawPixel(const QImage& image, int x, int y) { return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x]; }

::testing::AssertionResult PixelNear(const QImage& image, int x, int y, QRgb expected, int tolerance) {
  const QRgb got = RawPixel(image, x, y);
  const bool near = std::abs(qRed(got) - qRed(expected)) <= tolerance &&
                    std::abs(qGreen(got) - qGreen(expected)) <= tolerance &&
                    std::abs(qBlue(got) - qBlue(expected)) <= tolerance &&
                    std::abs(qAlpha(got) - qAlpha(expected)) <= tolerance;
  if (near) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") is argb " << std::hex << got << ", expected "
                                       << expected << " within " << std::dec << tolerance;
}

// Smooth shading with grain, like a photo: the entropy-coded data holds plenty of stuffed 0xFF bytes.
QImage PhotoLike(int width, int height, unsigned seed) {
  QImage image(width, height, QImage::Format_RGB32);
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> grain(-12, 12);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const int r = 40 + 160 * x / width + grain(random);
      const int g = 30 + 180 * y / height + grain(random);
      const int b = 120 + 60 * ((x / 37 + y / 23) % 2) + grain(random);
      line[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
    }
  }
  return image;
}

double MeanAbsDifference(const QImage& a, const QImage& b) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = RawPixel(a, x, y), q = RawPixel(b, x, y);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
  return sum / (3.0 * a.width() * a.height());
}

// libjpeg writes what Qt cannot: CMYK, restart markers, chosen progression.
struct JpegLayout {
  bool progressive = false;
  unsigned restartInterval = 0;  // in MCUs
};

QByteArray EncodeWithLibjpeg(const std::vector<uchar>& samples, int width, int height, int components, J_COLOR_SPACE space,
                             JpegLayout layout = {}) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long outSize = 0;
  jpeg_mem_dest(&info, &out, &outSize);
  info.image_width = JDIMENSION(width);
  info.image_height = JDIMENSION(height);
  info.input_components = components;
  info.in_color_space = space;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  if (layout.progressive) jpeg_simple_progression(&info);
  info.restart_interval = layout.restartInterval;
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    auto* row = const_cast<JSAMPLE*>(samples.data() + std::size_t(info.next_scanline) * std::size_t(width * components));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(outSize));
  jpeg_destroy_compress(&info);
  std::free(out);
  return bytes;
}

QByteArray RgbJpeg(const QImage& image, JpegLayout layout) {
  std::vector<uchar> samples;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = RawPixel(image, x, y);
      samples.insert(samples.end(), {uchar(qRed(p)), uchar(qGreen(p)), uchar(qBlue(p))});
    }
  return EncodeWithLibjpeg(samples, image.width(), image.height(), 3, JCS_RGB, layout);
}

// As Photoshop writes CMYK: inverted values (0 is full ink), with libjpeg's Adobe marker.
QByteArray CmykJpegRedLeftBlueRight(int width, int height) {
  std::vector<uchar> samples;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::array<uchar, 4> red{255, 0, 0, 255}, blue{0, 0, 255, 255};
      const auto& ink = x < width / 2 ? red : blue;
      samples.insert(samples.end(), ink.begin(), ink.end());
    }
  return EncodeWithLibjpeg(samples, width, height, 4, JCS_CMYK);
}

void PutMarker(QByteArray& bytes, uchar marker, const QByteArray& payload) {
  const int length = int(payload.size()) + 2;
  bytes.append(char(0xFF)).append(char(marker)).append(char(length >> 8)).append(char(length & 0xFF)).append(payload);
}

// A progressive grey JPEG of the given size whose scans hold no data: each scan still makes libjpeg
// walk every block of the picture.
QByteArray JpegWithEmptyScans(int width, int height, int scans) {
  QByteArray bytes("\xFF\xD8", 2);
  PutMarker(bytes, 0xDB, QByteArray(1, '\0') + QByteArray(64, '\1'));  // DQT: table 0, all ones
  PutMarker(bytes, 0xC2, QByteArray("\x08", 1) + char(height >> 8) + char(height & 0xFF) + char(width >> 8) +
                             char(width & 0xFF) + QByteArray("\x01\x01\x11\x00", 4));  // SOF2, one component
  // DHT: a DC and an AC table, each with one code of one bit for the symbol 0.
  const QByteArray oneCode = QByteArray("\x01", 1) + QByteArray(15, '\0') + QByteArray(1, '\0');
  PutMarker(bytes, 0xC4, QByteArray(1, '\x00') + oneCode + QByteArray(1, '\x10') + oneCode);
  for (int i = 0; i < scans; ++i) PutMarker(bytes, 0xDA, QByteArray("\x01\x01\x00\x00\x00\x00", 6));  // DC first scan
  bytes.append("\xFF\xD9", 2);
  return bytes;
}

quint32 Crc32(const QByteArray& bytes) {
  quint32 crc = 0xFFFFFFFFu;
  for (const char c : bytes) {
    crc ^= uchar(c);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

QByteArray BigEndian32(quint32 value) {
  return QByteArray(1, char(value >> 24)) + char((value >> 16) & 0xFF) + char((value >> 8) & 0xFF) + char(value & 0xFF);
}

void PutChunk(QByteArray& png, const char* type, const QByteArray& data) {
  const QByteArray typed = QByteArray(type) + data;
  png.append(BigEndian32(quint32(data.size()))).append(typed).append(BigEndian32(Crc32(typed)));
}

// A well-formed PNG header (RGBA, 8 bits) that claims the given size, with a token of image data.
QByteArray PngClaiming(quint32 width, quint32 height) {
  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  PutChunk(png, "IHDR", BigEndian32(width) + BigEndian32(height) + QByteArray("\x08\x06\x00\x00\x00", 5));
  PutChunk(png, "IDAT", QByteArray("\x78\x9c\x63\x00\x00\x00\x01\x00\x01", 9));
  PutChunk(png, "IEND", {});
  return png;
}

// A complete, valid black 8-bit grey PNG: a small file whose every row is really there.
QByteArray BlackGreyPng(quint32 side) {
  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  PutChunk(png, "IHDR", BigEndian32(side) + BigEndian32(side) + QByteArray("\x08\x00\x00\x00\x00", 5));
  const QByteArray rows(qsizetype(side) * (side + 1), '\0');  // each row: filter byte 0, then the pixels
  PutChunk(png, "IDAT", qCompress(rows, 1).mid(4));          // qCompress puts a length before the zlib stream
  PutChunk(png, "IEND", {});
  return png;
}

// An APP1 Exif segment holding only the orientation, put right after SOI.
QByteArray WithExifOrientation(const QByteArray& jpeg, int orientation) {
  QByteArray exif("Exif\0\0MM\0\x2A\0\0\0\x08", 14);
  exif.append("\0\x01", 2);                                              // one entry
  exif.append("\x01\x12\0\x03\0\0\0\x01", 8).append(char(0)).append(char(orientation)).append("\0\0", 2);
  exif.append("\0\0\0\0", 4);                                            // no next IFD
  QByteArray segment;
  PutMarker(segment, 0xE1, exif);
  return jpeg.left(2) + segment + jpeg.mid(2);
}

// Reads on a worker, so that a read which blocks fails the test instead of hanging it. A FIFO is
// released by opening and closing its writing end.
QImage ReadWithin(const std::string& path, std::chrono::milliseconds limit, bool* inTime) {
  auto future = std::async(std::launch::async, [path] { return fw::ReadPictureFile(path); });
  *inTime = future.wait_for(limit) == std::future_status::ready;
  if (!*inTime) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode)) {
      const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
    }
  }
  return future.get();
}

class PictureFileTest : public ::testing::Test {
 protected:
  // Qt loads its image plugins on first use; that must not count against the first case's time.
  static void SetUpTestSuite() {
    QImage tiny(8, 8, QImage::Format_RGB32);
    tiny.fill(Qt::white);
    QtAloneDecodes(Encode(tiny, "jpg"));
    QtAloneDecodes(Encode(tiny, "png"));
  }

  wbtest::TempDir dir_;
};

// ---- What is not a picture comes back as no picture, at once.

struct BadInput {
  const char* name;
  std::function<std::string(const wbtest::TempDir&)> make;  // lays the file, returns the path to open
};

void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

class PictureBadInputTest : public PictureFileTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(PictureBadInputTest, OpensAsNoPictureQuickly) {
  const std::string path = GetParam().make(dir_);
  bool inTime = false;
  const auto start = std::chrono::steady_clock::now();
  const QImage image = ReadWithin(path, 100ms, &inTime);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  EXPECT_TRUE(inTime) << "took " << took.count() << " ms";
  EXPECT_TRUE(image.isNull());
}

std::string RandomBytes(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = char(random() & 0xFF);
  return bytes;
}

const BadInput kBadInputs[] = {
    {"ZeroByteJpg", [](const wbtest::TempDir& d) { return d.Write("x.jpg", ""); }},
    {"TruncatedJpeg",
     [](const wbtest::TempDir& d) {
       const QByteArray jpeg = Encode(PhotoLike(256, 256, 1), "jpg", 90);
       return d.Write("x.jpg", ToStd(jpeg.left(jpeg.size() / 2)));
     }},
    {"RandomBytesNamedJpg", [](const wbtest::TempDir& d) { return d.Write("x.jpg", RandomBytes(4096, 7)); }},
    {"RandomBytesAfterJpegStart",
     [](const wbtest::TempDir& d) { return d.Write("x.jpg", std::string("\xFF\xD8\xFF", 3) + RandomBytes(4096, 8)); }},
    {"TextNamedPng", [](const wbtest::TempDir& d) { return d.Write("x.png", "These are my holiday notes, not a picture.\n"); }},
    {"PngHeaderClaims100000x100000",
     [](const wbtest::TempDir& d) { return d.Write("x.png", ToStd(PngClaiming(100000, 100000))); }},
    {"GreyPngOverTheLimitOnce32Bit",
     [](const wbtest::TempDir& d) {
       // 11600x11600 is 135 MB as grey, 538 MB as the 32-bit picture it would become.
       return d.Write("x.png", ToStd(BlackGreyPng(11600)));
     }},
    {"PngTooSmallToHoldTheRowsItClaims",
     [](const wbtest::TempDir& d) {
       // 11585x11585 RGBA is just within the limit; no 157 KB of deflated data can hold its 537 MB.
       QByteArray png = PngClaiming(11585, 11585);
       png.append(QByteArray(157 * 1024 - png.size(), '\0'));
       return d.Write("x.png", ToStd(png));
     }},
    {"SparseFileJustUnderTheLimitThatStartsLikeAPng",
     [](const wbtest::TempDir& d) {
       // A PNG header and then zeros: what decodes of it is known after a few bytes, so the rest is not read.
       QByteArray png("\x89PNG\r\n\x1a\n", 8);
       PutChunk(png, "IHDR", BigEndian32(4000) + BigEndian32(4000) + QByteArray("\x08\x02\x00\x00\x00", 5));
       const std::string path = d.Write("sparse.png", ToStd(png));
       if (::truncate(path.c_str(), (off_t(fw::kPictureAllocationLimitMB) - 1) * 1024 * 1024) != 0) ADD_FAILURE();
       return path;
     }},
    {"JpegWithThousandsOfScans",
     [](const wbtest::TempDir& d) { return d.Write("x.jpg", ToStd(JpegWithEmptyScans(4000, 4000, 5000))); }},
    {"FolderNamedJpg", [](const wbtest::TempDir& d) { return d.MakeFolder("y.jpg"); }},
    {"FifoNamedJpg",
     [](const wbtest::TempDir& d) {
       const std::string path = d / "z.jpg";
       if (::mkfifo(path.c_str(), 0600) != 0) ADD_FAILURE() << "mkfifo failed";
       return path;
     }},
    {"DeviceNamedJpg",
     [](const wbtest::TempDir& d) {
       const std::string path = d / "zero.jpg";
       if (::symlink("/dev/zero", path.c_str()) != 0) ADD_FAILURE() << "symlink failed";
       return path;
     }},
    {"FileLargerThanTheLimit",
     [](const wbtest::TempDir& d) {
       // A real picture followed by zeros, sparse so it costs no disk; reading it whole would cost more
       // memory than any picture may.
       QImage image(16, 16, QImage::Format_RGB32);
       image.fill(Qt::blue);
       const std::string path = d.Write("big.png", ToStd(Encode(image, "png")));
       if (::truncate(path.c_str(), (off_t(fw::kPictureAllocationLimitMB) + 1) * 1024 * 1024) != 0) ADD_FAILURE();
       return path;
     }},
    {"MissingFile", [](const wbtest::TempDir& d) { return d / "missing.png"; }},
    {"EmptyPath", [](const wbtest::TempDir&) { return std::string(); }},
    {"PathWithNulBeforeJunk",
     [](const wbtest::TempDir& d) {
       // The bytes up to the NUL name a real picture; the path as a whole names nothing.
       QImage image(4, 4, QImage::Format_RGB32);
       image.fill(Qt::red);
       return d.Write("a.png", ToStd(Encode(image, "png"))) + std::string("\0.junk", 6);
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, PictureBadInputTest, ::testing::ValuesIn(kBadInputs),
                         [](const auto& c) { return std::string(c.param.name); });

// ---- JPEG structure: our walk over the markers must accept every real layout, and refuse the same
// files cut short, which Qt alone would hand back as pictures with a grey bottom.

struct Layout {
  const char* name;
  JpegLayout layout;
};

void PrintTo(const Layout& c, std::ostream* os) { *os << c.name; }

class PictureJpegLayoutTest : public PictureFileTest, public ::testing::WithParamInterface<Layout> {
 protected:
  void SetUp() override {
    source_ = PhotoLike(320, 240, 3);
    jpeg_ = RgbJpeg(source_, GetParam().layout);
  }
  QImage source_;
  QByteArray jpeg_;
};

TEST_P(PictureJpegLayoutTest, OpensWithTheRightPixels) {
  const QImage image = fw::ReadPictureFile(dir_.Write("photo.jpg", ToStd(jpeg_)));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.format(), QImage::Format_RGB32);
  ASSERT_EQ(image.size(), source_.size());
  EXPECT_LT(MeanAbsDifference(image, source_), 6.0);
}

TEST_P(PictureJpegLayoutTest, CutShortOpensAsNoPicture) {
  struct Cut {
    const char* what;
    QByteArray bytes;
  };
  const Cut cuts[] = {
      {"cut in the middle", jpeg_.left(jpeg_.size() / 2)},
      {"cut in the last scan", jpeg_.left(jpeg_.size() - 40)},
      {"only the EOI missing", jpeg_.left(jpeg_.size() - 2)},
  };
  for (const Cut& cut : cuts) {
    SCOPED_TRACE(cut.what);
    ASSERT_FALSE(QtAloneDecodes(cut.bytes).isNull()) << "the cut file would not have fooled Qt";
    EXPECT_TRUE(fw::ReadPictureFile(dir_.Write("cut.jpg", ToStd(cut.bytes))).isNull());
  }
}

const Layout kLayouts[] = {
    {"Baseline", {}},
    {"Progressive", {.progressive = true}},
    {"RestartEveryMcu", {.restartInterval = 1}},
    {"ProgressiveWithRestarts", {.progressive = true, .restartInterval = 3}},
};

INSTANTIATE_TEST_SUITE_P(Layouts, PictureJpegLayoutTest, ::testing::ValuesIn(kLayouts),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(PictureFileTest, AJpegWithAFewEmptyScansStillOpens) {
  // The same header as the many-scan case: it is the number of scans that is refused, not the file.
  const QImage image = fw::ReadPictureFile(dir_.Write("few.jpg", ToStd(JpegWithEmptyScans(4000, 4000, 3))));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(4000, 4000));
  EXPECT_TRUE(PixelNear(image, 1234, 2345, qRgb(128, 128, 128), 0));
}

// ---- Every pixel format comes out as a correct 32-bit picture.

struct Sample {
  int x, y;
  QRgb argb;  // premultiplied when the result has alpha
  int tolerance;
};

struct FormatCase {
  const char* name;
  const char* fileName;
  std::function<QByteArray()> bytes;
  QImage::Format storedAs;  // what Qt decodes the file to; Format_Invalid when Qt has no name for it
  QImage::Format expected;
  std::vector<Sample> samples;
};

// A 64x32 picture, one colour (or palette index) on the left half, another on the right.
QImage Halves(QImage::Format format, auto left, auto right, const QList<QRgb>& colorTable = {}) {
  QImage image(64, 32, format);
  if (!colorTable.isEmpty()) image.setColorTable(colorTable);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) image.setPixel(x, y, x < 32 ? left : right);
  return image;
}

QImage Halves64(QImage::Format format, QRgba64 left, QRgba64 right) {
  QImage image(64, 32, format);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) image.setPixelColor(x, y, QColor::fromRgba64(x < 32 ? left : right));
  return image;
}

QRgba64 Exact16(int r, int g, int b, int a) {
  return QRgba64::fromRgba64(quint16(r * 257), quint16(g * 257), quint16(b * 257), quint16(a * 257));
}

QImage Palette(const QList<QRgb>& colors) { return Halves(QImage::Format_Indexed8, 0u, 1u, colors); }

QImage Grey(QImage::Format format) {
  QImage image(64, 32, format);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) image.setPixelColor(x, y, x < 32 ? QColor(40, 40, 40) : QColor(200, 200, 200));
  return image;
}

const std::vector<Sample> kGreyHalves = {{8, 16, qRgb(40, 40, 40), 0}, {56, 16, qRgb(200, 200, 200), 0}};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class PictureFormatTest : public PictureFileTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(PictureFormatTest, ComesOutAs32BitWithTheRightPixels) {
  const FormatCase& c = GetParam();
  const QByteArray bytes = c.bytes();
  if (c.storedAs != QImage::Format_Invalid) {
    ASSERT_EQ(StoredFormat(bytes), c.storedAs) << "the fixture is not what it claims";
  }
  const QImage image = fw::ReadPictureFile(dir_.Write(c.fileName, ToStd(bytes)));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.format(), c.expected);
  ASSERT_EQ(image.size(), QSize(64, 32));
  for (const Sample& s : c.samples) EXPECT_TRUE(PixelNear(image, s.x, s.y, s.argb, s.tolerance));
}

const FormatCase kFormats[] = {
    {"GreyJpeg", "grey.jpg", [] { return Encode(Grey(QImage::Format_Grayscale8), "jpg", 95); }, QImage::Format_Grayscale8,
     QImage::Format_RGB32, {{8, 16, qRgb(40, 40, 40), 3}, {56, 16, qRgb(200, 200, 200), 3}}},
    {"ColourJpeg", "colour.jpg", [] { return Encode(Halves(QImage::Format_RGB32, qRgb(200, 30, 40), qRgb(20, 180, 90)), "jpg", 95); },
     QImage::Format_RGB32, QImage::Format_RGB32, {{8, 16, qRgb(200, 30, 40), 8}, {56, 16, qRgb(20, 180, 90), 8}}},
    {"CmykJpeg", "cmyk.jpg", [] { return CmykJpegRedLeftBlueRight(64, 32); }, QImage::Format_Invalid, QImage::Format_RGB32,
     {{8, 16, qRgb(255, 0, 0), 8}, {56, 16, qRgb(0, 0, 255), 8}}},
    {"GreyPng", "grey.png", [] { return Encode(Grey(QImage::Format_Grayscale8), "png"); }, QImage::Format_Grayscale8,
     QImage::Format_RGB32, kGreyHalves},
    {"Grey16BitPng", "grey16.png", [] { return Encode(Grey(QImage::Format_Grayscale16), "png"); }, QImage::Format_Grayscale16,
     QImage::Format_RGB32, kGreyHalves},
    {"SixteenBitPng", "rgb16.png",
     [] { return Encode(Halves64(QImage::Format_RGBX64, Exact16(10, 20, 30, 255), Exact16(200, 150, 100, 255)), "png"); },
     QImage::Format_RGBX64, QImage::Format_RGB32, {{8, 16, qRgb(10, 20, 30), 0}, {56, 16, qRgb(200, 150, 100), 0}}},
    {"SixteenBitPngWithAlpha", "rgba16.png",
     [] { return Encode(Halves64(QImage::Format_RGBA64, Exact16(255, 0, 0, 128), Exact16(0, 255, 0, 255)), "png"); },
     QImage::Format_RGBA64, QImage::Format_ARGB32_Premultiplied,
     {{8, 16, qRgba(128, 0, 0, 128), 1}, {56, 16, qRgb(0, 255, 0), 0}}},
    {"PalettePng", "palette.png", [] { return Encode(Palette({qRgb(255, 0, 0), qRgb(12, 34, 56)}), "png"); },
     QImage::Format_Indexed8, QImage::Format_RGB32, {{8, 16, qRgb(255, 0, 0), 0}, {56, 16, qRgb(12, 34, 56), 0}}},
    {"PalettePngWithTranslucentEntry", "palette-alpha.png",
     [] { return Encode(Palette({qRgb(255, 0, 0), qRgba(0, 0, 255, 128)}), "png"); }, QImage::Format_Indexed8,
     QImage::Format_ARGB32_Premultiplied, {{8, 16, qRgb(255, 0, 0), 0}, {56, 16, qRgba(0, 0, 128, 128), 1}}},
    {"OneBitPng", "mono.png",
     [] { return Encode(Halves(QImage::Format_Mono, 0u, 1u, {qRgb(0, 0, 0), qRgb(255, 255, 255)}), "png"); },
     QImage::Format_Mono, QImage::Format_RGB32, {{8, 16, qRgb(0, 0, 0), 0}, {56, 16, qRgb(255, 255, 255), 0}}},
    {"PngWithAlpha", "alpha.png",
     [] { return Encode(Halves(QImage::Format_ARGB32, qRgba(255, 0, 0, 128), qRgba(0, 0, 0, 0)), "png"); },
     QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied, {{8, 16, qRgba(128, 0, 0, 128), 0}, {56, 16, 0u, 0}}},
    {"PngWithAlphaChannelAllOpaque", "opaque-alpha.png",
     [] { return Encode(Halves(QImage::Format_ARGB32, qRgba(255, 0, 0, 255), qRgba(1, 2, 3, 255)), "png"); },
     QImage::Format_ARGB32, QImage::Format_RGB32, {{8, 16, qRgb(255, 0, 0), 0}, {56, 16, qRgb(1, 2, 3), 0}}},
};

INSTANTIATE_TEST_SUITE_P(Formats, PictureFormatTest, ::testing::ValuesIn(kFormats),
                         [](const auto& c) { return std::string(c.param.name); });

// ---- Pictures open upright.

struct Orientation {
  int exif;
  QSize size;
  std::array<QRgb, 4> quadrants;  // top left, top right, bottom left, bottom right
};

void PrintTo(const Orientation& c, std::ostream* os) { *os << "orientation " << c.exif; }

class PictureOrientationTest : public PictureFileTest, public ::testing::WithParamInterface<Orientation> {};

TEST_P(PictureOrientationTest, ExifOrientationIsApplied) {
  const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), green = qRgb(0, 255, 0), yellow = qRgb(255, 255, 0);
  QImage stored(160, 80, QImage::Format_RGB32);
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 160; ++x) stored.setPixel(x, y, y < 40 ? (x < 80 ? red : blue) : (x < 80 ? green : yellow));
  const QByteArray jpeg = WithExifOrientation(Encode(stored, "jpg", 95), GetParam().exif);

  const QImage image = fw::ReadPictureFile(dir_.Write("camera.jpg", ToStd(jpeg)));
  ASSERT_FALSE(image.isNull());
  ASSERT_EQ(image.size(), GetParam().size);
  const int w = image.width(), h = image.height();
  const QPoint centres[4] = {{w / 4, h / 4}, {3 * w / 4, h / 4}, {w / 4, 3 * h / 4}, {3 * w / 4, 3 * h / 4}};
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(PixelNear(image, centres[i].x(), centres[i].y(), GetParam().quadrants[i], 12)) << i;
}

constexpr QRgb kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kGreen = 0xFF00FF00, kYellow = 0xFFFFFF00;

INSTANTIATE_TEST_SUITE_P(Exif, PictureOrientationTest,
                         ::testing::Values(Orientation{1, {160, 80}, {kRed, kBlue, kGreen, kYellow}},
                                           Orientation{3, {160, 80}, {kYellow, kGreen, kBlue, kRed}},
                                           Orientation{6, {80, 160}, {kGreen, kRed, kYellow, kBlue}},
                                           Orientation{8, {80, 160}, {kBlue, kYellow, kRed, kGreen}}),
                         [](const auto& c) { return "Orientation" + std::to_string(c.param.exif); });

// ---- Real wallpapers, real names.

TEST_F(PictureFileTest, ALargeRealWallpaperOpensAtFullSize) {
  // 6016x6016 is 145 MB decoded: over Qt's default limit, well within a real wallpaper's.
  constexpr int kSide = 6016;
  QImage wallpaper(kSide, kSide, QImage::Format_RGB32);
  for (int y = 0; y < kSide; ++y) {
    auto* line = reinterpret_cast<QRgb*>(wallpaper.scanLine(y));
    for (int x = 0; x < kSide; ++x) line[x] = qRgb(x & 0xFF, y & 0xFF, (x / 64 + y / 64) & 0xFF);
  }
  const std::string path = dir_.Write("Big Sur.png", ToStd(Encode(wallpaper, "png", 90)));
  wallpaper = {};

  const QImage image = fw::ReadPictureFile(path);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.format(), QImage::Format_RGB32);
  ASSERT_EQ(image.size(), QSize(kSide, kSide));
  for (const QPoint p : {QPoint(0, 0), QPoint(5000, 17), QPoint(1234, 5678), QPoint(kSide - 1, kSide - 1)})
    EXPECT_TRUE(PixelNear(image, p.x(), p.y(), qRgb(p.x() & 0xFF, p.y() & 0xFF, (p.x() / 64 + p.y() / 64) & 0xFF), 0));
}

TEST_F(PictureFileTest, LargePicturesOfOneSizeShowTheirOwnPixels) {
  // Large enough that a freed picture's memory is taken over by the next picture of its size.
  constexpr int kWidth = 2048, kHeight = 1152;
  const auto write = [&](const char* name, QRgb colour) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(colour);
    return dir_.Write(name, ToStd(Encode(image, "jpg", 95)));
  };
  const QRgb kHeldRed = qRgb(200, 30, 30), kGoneBlue = qRgb(30, 40, 210), kNextGreen = qRgb(20, 190, 60);
  const std::string red = write("red.jpg", kHeldRed), blue = write("blue.jpg", kGoneBlue), green = write("green.jpg", kNextGreen);
  const std::array corners{QPoint(0, 0), QPoint(kWidth - 1, 0), QPoint(kWidth / 2, kHeight / 2), QPoint(kWidth - 1, kHeight - 1)};

  const QImage held = fw::ReadPictureFile(red);
  ASSERT_EQ(held.size(), QSize(kWidth, kHeight));
  for (int round = 0; round < 2; ++round) {
    QImage gone = fw::ReadPictureFile(blue);
    ASSERT_EQ(gone.size(), QSize(kWidth, kHeight));
    for (const QPoint p : corners) EXPECT_TRUE(PixelNear(gone, p.x(), p.y(), kGoneBlue, 3)) << "round " << round;
    gone = {};
    const QImage next = fw::ReadPictureFile(green);
    ASSERT_EQ(next.size(), QSize(kWidth, kHeight));
    for (const QPoint p : corners) EXPECT_TRUE(PixelNear(next, p.x(), p.y(), kNextGreen, 3)) << "round " << round;
  }
  for (const QPoint p : corners) EXPECT_TRUE(PixelNear(held, p.x(), p.y(), kHeldRed, 3)) << "a picture still held keeps its own";
}

TEST_F(PictureFileTest, NamesThatAreNotUtf8OrAreLinksOpen) {
  QImage picture(48, 24, QImage::Format_RGB32);
  picture.fill(qRgb(10, 200, 30));
  const std::string target = dir_.Write("Gr\xfcn \xff.png", ToStd(Encode(picture, "png")));  // Latin-1 name
  const std::string link = dir_ / "link-to-gr\xfcn.png";
  ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);

  for (const std::string& path : {target, link}) {
    const QImage image = fw::ReadPictureFile(path);
    ASSERT_FALSE(image.isNull()) << path;
    EXPECT_EQ(image.size(), QSize(48, 24));
    EXPECT_TRUE(PixelNear(image, 20, 10, qRgb(10, 200, 30), 0));
  }
}

// ---- JPEGs decode to the very pixels Qt's own reader gives, upright, in every colour model and layout.

struct SameAsQtCase {
  const char* name;
  std::function<QByteArray()> bytes;
};

void PrintTo(const SameAsQtCase& c, std::ostream* os) { *os << c.name; }

class PictureSameAsQtTest : public PictureFileTest, public ::testing::WithParamInterface<SameAsQtCase> {};

TEST_P(PictureSameAsQtTest, JpegPixelsMatchQtsDecode) {
  const QByteArray bytes = GetParam().bytes();
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAutoTransform(true);
  const QImage qt = reader.read().convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(qt.isNull());

  const QImage image = fw::ReadPictureFile(dir_.Write("photo.jpg", ToStd(bytes)));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.format(), QImage::Format_RGB32);
  ASSERT_EQ(image.size(), qt.size());
  int worst = 0;
  for (int y = 0; y < qt.height(); ++y)
    for (int x = 0; x < qt.width(); ++x) {
      const QRgb a = RawPixel(image, x, y), b = RawPixel(qt, x, y);
      ASSERT_EQ(qAlpha(a), 255) << x << "," << y;
      worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
    }
  EXPECT_LE(worst, 1) << "the largest difference of a channel from Qt's decode";
}

QByteArray GreyJpeg(const QImage& source) {
  std::vector<uchar> samples;
  for (int y = 0; y < source.height(); ++y)
    for (int x = 0; x < source.width(); ++x) samples.push_back(uchar(qGray(RawPixel(source, x, y))));
  return EncodeWithLibjpeg(samples, source.width(), source.height(), 1, JCS_GRAYSCALE, {.progressive = true});
}

QByteArray CmykPhotoJpeg(const QImage& source) {
  std::vector<uchar> samples;
  for (int y = 0; y < source.height(); ++y)
    for (int x = 0; x < source.width(); ++x) {
      const QRgb p = RawPixel(source, x, y);
      samples.insert(samples.end(), {uchar(qRed(p)), uchar(qGreen(p)), uchar(qBlue(p)), uchar(255 - (x * 3) % 128)});
    }
  return EncodeWithLibjpeg(samples, source.width(), source.height(), 4, JCS_CMYK);
}

// Odd sizes, so that partial blocks and chroma subsampling at the edges count too.
const SameAsQtCase kSameAsQt[] = {
    {"Baseline", [] { return Encode(PhotoLike(203, 117, 4), "jpg", 85); }},
    {"Progressive", [] { return RgbJpeg(PhotoLike(203, 117, 5), {.progressive = true}); }},
    {"BaselineWithRestarts", [] { return RgbJpeg(PhotoLike(203, 117, 6), {.restartInterval = 2}); }},
    {"GreyProgressive", [] { return GreyJpeg(PhotoLike(203, 117, 7)); }},
    {"Cmyk", [] { return CmykPhotoJpeg(PhotoLike(203, 117, 8)); }},
    {"CmykTurnedByExif", [] { return WithExifOrientation(CmykPhotoJpeg(PhotoLike(203, 117, 9)), 6); }},
    {"GreyMirroredByExif", [] { return WithExifOrientation(GreyJpeg(PhotoLike(203, 117, 10)), 2); }},
    {"BaselineTurnedByExif5", [] { return WithExifOrientation(Encode(PhotoLike(203, 117, 11), "jpg", 85), 5); }},
    {"BaselineTurnedByExif7", [] { return WithExifOrientation(Encode(PhotoLike(203, 117, 12), "jpg", 85), 7); }},
    {"ProgressiveFlippedByExif4", [] { return WithExifOrientation(RgbJpeg(PhotoLike(203, 117, 13), {.progressive = true}), 4); }},
    {"BaselineTurnedByExif8", [] { return WithExifOrientation(Encode(PhotoLike(203, 117, 14), "jpg", 85), 8); }},
};

INSTANTIATE_TEST_SUITE_P(Jpegs, PictureSameAsQtTest, ::testing::ValuesIn(kSameAsQt),
                         [](const auto& c) { return std::string(c.param.name); });

// ---- Colour profiles: what is shown and copied is sRGB.

struct ProfileCase {
  const char* name;
  const char* fileName;
  const char* format;
  std::optional<QColorSpace::NamedColorSpace> tag;  // the space the file's pixels are in; none: untagged
  int height = 32;  // a tall picture is converted in bands of rows side by side
};

void PrintTo(const ProfileCase& c, std::ostream* os) { *os << c.name; }

class PictureProfileTest : public PictureFileTest, public ::testing::WithParamInterface<ProfileCase> {};

TEST_P(PictureProfileTest, PixelsComeOutInSrgb) {
  // A colour inside sRGB's gamut whose numbers differ clearly between sRGB and Display P3.
  const QColor srgb(200, 90, 40);
  const ProfileCase& c = GetParam();
  QColor stored = srgb;
  if (c.tag) stored = QColorSpace(QColorSpace::SRgb).transformationToColorSpace(QColorSpace(*c.tag)).map(srgb);
  ASSERT_TRUE(!c.tag || *c.tag == QColorSpace::SRgb || std::abs(stored.red() - srgb.red()) > 10)
      << "the fixture's colour must differ between the two spaces";

  QImage picture(64, c.height, QImage::Format_RGB32);
  picture.fill(stored);
  if (c.tag) picture.setColorSpace(QColorSpace(*c.tag));
  const QImage image = fw::ReadPictureFile(dir_.Write(c.fileName, ToStd(Encode(picture, c.format, 100))));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.format(), QImage::Format_RGB32);
  // An untagged picture is taken as sRGB already: its numbers are shown as they are.
  for (int y = 2; y < c.height; y += 61) EXPECT_TRUE(PixelNear(image, 20, y, c.tag ? srgb.rgb() : stored.rgb(), 3));
  EXPECT_TRUE(PixelNear(image, 20, c.height - 1, c.tag ? srgb.rgb() : stored.rgb(), 3));
}

const ProfileCase kProfiles[] = {
    {"DisplayP3Jpeg", "p3.jpg", "jpg", QColorSpace::DisplayP3},
    {"DisplayP3Png", "p3.png", "png", QColorSpace::DisplayP3},
    {"TallDisplayP3Jpeg", "p3-tall.jpg", "jpg", QColorSpace::DisplayP3, 1500},
    {"AdobeRgbJpeg", "adobe.jpg", "jpg", QColorSpace::AdobeRgb},
    {"SrgbTaggedJpeg", "srgb.jpg", "jpg", QColorSpace::SRgb},
    {"UntaggedJpeg", "plain.jpg", "jpg", std::nullopt},
    {"UntaggedPng", "plain.png", "png", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Profiles, PictureProfileTest, ::testing::ValuesIn(kProfiles),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
