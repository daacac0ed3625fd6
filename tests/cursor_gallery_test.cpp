// The cursor gallery: both popups' rows, the change handler's table (each name, the standard
// pointer, a text that names no cursor), the two popups kept apart, and the standard cursors
// themselves: real cursors of the cursor theme, drawn ones where the theme has none.
#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QMainWindow>
#include <QWidget>

#include <cstdint>
#include <cstring>

#include "ProgramFixture.h"
#include "framework/MouseCursor.h"
#include "main_window/MW.h"

namespace {

using fw::StandardCursors;

const std::vector<std::string> kNames = {
    "ArrowAllDirections", "ArrowEastWest", "ArrowNortheastSouthwest", "ArrowNorthSouth", "ArrowNorthwestSoutheast",
    "Copy", "FingerPointer", "HandClosed", "HandOpen", "IBeam", "InvisibleCursor", "MagnifyLarger",
    "MagnifySmaller", "SplitterEastWest", "SplitterNorthSouth", "StandardPointer", "Wait"};

bool SameCursor(const QCursor& a, const QCursor& b) {
  if (a.shape() != b.shape()) return false;
  if (a.shape() != Qt::BitmapCursor) return true;
  return a.hotSpot() == b.hotSpot() && a.pixmap().toImage() == b.pixmap().toImage();
}

// The preview's cursor as the toolkit shows it is the one the handler assigned.
void ExpectPreviewCursor(const fw::MouseCursorPtr& expected) {
  const fw::Canvas& preview = MW().PictureCanvas();
  ASSERT_NE(preview.MouseCursor(), nullptr);
  EXPECT_EQ(preview.MouseCursor(), expected) << "got " << preview.MouseCursor()->Name().Bytes();
  EXPECT_TRUE(SameCursor(preview.Widget()->cursor(), expected->Cursor()));
}

struct CursorCase {
  const char* name;
  const char* text;  // the popup's text
  fw::MouseCursorPtr StandardCursors::*cursor;
};

void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.name; }

class CursorTableTest : public ProgramTest, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(CursorTableTest, TheChosenTextSetsThePreviewsCursorAndNothingElse) {
  const CursorCase& c = GetParam();
  StartProgram();
  fw::PopupMenu& chosen = MW().IcomnPopupMenu1();
  fw::PopupMenu& other = MW().IcomnPopupMenu2();
  std::int64_t row = std::int64_t(std::find(kNames.begin(), kNames.end(), c.text) - kNames.begin());
  if (row == std::int64_t(kNames.size())) {  // a text that is none of the names
    chosen.AddRow(c.text);
    row = chosen.ListCount() - 1;
  }
  chosen.SetListIndex(row == 1 ? 2 : 1);  // so that choosing the row, the first included, is a change
  other.SetListIndex(8);                  // HandOpen
  const fw::PicturePtr backdrop = MW().PictureCanvas().Backdrop();
  MW().SoundListBox().SetFocus();
  const QWidget* focused = MW().TopLevelWidget()->focusWidget();

  chosen.SetListIndex(row);
  ASSERT_EQ(chosen.Text().Bytes(), c.text);
  ASSERT_EQ(chosen.ListIndex(), row);

  ExpectPreviewCursor(fw::System::Cursors().*c.cursor);
  EXPECT_EQ(other.Text().Bytes(), "HandOpen") << "the other popup keeps its row";
  EXPECT_EQ(MW().PictureCanvas().Backdrop(), backdrop);
  EXPECT_EQ(MW().TopLevelWidget()->focusWidget(), focused);
  for (fw::RectControl* control : {static_cast<fw::RectControl*>(&chosen), static_cast<fw::RectControl*>(&other),
                                   static_cast<fw::RectControl*>(&MW().PictureListBox())})
    EXPECT_EQ(control->MouseCursor(), nullptr) << "only the preview's cursor changes";
}

#define ROW(member) CursorCase{#member, #member, &StandardCursors::member}
INSTANTIATE_TEST_SUITE_P(
    Names, CursorTableTest,
    ::testing::Values(ROW(ArrowAllDirections), ROW(ArrowEastWest), ROW(ArrowNortheastSouthwest), ROW(ArrowNorthSouth),
                      ROW(ArrowNorthwestSoutheast), ROW(Copy), ROW(FingerPointer), ROW(HandClosed), ROW(HandOpen),
                      ROW(IBeam), ROW(InvisibleCursor), ROW(MagnifyLarger), ROW(MagnifySmaller),
                      ROW(SplitterEastWest), ROW(SplitterNorthSouth), ROW(StandardPointer), ROW(Wait),
                      CursorCase{"UnknownText", "Crosshair", &StandardCursors::StandardPointer},
                      CursorCase{"OtherLetterCase", "wait", &StandardCursors::Wait}),
    [](const auto& row) { return std::string(row.param.name); });
#undef ROW

