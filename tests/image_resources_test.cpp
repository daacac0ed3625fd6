// The twelve bundle pictures: opened on first use and kept; a missing one is tried again on the next
// call; one accessor does not open the others' files.
#include <QBuffer>
#include <QColor>
#include <QImage>

#include <algorithm>

#include "ProgramFixture.h"
#include "app/ImageResources.h"
#include "cocoa/Bundle.h"

namespace {

// Checks the picture accessors by what they return and by the trace they leave. A Recorder
// collects events from the moment it is made, and the number of "Picture.OpenFromApp" entries for
// a file tells how often an accessor went looking for it instead of using its kept picture. Tests
// that need a missing or damaged file point the contents folder at a temporary one and set it back
// to "" at the end. The accessors keep their pictures between calls, so the exact counts hold only
// when a test starts with nothing yet kept.
int Opens(const fw::trace::Recorder& trace, const std::string& file) {
  return int(std::count(trace.Events().begin(), trace.Events().end(), "Picture.OpenFromApp " + file));
}

}  // namespace

TEST(ImageResources, EveryPictureOfTheBundleOpensAtItsSize) {
  struct Case {
    fw::PicturePtr (*accessor)();
    int width, height;
  } cases[] = {{&WindowBack, 1000, 500}, {&Speaker0, 22, 36}, {&Speaker1, 22, 36}, {&Speaker2, 22, 36},
               {&Speaker3, 22, 36},      {&Actions, 36, 36},  {&Reread, 32, 32},   {&Folder, 32, 32},
               {&Monitor, 32, 32},       {&ScreenSaver, 32, 32}, {&OpenFolder, 32, 32}};
  for (const auto& c : cases) {
    const fw::PicturePtr picture = c.accessor();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), c.width);
    EXPECT_EQ(picture->Height(), c.height);
  }
  // ListBack stands outside the table because just its width is compared here.
  ASSERT_NE(ListBack(), nullptr);
  EXPECT_EQ(ListBack()->Width(), 150);
}

TEST(ImageResources, APictureIsOpenedOnceAndTheOthersAreLeftAlone) {
  fw::trace::Recorder trace;
  const fw::PicturePtr first = Monitor();
  const fw::PicturePtr second = Monitor();
  ASSERT_NE(first, nullptr);
  // PicturePtr equality compares the objects pointed to, so two equal pictures loaded separately
  // would fail.
  EXPECT_EQ(first, second) << "the same picture object";
  EXPECT_EQ(Opens(trace, "Monitor.png"), 1);
  for (const char* other : {"WindowBack.png", "Speaker0.png", "Speaker1.png", "Speaker2.png", "Speaker3.png",
                            "Actions.png", "ListBack.png", "OpenFolder.png", "Reread.png", "ScreenSaver.png",
                            "Folder.png"})
    EXPECT_EQ(Opens(trace, other), 0) << other;
  // The eleven caches are empty: each accessor still opens its file on its first call.
  for (auto* accessor : {&WindowBack, &Speaker0, &Speaker1, &Speaker2, &Speaker3, &Actions, &ListBack, &OpenFolder,
                         &Reread, &ScreenSaver, &Folder})
    accessor();
  for (const char* other : {"WindowBack.png", "Speaker0.png", "Speaker1.png", "Speaker2.png", "Speaker3.png",
                            "Actions.png", "ListBack.png", "OpenFolder.png", "Reread.png", "ScreenSaver.png",
                            "Folder.png"})
    EXPECT_EQ(Opens(trace, other), 1) << other;
  EXPECT_EQ(Opens(trace, "Monitor.png"), 1) << "Monitor's own cache was filled once";
}

TEST(ImageResources, AMissingPictureIsTriedAgainUntilItIsThere) {
  wbtest::TempDir bundle;
  bundle.MakeFolder("Resources");
  cocoa::bundle::SetContentsFolderForTesting(bundle.Path());
  fw::trace::Recorder trace;
  EXPECT_EQ(ListBack(), nullptr);
  EXPECT_EQ(ListBack(), nullptr);
  // A failed open must not be kept as the accessor's result: two calls without a file leave two
  // entries.
  EXPECT_EQ(Opens(trace, "ListBack.png"), 2) << "each call looks for the file again";

  bundle.Write("Resources/ListBack.png", "not a picture");
  EXPECT_EQ(ListBack(), nullptr) << "an unreadable file gives no picture";

  WritePicture(bundle / "Resources/ListBack.png", 150, 40);
  const fw::PicturePtr found = ListBack();
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->Height(), 40);
  EXPECT_EQ(ListBack(), found);
  // Two calls with no file, one with the unreadable file and one that succeeded make 4. The call
  // just above returned the kept picture and adds nothing.
  EXPECT_EQ(Opens(trace, "ListBack.png"), 4);
  cocoa::bundle::SetContentsFolderForTesting("");
}

