// The cursor gallery: either cursor popup makes the standard cursor of the chosen name the mouse
// cursor of the preview.
#include "MW.h"

#include "framework/MouseCursor.h"

using fw::String;
using fw::StandardCursors;

namespace {

// The 17 cursor names, in the popups' order.
const String kCursorNames =
    "ArrowAllDirections,ArrowEastWest,ArrowNortheastSouthwest,ArrowNorthSouth,ArrowNorthwestSoutheast,Copy,"
    "FingerPointer,HandClosed,HandOpen,IBeam,InvisibleCursor,MagnifyLarger,MagnifySmaller,SplitterEastWest,"
    "SplitterNorthSouth,StandardPointer,Wait";

struct CursorChoice {
  const char* text;
  fw::MouseCursorPtr StandardCursors::*cursor;
};

// What each popup text selects, compared in this order.
constexpr CursorChoice kCursorChoices[] = {
    {"ArrowAllDirections", &StandardCursors::ArrowAllDirections},
    {"ArrowEastWest", &StandardCursors::ArrowEastWest},
    {"ArrowNortheastSouthwest", &StandardCursors::ArrowNortheastSouthwest},
    {"ArrowNorthSouth", &StandardCursors::ArrowNorthSouth},
    {"ArrowNorthwestSoutheast", &StandardCursors::ArrowNorthwestSoutheast},
    {"Copy", &StandardCursors::Copy},
    {"FingerPointer", &StandardCursors::FingerPointer},
    {"HandClosed", &StandardCursors::HandClosed},
    {"HandOpen", &StandardCursors::HandOpen},
    {"IBeam", &StandardCursors::IBeam},
    {"InvisibleCursor", &StandardCursors::InvisibleCursor},
    {"MagnifyLarger", &StandardCursors::MagnifyLarger},
    {"MagnifySmaller", &StandardCursors::MagnifySmaller},
    {"SplitterEastWest", &StandardCursors::SplitterEastWest},
    {"SplitterNorthSouth", &StandardCursors::SplitterNorthSouth},
    {"StandardPointer", &StandardCursors::StandardPointer},
    {"Wait", &StandardCursors::Wait},
};

}  // namespace

void MW::IcomnPopupMenu1_Open(fw::PopupMenu& popup) { FillCursorPopup(popup); }
void MW::IcomnPopupMenu2_Open(fw::PopupMenu& popup) { FillCursorPopup(popup); }
void MW::IcomnPopupMenu1_Change(fw::PopupMenu& popup) { SetPreviewCursor(popup); }
void MW::IcomnPopupMenu2_Change(fw::PopupMenu& popup) { SetPreviewCursor(popup); }

void MW::FillCursorPopup(fw::PopupMenu& popup) {
  popup.AddRows(fw::Split(kCursorNames, ","));
  popup.SetListIndex(0);  // reaches the change handler as a choice of the user would
}

void MW::SetPreviewCursor(fw::PopupMenu& popup) {
  const String text = popup.Text();
  const StandardCursors& cursors = fw::System::Cursors();
  for (const CursorChoice& choice : kCursorChoices) {
    if (text == choice.text) {
      PictureCanvas().SetMouseCursor(cursors.*choice.cursor);
      return;
    }
  }
  PictureCanvas().SetMouseCursor(cursors.StandardPointer);
}
