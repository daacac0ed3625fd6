// The screen's own pixels: on a screen with QT_SCALE_FACTOR device pixels per point (the cases run
// at 1 and at 2) the preview keeps its size of 690 by 400 points while the pixels behind
// it are made at the screen's ratio, and the bundle pictures shown often (speaker, toolbar, list
// rows) are shown from their form with twice the pixels where the ratio asks for it.
#include <QAction>
#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include "ProgramFixture.h"
#include "app/ImageResources.h"
#include "cocoa/Bundle.h"
#include "framework/Graphics.h"
#include "main_window/MW.h"

namespace {

const int kScale = qEnvironmentVariableIntValue("QT_SCALE_FACTOR");

class HiDpiTest : public ProgramTest {};

// Black and white pixels in turn: any scaling of it shows as grey or as doubled pixels.
fw::PicturePtr Checkerboard(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, (x + y) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
  return std::make_shared<fw::Picture>(image);
}

// The form of a bundle picture this screen should show, read straight from the bundle.
QImage ExpectedForm(const std::string& name) {
  const std::string file = kScale > 1 ? name + "@2x.png" : name + ".png";
  return QImage(QString::fromStdString(cocoa::bundle::ResourcePath(file))).convertToFormat(QImage::Format_ARGB32);
}

// Pixels of `shown` that differ from the opaque pixels of `expected`.
int OpaqueMismatches(const QImage& shown, const QImage& expected) {
  int mismatches = 0;
  for (int y = 0; y < expected.height(); ++y)
    for (int x = 0; x < expected.width(); ++x)
      if (qAlpha(expected.pixel(x, y)) == 255 && (shown.pixel(x, y) & 0xFFFFFF) != (expected.pixel(x, y) & 0xFFFFFF))
        ++mismatches;
  return mismatches;
}

TEST_F(HiDpiTest, ThePreviewKeepsItsPointsAndIsMadeWithTheScreensPixels) {
  StartProgram();
  ASSERT_EQ(MW().TopLevelWidget()->devicePixelRatioF(), kScale) << "the screen's ratio is what QT_SCALE_FACTOR asked";
  EXPECT_EQ(MW().PictureCanvas().Width(), 690);
  EXPECT_EQ(MW().PictureCanvas().Height(), 400);

  // A picture with exactly the screen's pixels of the preview is shown pixel for pixel.
  const fw::PicturePtr preview = MW().SetPicture(Checkerboard(690 * kScale, 400 * kScale));
  EXPECT_EQ(preview->Width(), 690);
  EXPECT_EQ(preview->Height(), 400);
  EXPECT_EQ(preview->Image().size(), QSize(690, 400) * kScale) << "the backing pixels";
  EXPECT_EQ(preview->Image().devicePixelRatio(), kScale);
  EXPECT_EQ(MW().selectPicture->Image().size(), QSize(690, 400) * kScale) << "the full-size copy keeps its own pixels";
  MW().PictureCanvas().SetBackdrop(preview);
  const QImage shown = MW().PictureCanvas().Widget()->grab().toImage();
  ASSERT_EQ(shown.size(), QSize(690, 400) * kScale);
  int mismatches = 0;
  for (int y : {0, 1, 399, 400 * kScale - 1})
    for (int x = 0; x < shown.width(); ++x)
      if ((shown.pixel(x, y) & 0xFFFFFF) != ((x + y) % 2 ? 0x000000u : 0xFFFFFFu)) ++mismatches;
  EXPECT_EQ(mismatches, 0);

  // A bigger picture is stretched onto the backing pixels: the halves meet in the middle.
  QImage halves(1920, 1080, QImage::Format_RGB32);
  halves.fill(Qt::red);
  for (int y = 0; y < 1080; ++y)
    for (int x = 960; x < 1920; ++x) halves.setPixel(x, y, qRgb(0, 0, 255));
  const QImage stretched = MW().SetPicture(std::make_shared<fw::Picture>(halves))->Image();
  ASSERT_EQ(stretched.size(), QSize(690, 400) * kScale);
  EXPECT_EQ(stretched.pixel(345 * kScale - 2, 10), qRgb(255, 0, 0));
  EXPECT_EQ(stretched.pixel(345 * kScale + 1, 10), qRgb(0, 0, 255));
  EXPECT_EQ(MW().selectPicture->Image().size(), QSize(1920, 1080));
}

TEST_F(HiDpiTest, BundlePicturesAreShownFromTheFormForTheScreen) {
  StartProgram();
  // The forms really differ, so showing the wrong one is seen.
  const QImage one = QImage(QString::fromStdString(cocoa::bundle::ResourcePath("Speaker0.png")));
  const QImage two = QImage(QString::fromStdString(cocoa::bundle::ResourcePath("Speaker0@2x.png")));
  ASSERT_EQ(two.size(), one.size() * 2);
  EXPECT_GT(OpaqueMismatches(one.scaled(two.size()).convertToFormat(QImage::Format_ARGB32),
                             two.convertToFormat(QImage::Format_ARGB32)),
            20);

  // The speaker canvas.
  const QImage speaker = MW().SpeakerCanvas().Widget()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  const QImage speakerForm = ExpectedForm("Speaker0");
  ASSERT_EQ(speaker.size(), speakerForm.size());
  EXPECT_EQ(OpaqueMismatches(speaker, speakerForm), 0);

  // A toolbar icon.
  QAction* monitor = MW().Toolbar11().ButtonItem2->Action();
  ASSERT_NE(monitor, nullptr);
  const QImage icon = monitor->icon().pixmap(QSize(32, 32), kScale).toImage().convertToFormat(QImage::Format_ARGB32);
  const QImage iconForm = ExpectedForm("Monitor");
  ASSERT_EQ(icon.size(), iconForm.size());
  EXPECT_EQ(OpaqueMismatches(icon, iconForm), 0);

  // A list row, painted on a surface with the screen's pixels: row 3 of the list background.
  MW().PictureListBox()._SetProperties({{"DefaultRowHeight", 20}});
  QImage cell(QSize(150, 20) * kScale, QImage::Format_ARGB32_Premultiplied);
  cell.setDevicePixelRatio(kScale);
  cell.fill(Qt::transparent);
  {
    QPainter painter(&cell);
    fw::Graphics g(painter, 150, 20, nullptr);
    MW().PictureListBox_CellBackgroundPaint(MW().PictureListBox(), g, 3, 0);
  }
  const QImage backForm = ExpectedForm("ListBack").copy(QRect(QPoint(0, 60) * kScale, QSize(150, 20) * kScale));
  EXPECT_EQ(OpaqueMismatches(cell.convertToFormat(QImage::Format_ARGB32), backForm), 0);
}

}  // namespace
