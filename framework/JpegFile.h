#pragma once
// The JPEG road of ReadPictureFile: decodes from an open file descriptor as it reads, in pieces, straight
// into the final 32-bit picture, upright, so that the file is never held whole and no 24-bit copy of the
// picture exists beside the result.
#include <QByteArray>
#include <QImage>

namespace fw {

// The decoded picture (Format_RGB32) and its embedded ICC profile (empty when there is none), or a null
// image when the file is not a JPEG that decodes completely: cut short, a header we refuse, or more than
// maxScans scans. Reads the descriptor from its current position.
struct JpegPicture {
  QImage image;
  QByteArray iccProfile;
};
JpegPicture ReadJpeg(int fd, int maxScans, qint64 maxPictureBytes);

}  // namespace fw
