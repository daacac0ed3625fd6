#pragma once
// A PNG encoder for the clipboard, where a pasting program waits for the bytes. Qt's writer takes
// seconds over a 5K photo (it compresses at its default level on one thread); this one deflates strips
// of the picture on several threads at zlib's fastest level, which is still lossless.
#include <QByteArray>
#include <QImage>

namespace fw {

// The picture as PNG: 8-bit RGB when it is opaque (Format_RGB32), else 8-bit RGBA of its
// unpremultiplied pixels. Empty for a null picture.
QByteArray EncodePng(const QImage& picture);

}  // namespace fw