// A row paints its background picture every time: a missing one is reported once per picture, not
// once per paint.
TEST(ImageResources, AMissingPictureIsReportedOncePerPicture) {
  wbtest::TempDir bundle;
  bundle.MakeFolder("Resources");
  cocoa::bundle::SetContentsFolderForTesting(bundle.Path());
  testing::internal::CaptureStderr();
  // Five paints ask for both pictures, ten failing calls in total, yet each file name may be
  // printed once.
  for (int paint = 0; paint < 5; ++paint) {
    EXPECT_EQ(ListBack(), nullptr);
    EXPECT_EQ(Speaker1(), nullptr);
  }
  const std::string printed = testing::internal::GetCapturedStderr();
  cocoa::bundle::SetContentsFolderForTesting("");
  auto lines = [&](const std::string& file) {
    int count = 0;
    // Counts occurrences of the name, not lines: the search resumes one character after each hit,
    // so a message naming the file twice would count as 2.
    for (std::size_t at = printed.find(file); at != std::string::npos; at = printed.find(file, at + 1)) ++count;
    return count;
  };
  EXPECT_EQ(lines("ListBack.png"), 1) << printed;
  EXPECT_EQ(lines("Speaker1.png"), 1) << printed;
}

TEST(ImageResources, ABundlePicturesPixelsAreItsFilesAndABrokenOneShowsNothing) {
  wbtest::TempDir bundle;
  bundle.MakeFolder("Resources");
  cocoa::bundle::SetContentsFolderForTesting(bundle.Path());
  QImage stripes(150, 40, QImage::Format_ARGB32);
  // Rows 0 to 19 are opaque red and rows 20 to 39 half-transparent blue, so the samples at (5, 5)
  // and (140, 35) fall in different halves.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 150; ++x) stripes.setPixel(x, y, y < 20 ? qRgba(200, 10, 30, 255) : qRgba(0, 0, 255, 128));
  ASSERT_TRUE(stripes.save(QString::fromStdString(bundle / "Resources/Speaker1.png")));
  const fw::PicturePtr picture = Speaker1();
  ASSERT_NE(picture, nullptr);
  const QImage& pixels = picture->Image();
  // The bundle's own Speaker1 is 22 by 36, so 150 by 40 shows that the size comes from the file.
  ASSERT_EQ(pixels.size(), QSize(150, 40));
  EXPECT_EQ(pixels.pixel(5, 5), qRgba(200, 10, 30, 255));
  const QColor translucent = pixels.pixelColor(140, 35);
  EXPECT_EQ(translucent.alpha(), 128);
  // Multiplying a colour by its alpha and dividing it back can round a channel, so blue may be off
  // by 2 while alpha must be exact.
  EXPECT_NEAR(translucent.blue(), 255, 2);

  // A file whose header is whole but whose data is junk: the picture has the header's size and shows
  // nothing, rather than failing anything that draws it.
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(stripes.save(&buffer, "png"));
  // A PNG starts with an 8-byte signature, and its header chunk takes 25 bytes: length 4, type 4,
  // data 13, checksum 4. Cutting at 33 keeps the width and height readable and replaces the image
  // data that follows.
  bundle.Write("Resources/Speaker2.png", png.left(33).toStdString() + std::string(600, '\xAB'));  // signature, header
  const fw::PicturePtr broken = Speaker2();
  ASSERT_NE(broken, nullptr);
  EXPECT_EQ(broken->Width(), 150);
  EXPECT_EQ(broken->Height(), 40);
  const QImage& none = broken->Image();
  ASSERT_EQ(none.size(), QSize(150, 40));
  // Alpha 0 means that drawing this pixel leaves what is beneath it unchanged.
  EXPECT_EQ(qAlpha(none.pixel(75, 20)), 0);
  cocoa::bundle::SetContentsFolderForTesting("");
}
