#include "MouseCursor.h"

#include <QCursor>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "ThemeCursor.h"

namespace fw {
namespace {

constexpr int kDrawnSide = 32;

// Drawn the way the theme cursors are: black strokes with a white rim, so they show on any
// background.
void Stroke(QPainter& painter, const QPainterPath& path, double width) {
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Qt::white, width + 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(path);
  painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(path);
}

QCursor DrawnMagnifier(bool larger) {
  QPixmap pixmap(kDrawnSide, kDrawnSide);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath lens;
  lens.addEllipse(QPointF(12, 12), 8, 8);
  painter.setBrush(QColor(255, 255, 255, 200));
  painter.setPen(Qt::NoPen);
  painter.drawPath(lens);
  QPainterPath handle;
  handle.moveTo(18, 18);
  handle.lineTo(28, 28);
  Stroke(painter, lens, 2);
  Stroke(painter, handle, 4);
  QPainterPath sign;
  sign.moveTo(8, 12);
  sign.lineTo(16, 12);
  if (larger) {
    sign.moveTo(12, 8);
    sign.lineTo(12, 16);
  }
  Stroke(painter, sign, 2);
  painter.end();
  return QCursor(pixmap, 12, 12);  // the lens's centre points
}

QCursor DrawnCopy() {
  QPixmap pixmap(kDrawnSide, kDrawnSide);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath arrow;
  arrow.moveTo(2, 2);
  arrow.lineTo(2, 20);
  arrow.lineTo(7, 15);
  arrow.lineTo(11, 23);
  arrow.lineTo(14, 22);
  arrow.lineTo(10, 14);
  arrow.lineTo(17, 14);
  arrow.closeSubpath();
  painter.setPen(QPen(Qt::white, 1.5));
  painter.setBrush(Qt::black);
  painter.drawPath(arrow);
  painter.setPen(QPen(Qt::white, 1.5));
  painter.setBrush(QColor(0x2E, 0x8B, 0x57));
  painter.drawEllipse(QPointF(23, 23), 7, 7);
  painter.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(19, 23), QPointF(27, 23));
  painter.drawLine(QPointF(23, 19), QPointF(23, 27));
  painter.end();
  return QCursor(pixmap, 2, 2);
}

// The desktop's cursor where the toolkit has none of that shape; a drawn one where the theme has
// none either.
template <typename Draw>
QCursor Themed(std::initializer_list<const char*> names, Draw draw) {
  for (const char* name : names)
    if (auto cursor = ThemeNamedCursor(name)) return *cursor;
  return draw();
}

struct CursorRow {
  const char* name;
  MouseCursorPtr StandardCursors::*member;
  QCursor (*make)();
};

constexpr CursorRow kCursors[] = {
    {"ArrowAllDirections", &StandardCursors::ArrowAllDirections, [] { return QCursor(Qt::SizeAllCursor); }},
    {"ArrowEastWest", &StandardCursors::ArrowEastWest, [] { return QCursor(Qt::SizeHorCursor); }},
    {"ArrowNortheastSouthwest", &StandardCursors::ArrowNortheastSouthwest, [] { return QCursor(Qt::SizeBDiagCursor); }},
    {"ArrowNorthSouth", &StandardCursors::ArrowNorthSouth, [] { return QCursor(Qt::SizeVerCursor); }},
    {"ArrowNorthwestSoutheast", &StandardCursors::ArrowNorthwestSoutheast, [] { return QCursor(Qt::SizeFDiagCursor); }},
    {"Copy", &StandardCursors::Copy, [] { return Themed({"copy", "dnd-copy"}, DrawnCopy); }},
    {"FingerPointer", &StandardCursors::FingerPointer, [] { return QCursor(Qt::PointingHandCursor); }},
    {"HandClosed", &StandardCursors::HandClosed, [] { return QCursor(Qt::ClosedHandCursor); }},
    {"HandOpen", &StandardCursors::HandOpen, [] { return QCursor(Qt::OpenHandCursor); }},
    {"IBeam", &StandardCursors::IBeam, [] { return QCursor(Qt::IBeamCursor); }},
    {"InvisibleCursor", &StandardCursors::InvisibleCursor, [] { return QCursor(Qt::BlankCursor); }},
    {"MagnifyLarger", &StandardCursors::MagnifyLarger, [] { return Themed({"zoom-in"}, [] { return DrawnMagnifier(true); }); }},
    {"MagnifySmaller", &StandardCursors::MagnifySmaller, [] { return Themed({"zoom-out"}, [] { return DrawnMagnifier(false); }); }},
    {"SplitterEastWest", &StandardCursors::SplitterEastWest, [] { return QCursor(Qt::SplitHCursor); }},
    {"SplitterNorthSouth", &StandardCursors::SplitterNorthSouth, [] { return QCursor(Qt::SplitVCursor); }},
    {"StandardPointer", &StandardCursors::StandardPointer, [] { return QCursor(Qt::ArrowCursor); }},
    {"Wait", &StandardCursors::Wait, [] { return QCursor(Qt::WaitCursor); }},
};

}  // namespace

MouseCursor::MouseCursor(String name, Make make) : name_(std::move(name)), make_(make) {}

const QCursor& MouseCursor::Cursor() const {
  if (!cursor_) cursor_ = std::make_unique<QCursor>(make_());
  return *cursor_;
}

MouseCursor::~MouseCursor() = default;

const StandardCursors& System::Cursors() {
  static const StandardCursors cursors = [] {
    StandardCursors made;
    for (const auto& row : kCursors) made.*row.member = std::make_shared<MouseCursor>(row.name, row.make);
    return made;
  }();
  return cursors;
}

}  // namespace fw
