// Edit > Copy as another program on the display sees it: an X client asks the clipboard for every
// format it offers while a timer in the window keeps ticking. The window may never stall, and the
// PNG pasted holds exactly the picture's pixels.
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QTimer>

#include "ProgramFixture.h"
#include "main_window/MW.h"

namespace {

// A 5K photo's worth of pixels that do not compress to nothing: gradients with noise.
QImage PhotoLike(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  QRandomGenerator noise(7);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const int n = int(noise.bounded(8));
      row[x] = qRgb((x / 20 + n) & 255, (y / 11 + n) & 255, ((x + y) / 40) & 255);
    }
  }
  return image;
}

class ClipboardClientTest : public ProgramTest {
 protected:
  // Runs xclip on the clipboard while the event loop goes on; its output, or nothing on failure.
  std::optional<QByteArray> Paste(const QString& target) {
    QProcess xclip;
    xclip.start("xclip", {"-selection", "clipboard", "-t", target, "-o"});
    if (!xclip.waitForStarted(5000)) {
      ADD_FAILURE() << "xclip cannot be started";
      return std::nullopt;
    }
    const bool ended = SpinUntil([&] { return xclip.state() == QProcess::NotRunning; }, 20000);
    if (!ended) {
      xclip.kill();
      xclip.waitForFinished();
      ADD_FAILURE() << "asking for " << target.toStdString() << " never ended";
      return std::nullopt;
    }
    if (xclip.exitStatus() != QProcess::NormalExit || xclip.exitCode() != 0) return std::nullopt;
    return xclip.readAllStandardOutput();
  }
};

}  // namespace

TEST_F(ClipboardClientTest, EveryOfferedFormatIsServedWithoutStallingTheWindow) {
  StartProgram();
  const QImage photo = PhotoLike(5120, 2880);
  MW().SetPicture(std::make_shared<fw::Picture>(photo));
  MW().selectCanVas = "PictureListBox";

  QElapsedTimer sinceTick;
  qint64 longestGap = 0;
  QTimer ticker;
  ticker.setInterval(10);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    longestGap = std::max(longestGap, sinceTick.restart());
  });
  sinceTick.start();
  ticker.start();

  QElapsedTimer sinceCopy;
  sinceCopy.start();
  EXPECT_TRUE(MW()._EditCopy_Action());

  QStringList targets;
  while (sinceCopy.elapsed() < 20000) {
    const auto answer = Paste("TARGETS");
    targets = answer ? QString::fromLatin1(*answer).split('\n', Qt::SkipEmptyParts) : QStringList();
    if (targets.contains("image/png")) break;
    Spin(20);
  }
  const qint64 offeredAfter = sinceCopy.elapsed();
  ASSERT_TRUE(targets.contains("image/png")) << targets.join(' ').toStdString();
  std::printf("the PNG was offered %lld ms after the copy\n", static_cast<long long>(offeredAfter));

  QStringList imageFormats;
  for (const QString& target : targets)
    if (target.contains('/')) imageFormats << target;
  EXPECT_EQ(imageFormats.join(' ').toStdString(), "image/png") << "PNG, and no format that is converted on request";

  std::optional<QByteArray> png;
  for (const QString& target : targets) {
    if (target == "MULTIPLE") continue;  // asks for nothing by itself
    const auto answer = Paste(target);
    if (target == "image/png") png = answer;
  }
  ticker.stop();
  EXPECT_LT(longestGap, 100) << "the window stalled while a client was served";
  std::printf("longest gap between ticks: %lld ms\n", static_cast<long long>(longestGap));

  ASSERT_TRUE(png.has_value());
  const QImage pasted = QImage::fromData(*png, "PNG");
  ASSERT_EQ(pasted.size(), photo.size());
  EXPECT_TRUE(pasted.convertToFormat(QImage::Format_RGB32) == photo) << "the pasted pixels are the picture's";
}
