#pragma once
// Pixel memory for a freshly decoded picture. A wallpaper's buffer is tens of megabytes touched once
// from start to end; taking its pages one fault at a time costs a third of the decode, so large
// buffers have all their pages made in one call before the decoder writes them.
#include <QImage>

namespace fw {

// A 32-bit image of the given size whose pixels are uninitialised, or a null image when the memory
// cannot be had. The memory is freed with the last copy of the image (a large one shortly after).
QImage NewPictureBuffer(int width, int height, QImage::Format format);

}  // namespace fw
