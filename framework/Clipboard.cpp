#include "Clipboard.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPointer>
#include <QThreadPool>

#include <atomic>

#include "PngEncoder.h"
#include "Trace.h"

namespace fw {
namespace {

constexpr char kPng[] = "image/png";
constexpr char kQtImage[] = "application/x-qt-image";

// The PNG of a copied picture, encoded on a worker thread. Once `ready` is set the bytes never change.
struct PngOfPicture {
  std::atomic<bool> ready{false};
  QByteArray bytes;
};

// What Edit > Copy puts on the system clipboard for a picture. A pasting program is served on the
// window's thread, so nothing is converted when it asks: the PNG (the one image format offered, the
// one pasting programs take first) is prepared off the thread and offered once it is there. Other
// programs of ours in this process get the picture itself. The picture is deliberately not offered as
// Qt's generic image, which makes the toolkit offer and convert every image format it can write.
class PictureMimeData final : public QMimeData {
 public:
  PictureMimeData(QImage picture, std::shared_ptr<PngOfPicture> png) : picture_(std::move(picture)), png_(std::move(png)) {}

  const std::shared_ptr<PngOfPicture>& Png() const { return png_; }
  const QImage& Picture() const { return picture_; }

  QStringList formats() const override {
    QStringList offered;
    if (png_->ready.load(std::memory_order_acquire) && !png_->bytes.isEmpty()) offered << kPng;
    offered << QMimeData::formats();
    return offered;
  }
  bool hasFormat(const QString& type) const override { return formats().contains(type); }

 protected:
  QVariant retrieveData(const QString& type, QMetaType kind) const override {
    if (type == QLatin1String(kQtImage)) return picture_;
    if (type == QLatin1String(kPng)) {
      if (png_->ready.load(std::memory_order_acquire)) return png_->bytes;
      return QByteArray();
    }
    return QMimeData::retrieveData(type, kind);
  }

 private:
  QImage picture_;
  std::shared_ptr<PngOfPicture> png_;
};

void CopyRawItems(const QMimeData& from, QMimeData& to) {
  for (const QString& type : from.QMimeData::formats()) to.setData(type, from.data(type));
}

// When the PNG is there, the clipboard is claimed again with the same contents, so that programs
// watching it (clipboard managers) look again and find the PNG. Not when another program has taken
// the clipboard meanwhile: its contents are the user's newer choice.
void AnnounceWhenReady(QPointer<QMimeData> offered) {
  if (!offered) return;
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard->mimeData() != offered.data()) return;
  const auto& first = static_cast<const PictureMimeData&>(*offered);
  auto* again = new PictureMimeData(first.Picture(), first.Png());
  CopyRawItems(first, *again);
  trace::Note("Clipboard.PngReady");
  clipboard->setMimeData(again);
}

}  // namespace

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

  QMimeData* mime = nullptr;
  if (picture_) {
    const QImage picture = picture_->Image();
    auto png = std::make_shared<PngOfPicture>();
    auto* offered = new PictureMimeData(picture, png);
    QPointer<QMimeData> watch(offered);
    QThreadPool::globalInstance()->start([picture, png, watch] {
      png->bytes = EncodePng(picture);
      png->ready.store(true, std::memory_order_release);
      if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [watch] { AnnounceWhenReady(watch); }, Qt::QueuedConnection);
    });
    mime = offered;
  } else {
    mime = new QMimeData;
  }
  for (const auto& [type, data] : raw_) mime->setData(QString::fromStdString(type), QByteArray::fromStdString(data));
  trace::Note("Clipboard.Set");
  QGuiApplication::clipboard()->setMimeData(mime);
}

}  // namespace fw
