// The preview and Edit > Copy: the full-size 32-bit copy and the stretched 690 by 400 copy, and what
// reaches the system clipboard after each kind of double-click.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>

#include "ProgramFixture.h"
#include "main_window/MW.h"

namespace {

// A picture whose left half is red and right half blue.
fw::PicturePtr Halves(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::red);
  for (int y = 0; y < height; ++y)
    for (int x = width / 2; x < width; ++x) image.setPixel(x, y, qRgb(0, 0, 255));
  return std::make_shared<fw::Picture>(image);
}

void ChooseEditCopy() {
  QAction* copy = MW().TopLevelWidget()->menuBar()->findChild<QAction*>("EditCopy");
  ASSERT_NE(copy, nullptr);
  copy->trigger();
}

}  // namespace

TEST_F(ProgramTest, SetPictureKeepsTheFullSizeAndStretchesToThePreview) {
  StartProgram();
  struct Case {
    int width, height;
  } cases[] = {{1920, 1080}, {100, 50}, {6, 700}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const fw::PicturePtr picture = Halves(c.width, c.height);
    const fw::PicturePtr preview = MW().SetPicture(picture);
    ASSERT_NE(MW().selectPicture, nullptr);
    EXPECT_NE(MW().selectPicture, picture) << "a copy, not the picture itself";
    EXPECT_EQ(MW().selectPicture->Width(), c.width);
    EXPECT_EQ(MW().selectPicture->Height(), c.height);
    EXPECT_EQ(MW().selectPicture->Depth(), 32);
    EXPECT_EQ(MW().selectPicture->Image().pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(MW().selectPicture->Image().pixel(c.width - 1, c.height - 1), qRgb(0, 0, 255));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Width(), 690);
    EXPECT_EQ(preview->Height(), 400);
    // Each axis by its own factor: the colour boundary lands in the middle of the preview.
    EXPECT_EQ(preview->Image().pixel(100, 200), qRgb(255, 0, 0));
    EXPECT_EQ(preview->Image().pixel(600, 200), qRgb(0, 0, 255));
    EXPECT_EQ(qAlpha(preview->Image().pixel(689, 399)), 255) << "the whole preview is covered";
  }
  EXPECT_EQ(MW().PictureCanvas().Backdrop(), nullptr) << "SetPicture does not touch the canvas itself";
}

TEST_F(ProgramTest, EditCopyFollowsTheLastDoubleClickAndAlwaysAnswersTrue) {
  StartProgram();
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setText("before");

  // Before any double-click nothing new reaches the clipboard.
  MW().SetPicture(Halves(1920, 1080));
  EXPECT_TRUE(MW()._EditCopy_Action());
  EXPECT_EQ(clipboard->text(), "before");

  // After a picture-list double-click: the full-size picture, not the preview's size.
  MW().selectCanVas = "PictureListBox";
  ChooseEditCopy();
  const QImage copied = clipboard->image();
  EXPECT_EQ(copied.size(), QSize(1920, 1080));
  EXPECT_EQ(copied.pixel(10, 10), qRgb(255, 0, 0));
  // Other programs are offered PNG alone, once it is ready; its pixels are the picture's.
  ASSERT_TRUE(SpinUntil([&] { return clipboard->mimeData()->hasFormat("image/png"); }));
  EXPECT_EQ(clipboard->mimeData()->formats().join(' ').toStdString(), "image/png");
  EXPECT_TRUE(QImage::fromData(clipboard->mimeData()->data("image/png"), "PNG").convertToFormat(QImage::Format_RGB32) ==
              MW().selectPicture->Image());

  // After a sound-list double-click: one empty raw item of the type TIFF.
  MW().selectCanVas = "SoundListBox";
  EXPECT_TRUE(MW()._EditCopy_Action());
  const QMimeData* data = clipboard->mimeData();
  EXPECT_TRUE(data->hasFormat("image/tiff"));
  EXPECT_TRUE(data->data("image/tiff").isEmpty());
  EXPECT_FALSE(data->hasImage());

  // No current picture: nothing added, still True.
  clipboard->setText("again");
  MW().selectPicture = nullptr;
  MW().selectCanVas = "PictureListBox";
  EXPECT_TRUE(MW()._EditCopy_Action());
  EXPECT_EQ(clipboard->text(), "again");
}

// A picture with transparent parts pastes with its colours and its alpha as they are.
TEST_F(ProgramTest, EditCopyOffersTranslucentPixelsExactly) {
  StartProgram();
  QImage translucent(300, 200, QImage::Format_ARGB32);
  for (int y = 0; y < translucent.height(); ++y)
    for (int x = 0; x < translucent.width(); ++x) translucent.setPixel(x, y, qRgba(x & 255, y, (x * y) & 255, (x + y) & 255));
  MW().SetPicture(std::make_shared<fw::Picture>(translucent.convertToFormat(QImage::Format_ARGB32_Premultiplied)));
  MW().selectCanVas = "PictureListBox";
  EXPECT_TRUE(MW()._EditCopy_Action());
  QClipboard* clipboard = QGuiApplication::clipboard();
  ASSERT_TRUE(SpinUntil([&] { return clipboard->mimeData()->hasFormat("image/png"); }));
  const QImage pasted = QImage::fromData(clipboard->mimeData()->data("image/png"), "PNG");
  EXPECT_TRUE(pasted.convertToFormat(QImage::Format_ARGB32) == MW().selectPicture->Image().convertToFormat(QImage::Format_ARGB32));
  EXPECT_EQ(qAlpha(pasted.pixel(10, 0)), 10);
}

TEST_F(ProgramTest, AMouseDownOnThePreviewTakesTheFocusWithoutClaimingTheClick) {
  StartProgram();
  QMainWindow* top = MW().TopLevelWidget();
  top->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(top));
  MW().PictureListBox().SetFocus();
  EXPECT_FALSE(MW().PictureCanvas_MouseDown(MW().PictureCanvas(), 10, 10));
  EXPECT_TRUE(MW().PictureCanvas().HasFocus());
  MW().PictureListBox().SetFocus();
  QTest::mouseClick(MW().PictureCanvas().Widget(), Qt::LeftButton, {}, QPoint(100, 100));
  EXPECT_TRUE(MW().PictureCanvas().HasFocus()) << "a real click does the same";
}

TEST_F(ProgramTest, CtrlCInTheListIsEditCopy) {
  WritePicture(PicturesFolder() + "/Beach.jpg", 64, 32);
  StartProgram();
  ASSERT_TRUE(SpinUntil([] { return MW().IconCanvas().Visible(); }));
  QMainWindow* top = MW().TopLevelWidget();
  top->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(top));
  MW().PictureListBox().SetSelected(0, true);
  MW().PictureListBox_DoubleClick(MW().PictureListBox());
  MW().PictureListBox().SetFocus();
  QGuiApplication::clipboard()->setText("before");
  QTest::keyClick(top->windowHandle(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_GE(trace.IndexOf("Menu.Choose EditCopy"), 0);
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(64, 32)) << "the picture, not the row's text";
}