TEST_F(ProgramTest, BothCursorPopupsOpenOnTheFirstNameAndThePreviewShowsIt) {
  StartProgram();
  EXPECT_EQ(wbtest::RowTexts(MW().IcomnPopupMenu1()), kNames);
  EXPECT_EQ(wbtest::RowTexts(MW().IcomnPopupMenu2()), kNames);
  EXPECT_EQ(MW().IcomnPopupMenu1().Text().Bytes(), "ArrowAllDirections");
  EXPECT_EQ(MW().IcomnPopupMenu2().Text().Bytes(), "ArrowAllDirections");
  ExpectPreviewCursor(fw::System::Cursors().ArrowAllDirections);
  EXPECT_EQ(MW().PictureCanvas().Widget()->cursor().shape(), Qt::SizeAllCursor);
}

TEST_F(ProgramTest, TheLatestChoiceInEitherPopupDecides) {
  StartProgram();
  MW().IcomnPopupMenu1().SetListIndex(8);
  MW().IcomnPopupMenu2().SetListIndex(16);
  EXPECT_EQ(MW().IcomnPopupMenu1().Text().Bytes(), "HandOpen");
  ExpectPreviewCursor(fw::System::Cursors().Wait);
  MW().IcomnPopupMenu1().SetListIndex(9);
  ExpectPreviewCursor(fw::System::Cursors().IBeam);
  EXPECT_EQ(MW().IcomnPopupMenu2().Text().Bytes(), "Wait");
}

// An Xcursor file of one square image of one colour.
std::string XcursorFile(int side, std::uint32_t argb, int xhot, int yhot) {
  std::string bytes;
  auto put = [&](std::uint32_t v) { bytes.append(reinterpret_cast<const char*>(&v), 4); };
  put(0x72756358);  // "Xcur"
  put(16);
  put(0x10000);
  put(1);
  put(0xfffd0002);  // an image,
  put(std::uint32_t(side));  // of this nominal size,
  put(28);  // right after this table
  put(36);
  put(0xfffd0002);
  put(std::uint32_t(side));
  put(1);
  put(std::uint32_t(side));
  put(std::uint32_t(side));
  put(std::uint32_t(xhot));
  put(std::uint32_t(yhot));
  put(0);
  for (int i = 0; i < side * side; ++i) put(argb);
  return bytes;
}

class ThemeCursorTest : public ProgramTest {
 protected:
  wbtest::TempDir icons_;
};

TEST_F(ThemeCursorTest, CursorsTheToolkitHasNoShapeForComeFromTheCursorTheme) {
  icons_.Write("Fixture/cursors/zoom-in", XcursorFile(24, 0xff0000ff, 5, 7));
  icons_.Write("Fixture/cursors/zoom-out", XcursorFile(24, 0xff00ff00, 6, 8));
  icons_.Write("Fixture/cursors/copy", XcursorFile(24, 0xffff0000, 1, 2));
  wbtest::ScopedEnv path("XCURSOR_PATH", icons_.Path());
  wbtest::ScopedEnv theme("XCURSOR_THEME", "Fixture");
  wbtest::ScopedEnv size("XCURSOR_SIZE", "24");
  StartProgram();
  const StandardCursors& cursors = fw::System::Cursors();
  struct Expected {
    fw::MouseCursorPtr cursor;
    QRgb colour;
    QPoint hotSpot;
  };
  for (const auto& [cursor, colour, hotSpot] :
       {Expected{cursors.MagnifyLarger, 0xff0000ff, {5, 7}}, Expected{cursors.MagnifySmaller, 0xff00ff00, {6, 8}},
        Expected{cursors.Copy, 0xffff0000, {1, 2}}}) {
    const QCursor& q = cursor->Cursor();
    ASSERT_EQ(q.shape(), Qt::BitmapCursor) << cursor->Name().Bytes();
    EXPECT_EQ(q.hotSpot(), hotSpot) << cursor->Name().Bytes();
    const QImage image = q.pixmap().toImage();
    EXPECT_EQ(image.size(), QSize(24, 24));
    EXPECT_EQ(image.pixel(12, 12), colour) << cursor->Name().Bytes();
  }
}

TEST_F(ThemeCursorTest, WithoutThemeCursorsTheyAreDrawnAndTheRestAreTheToolkitsShapes) {
  wbtest::ScopedEnv path("XCURSOR_PATH", icons_.Path());  // no theme at all
  wbtest::ScopedEnv theme("XCURSOR_THEME", "Fixture");
  StartProgram();
  const StandardCursors& cursors = fw::System::Cursors();
  std::vector<QImage> drawn;
  for (const auto& cursor : {cursors.MagnifyLarger, cursors.MagnifySmaller, cursors.Copy}) {
    ASSERT_EQ(cursor->Cursor().shape(), Qt::BitmapCursor) << cursor->Name().Bytes();
    const QImage image = cursor->Cursor().pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    int visible = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) visible += qAlpha(image.pixel(x, y)) > 0;
    EXPECT_GT(visible, 60) << cursor->Name().Bytes() << " is drawn";
    drawn.push_back(image);
  }
  EXPECT_NE(drawn[0], drawn[1]) << "larger and smaller look different";
  EXPECT_NE(drawn[0], drawn[2]);
  EXPECT_EQ(cursors.InvisibleCursor->Cursor().shape(), Qt::BlankCursor);
  EXPECT_EQ(cursors.StandardPointer->Cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(cursors.Wait->Cursor().shape(), Qt::WaitCursor);
  EXPECT_EQ(cursors.FingerPointer->Cursor().shape(), Qt::PointingHandCursor);
}

}  // namespace
