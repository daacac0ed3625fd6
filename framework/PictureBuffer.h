#pragma once
// Pixel memory for a freshly decoded picture. A wallpaper's buffer is tens of megabytes touched once
// from start to end; in 4 KB pages its first touch costs more than a third of the decode. Large
// buffers are therefore mapped on huge-page boundaries and the kernel is asked for huge pages.
#include <QImage>

namespace fw {

// A 32-bit image of the given size whose pixels are uninitialised, or a null image when the memory
// cannot be had. The memory is freed with the last copy of the image.
QImage NewPictureBuffer(int width, int height, QImage::Format format);

}  // namespace fw
