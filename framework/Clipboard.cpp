#include "Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "Trace.h"

namespace fw {

Clipboard::Clipboard() = default;

Clipboard::~Clipboard() {
  if (!closed_) Close();
}

void Clipboard::SetPicture(PicturePtr picture) { picture_ = std::move(picture); }

void Clipboard::AddRawData(const std::string& data, const String& macType) {
  raw_.emplace_back(MimeTypeFor(macType), data);
}

std::string Clipboard::MimeTypeFor(const String& macType) {
  if (macType == "TIFF") return "image/tiff";
  if (macType == "PNGf") return "image/png";
  if (macType == "TEXT" || macType == "utf8") return "text/plain";
  return "application/x-mac-type-" + macType.Bytes();
}

void Clipboard::Close() {
  if (closed_) return;
  closed_ = true;
  if (!picture_ && raw_.empty()) return;
  auto* mime = new QMimeData;
  if (picture_) mime->setImageData(picture_->Image());
  for (const auto& [type, data] : raw_) mime->setData(QString::fromStdString(type), QByteArray::fromStdString(data));
  trace::Note("Clipboard.Set");
  QGuiApplication::clipboard()->setMimeData(mime);
}

}  // namespace fw
