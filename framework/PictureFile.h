#pragma once
// Opening a picture file from whatever a user's disk holds: broken, truncated or hostile files, folders
// and FIFOs with picture names, names that are not UTF-8. Anything that is not a picture that decodes
// opens as no picture (a null QImage), never as an exception, a hang or a huge allocation.
#include <string>

#include <QImage>

namespace fw {

// The largest decoded picture we accept, in megabytes. Real wallpapers need more than Qt's default of
// 128 MB (a 6016x6016 PNG is 145 MB decoded, its 16-bit form 290 MB); a header that claims more than
// this is refused before anything is allocated. Files larger than this are not read either.
inline constexpr int kPictureAllocationLimitMB = 512;

// A progressive JPEG needs about ten scans; each scan makes the decoder walk the whole picture again,
// so a file with thousands of them takes seconds to decode. More scans than this are refused.
inline constexpr int kMaxJpegScans = 100;

// Reads the picture at the native path (bytes, not necessarily UTF-8). Only a regular file is opened,
// non-blocking. The result is upright (EXIF orientation applied) and 32-bit: Format_RGB32 when every
// pixel is opaque, Format_ARGB32_Premultiplied otherwise; null when the file is no picture we decode.
QImage ReadPictureFile(const std::string& pathBytes) noexcept;

// The size a PNG file's header gives, read without decoding anything; invalid when the file is not a
// regular file that starts as a PNG of a size ReadPictureFile would decode.
QSize PngFileSize(const std::string& pathBytes) noexcept;

}  // namespace fw
