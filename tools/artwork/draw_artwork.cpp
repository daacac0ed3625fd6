// draw_artwork: draws the pictures the application bundle ships (the window's backdrop, the list-row
// background, the speaker frames, the actions badge and the toolbar icons), and, on request, the
// desktop pictures of the demo system root. Everything is painted here, so the build needs no artwork
// from elsewhere.
//
//   draw_artwork <output-folder>                   the twelve bundle PNGs, and the @2x forms of those
//                                                  a HiDPI screen shows (list rows, speaker, toolbar)
//   draw_artwork --demo-pictures <output-folder>   the demo desktop pictures (JPEG and PNG)
//   draw_artwork --app-icon <name> <output-folder> the application icon in the hicolor sizes, as
//                                                  <output-folder>/<n>x<n>/apps/<name>.png
//
// Output is deterministic (fixed random seeds), so regenerating does not churn files.

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QRadialGradient>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <random>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

// The scale of the set being drawn: 1, or 2 for the HiDPI forms. Drawings work in points; an image
// made at scale 2 has twice the pixels and its painter maps the same points onto them.
int drawingScale = 1;

QImage NewImage(int width, int height) {
  QImage image(width * drawingScale, height * drawingScale, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(drawingScale);
  image.fill(Qt::transparent);
  return image;
}

void Antialias(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

QColor Rgba(int r, int g, int b, int a = 255) { return QColor(r, g, b, a); }

QPointF OnCircle(QPointF centre, double radius, double degrees) {
  const double radians = degrees * kPi / 180.0;
  // Screen y grows downwards; angles run counter-clockwise as on paper.
  return {centre.x() + radius * std::cos(radians), centre.y() - radius * std::sin(radians)};
}

// A soft shadow: the alpha of `layer`, blurred by three box passes (close to a Gaussian) and tinted.
QImage ShadowOf(const QImage& layer, int pointRadius, const QColor& colour) {
  const int radius = pointRadius * static_cast<int>(layer.devicePixelRatio());
  const int width = layer.width();
  const int height = layer.height();
  std::vector<float> alpha(static_cast<size_t>(width) * static_cast<size_t>(height));
  const QImage source = layer.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    for (int x = 0; x < width; ++x) alpha[static_cast<size_t>(y * width + x)] = static_cast<float>(qAlpha(row[x]));
  }
  std::vector<float> scratch(alpha.size());
  auto boxPass = [&](bool horizontal) {
    const int lines = horizontal ? height : width;
    const int length = horizontal ? width : height;
    for (int line = 0; line < lines; ++line) {
      auto at = [&](int i) -> size_t {
        return horizontal ? static_cast<size_t>(line * width + i) : static_cast<size_t>(i * width + line);
      };
      float sum = 0;
      for (int i = -radius; i <= radius; ++i) sum += (i >= 0 && i < length) ? alpha[at(i)] : 0.0f;
      for (int i = 0; i < length; ++i) {
        scratch[at(i)] = sum / static_cast<float>(2 * radius + 1);
        const int out = i - radius;
        const int in = i + radius + 1;
        if (out >= 0) sum -= alpha[at(out)];
        if (in < length) sum += alpha[at(in)];
      }
    }
    alpha.swap(scratch);
  };
  if (radius > 0) {
    for (int pass = 0; pass < 3; ++pass) {
      boxPass(true);
      boxPass(false);
    }
  }
  QImage shadow(width, height, QImage::Format_ARGB32_Premultiplied);
  shadow.setDevicePixelRatio(layer.devicePixelRatio());
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(shadow.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const double a = alpha[static_cast<size_t>(y * width + x)] / 255.0 * colour.alphaF();
      row[x] = qRgba(static_cast<int>(colour.red() * a), static_cast<int>(colour.green() * a),
                     static_cast<int>(colour.blue() * a), static_cast<int>(a * 255.0 + 0.5));
    }
  }
  return shadow;
}

// Composes an icon drawn on a transparent layer over its own soft drop shadow.
QImage WithShadow(const QImage& layer, QPointF offset, int blur, const QColor& colour) {
  const QSize points = layer.deviceIndependentSize().toSize();
  QImage result = NewImage(points.width(), points.height());
  QPainter painter(&result);
  Antialias(painter);
  painter.drawImage(offset, ShadowOf(layer, blur, colour));
  painter.drawImage(0, 0, layer);
  return result;
}

bool Save(const QImage& image, const QString& folder, const QString& name, int quality = -1) {
  const QString path = QDir(folder).filePath(name);
  if (!image.save(path, nullptr, quality)) {
    std::fprintf(stderr, "draw_artwork: cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// The window's backdrop, 1000 by 500. The window itself is fully transparent, so this is its look:
// a light grey panel with rounded, transparent corners, a brighter band behind the labels at the
// top, a quiet frame around the lists and the preview, and a footer for the gallery row.

QImage DrawWindowBack() {
  constexpr int kWidth = 1000;
  constexpr int kHeight = 500;
  constexpr double kRadius = 10.0;
  QImage image = NewImage(kWidth, kHeight);
  QPainter p(&image);
  Antialias(p);

  QPainterPath panel;
  panel.addRoundedRect(QRectF(0, 0, kWidth, kHeight), kRadius, kRadius);
  p.setClipPath(panel);

  QLinearGradient body(0, 0, 0, kHeight);
  body.setColorAt(0.00, Rgba(0xF3, 0xF3, 0xF3));
  body.setColorAt(0.09, Rgba(0xEA, 0xEA, 0xEA));
  body.setColorAt(0.88, Rgba(0xE3, 0xE3, 0xE3));
  body.setColorAt(1.00, Rgba(0xD9, 0xD9, 0xD9));
  p.fillRect(image.rect(), body);

  // The header band behind the three labels and the speaker: a soft sheen, brightest at the top.
  QLinearGradient band(0, 0, 0, 42);
  band.setColorAt(0.0, Rgba(255, 255, 255, 170));
  band.setColorAt(0.55, Rgba(255, 255, 255, 70));
  band.setColorAt(1.0, Rgba(255, 255, 255, 20));
  p.fillRect(QRectF(0, 0, kWidth, 42), band);
  // A wide, faint glow in the middle of the band, so the header does not look flat.
  QRadialGradient glow(QPointF(kWidth / 2.0, -60), 520);
  glow.setColorAt(0.0, Rgba(255, 255, 255, 90));
  glow.setColorAt(1.0, Rgba(255, 255, 255, 0));
  p.fillRect(QRectF(0, 0, kWidth, 42), glow);

  // A quiet frame just outside the lists and the preview (they cover x 5..994, y 43..444); its top
  // edge is also the lower edge of the header band.
  p.setPen(QPen(Rgba(0, 0, 0, 40), 1.0));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(3.5, 41.5, 992, 404), 2.5, 2.5);
  p.setPen(QPen(Rgba(255, 255, 255, 140), 1.0));
  p.drawRoundedRect(QRectF(2.5, 40.5, 994, 406), 3.5, 3.5);

  // The footer under the divider at y 444 (the window draws a 3-point line there itself).
  QLinearGradient footer(0, 447, 0, kHeight);
  footer.setColorAt(0.0, Rgba(0xE4, 0xE4, 0xE4));
  footer.setColorAt(1.0, Rgba(0xD2, 0xD2, 0xD2));
  p.fillRect(QRectF(0, 447, kWidth, kHeight - 447), footer);
  p.fillRect(QRectF(0, 447, kWidth, 1), Rgba(255, 255, 255, 150));
  QLinearGradient footerShade(0, 448, 0, 454);
  footerShade.setColorAt(0.0, Rgba(0, 0, 0, 18));
  footerShade.setColorAt(1.0, Rgba(0, 0, 0, 0));
  p.fillRect(QRectF(0, 448, kWidth, 6), footerShade);

  // The rim: a darker outline and a bright inner line that fades out towards the bottom.
  p.setClipping(false);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Rgba(0x70, 0x70, 0x70, 170), 1.0));
  p.drawRoundedRect(QRectF(0.5, 0.5, kWidth - 1, kHeight - 1), kRadius - 0.5, kRadius - 0.5);
  QLinearGradient rim(0, 0, 0, kHeight);
  rim.setColorAt(0.0, Rgba(255, 255, 255, 220));
  rim.setColorAt(0.15, Rgba(255, 255, 255, 90));
  rim.setColorAt(1.0, Rgba(255, 255, 255, 40));
  p.setPen(QPen(QBrush(rim), 1.0));
  p.drawRoundedRect(QRectF(1.5, 1.5, kWidth - 3, kHeight - 3), kRadius - 1.5, kRadius - 1.5);
  return image;
}

// The background of the list rows: 150 wide, rows of 20 in two alternating tones. It is drawn once
// at the top of the list and scrolls with the rows.
QImage DrawListBack() {
  constexpr int kWidth = 150;
  constexpr int kRowHeight = 20;
  constexpr int kRows = 20;
  QImage image = NewImage(kWidth, kRowHeight * kRows);
  QPainter p(&image);
  for (int row = 0; row < kRows; ++row) {
    const QRect band(0, row * kRowHeight, kWidth, kRowHeight);
    p.fillRect(band, row % 2 == 0 ? Rgba(0xFF, 0xFF, 0xFF) : Rgba(0xED, 0xF2, 0xF9));
    // A hairline under each row keeps long lists easy to follow without drawing a grid.
    p.fillRect(QRect(0, band.bottom(), kWidth, 1), Rgba(0xE2, 0xE7, 0xEF));
  }
  return image;
}

// ---------------------------------------------------------------------------------------------
// The speaker, 22 by 36: a cone facing right and up to three sound waves. At rest the waves are
// only hinted at; each animation frame lights one more.

QImage DrawSpeaker(int litWaves) {
  constexpr int kWidth = 22;
  constexpr int kHeight = 36;
  QImage layer = NewImage(kWidth, kHeight);
  {
    QPainter p(&layer);
    Antialias(p);
    const double cy = 18.0;

    // The magnet at the back.
    QLinearGradient magnet(0, cy - 5, 0, cy + 5);
    magnet.setColorAt(0.0, Rgba(0x8A, 0x93, 0x9E));
    magnet.setColorAt(1.0, Rgba(0x3B, 0x42, 0x4B));
    p.setPen(QPen(Rgba(0x26, 0x2B, 0x31), 0.8));
    p.setBrush(magnet);
    p.drawRoundedRect(QRectF(1.2, cy - 4.0, 4.2, 8.0), 1.1, 1.1);

    // The cone, flaring to the right.
    QPolygonF cone;
    cone << QPointF(5.4, cy - 3.6) << QPointF(10.0, cy - 8.6) << QPointF(10.0, cy + 8.6) << QPointF(5.4, cy + 3.6);
    QLinearGradient coneFill(5, cy - 8, 10, cy + 8);
    coneFill.setColorAt(0.0, Rgba(0x9F, 0xA8, 0xB3));
    coneFill.setColorAt(0.5, Rgba(0x5E, 0x67, 0x72));
    coneFill.setColorAt(1.0, Rgba(0x30, 0x36, 0x3E));
    p.setBrush(coneFill);
    p.setPen(QPen(Rgba(0x26, 0x2B, 0x31), 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolygon(cone);
    // The rim of the cone, seen edge-on.
    p.setPen(QPen(Rgba(0xD8, 0xDE, 0xE5), 1.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9.7, cy - 7.7), QPointF(9.7, cy + 7.7));
    // A small highlight on the magnet.
    p.setPen(QPen(Rgba(255, 255, 255, 120), 0.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(2.3, cy - 2.9), QPointF(4.3, cy - 2.9));

    // The waves: arcs around the cone's mouth.
    const QPointF centre(9.4, cy);
    const double radii[3] = {4.3, 7.2, 10.1};
    const double spans[3] = {44.0, 47.0, 49.0};
    for (int wave = 0; wave < 3; ++wave) {
      const bool lit = wave < litWaves;
      const QColor colour = lit ? Rgba(0x1E, 0x78, 0xE6) : Rgba(0x60, 0x68, 0x72, 46);
      p.setPen(QPen(colour, lit ? 1.8 : 1.4, Qt::SolidLine, Qt::RoundCap));
      p.setBrush(Qt::NoBrush);
      const double r = radii[wave];
      const QRectF box(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
      QPainterPath arc;
      arc.arcMoveTo(box, -spans[wave]);
      arc.arcTo(box, -spans[wave], 2 * spans[wave]);
      p.drawPath(arc);
    }
  }
  return WithShadow(layer, QPointF(0, 0.8), 1, Rgba(0, 0, 0, 70));
}

// ---------------------------------------------------------------------------------------------
// Gear shape shared by the actions badge.

QPainterPath GearPath(QPointF centre, int teeth, double outer, double root, double hole) {
  QPainterPath gear;
  QPolygonF outline;
  const double step = 360.0 / teeth;
  const double topHalf = step * 0.20;   // half the angular width of a tooth's top
  const double baseHalf = step * 0.31;  // half the angular width where a tooth meets the body
  for (int i = 0; i < teeth; ++i) {
    const double a = 90.0 + i * step;
    outline << OnCircle(centre, root, a - baseHalf);
    outline << OnCircle(centre, outer, a - topHalf);
    outline << OnCircle(centre, outer, a + topHalf);
    outline << OnCircle(centre, root, a + baseHalf);
    // The body between two teeth follows the root circle.
    for (double t = a + baseHalf + 2.0; t < a + step - baseHalf; t += 2.0) outline << OnCircle(centre, root, t);
  }
  gear.addPolygon(outline);
  gear.closeSubpath();
  QPainterPath holePath;
  holePath.addEllipse(centre, hole, hole);
  return gear.subtracted(holePath);
}

// The actions badge, 36 by 36: a steel gear on a round blue badge.
QImage DrawActions() {
  QImage layer = NewImage(36, 36);
  {
    QPainter p(&layer);
    Antialias(p);
    const QPointF c(18, 17.5);

    // The badge disc.
    QLinearGradient disc(0, 2, 0, 33);
    disc.setColorAt(0.0, Rgba(0x6C, 0xB4, 0xFF));
    disc.setColorAt(1.0, Rgba(0x1F, 0x62, 0xC8));
    p.setPen(QPen(Rgba(0x17, 0x4B, 0x9C), 1.0));
    p.setBrush(disc);
    p.drawEllipse(c, 15.5, 15.5);
    // A glassy highlight over the top half.
    QPainterPath gloss;
    gloss.addEllipse(QRectF(c.x() - 12.5, c.y() - 14.2, 25, 15));
    QLinearGradient glossFill(0, c.y() - 14, 0, c.y() + 1);
    glossFill.setColorAt(0.0, Rgba(255, 255, 255, 150));
    glossFill.setColorAt(1.0, Rgba(255, 255, 255, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(glossFill);
    p.drawPath(gloss);

    // The gear, white-silver with a soft shade of its own.
    const QPainterPath gear = GearPath(c, 8, 11.2, 8.2, 3.6);
    p.save();
    p.translate(0, 0.9);
    p.setBrush(Rgba(0x0B, 0x2F, 0x6B, 90));
    p.drawPath(gear);
    p.restore();
    QLinearGradient steel(0, c.y() - 11, 0, c.y() + 11);
    steel.setColorAt(0.0, Rgba(0xFF, 0xFF, 0xFF));
    steel.setColorAt(0.6, Rgba(0xE3, 0xE9, 0xF1));
    steel.setColorAt(1.0, Rgba(0xB9, 0xC4, 0xD2));
    p.setBrush(steel);
    p.setPen(QPen(Rgba(0x2A, 0x4E, 0x86, 150), 0.7));
    p.drawPath(gear);
    // A ring on the body around the hole, as on a machined gear.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Rgba(0x8C, 0x9A, 0xAE, 170), 0.8));
    p.drawEllipse(c, 5.6, 5.6);
  }
  return WithShadow(layer, QPointF(0, 1.0), 1, Rgba(0, 0, 0, 90));
}

// ---------------------------------------------------------------------------------------------
// Toolbar icons, 32 by 32.

QImage FinishIcon(const QImage& layer) { return WithShadow(layer, QPointF(0, 1.0), 1, Rgba(0, 0, 0, 85)); }

// Two arrows chasing each other round a circle.
QImage DrawReread() {
  QImage layer = NewImage(32, 32);
  {
    QPainter p(&layer);
    Antialias(p);
    const QPointF c(16, 16);
    const double r = 10.0;
    const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);

    QPainterPath shape;
    QPainterPathStroker stroker;
    stroker.setWidth(3.6);
    stroker.setCapStyle(Qt::FlatCap);
    for (double start : {35.0, 215.0}) {
      const double sweep = 128.0;
      QPainterPath arc;
      arc.arcMoveTo(box, start);
      arc.arcTo(box, start, sweep);
      shape = shape.united(stroker.createStroke(arc));
      // The head at the end of the arc, pointing along the turn.
      const double end = start + sweep;
      QPolygonF head;
      head << OnCircle(c, r + 4.6, end - 1.0) << OnCircle(c, r, end + 30.0) << OnCircle(c, r - 4.6, end - 1.0);
      QPainterPath headPath;
      headPath.addPolygon(head);
      headPath.closeSubpath();
      shape = shape.united(headPath);
    }
    shape = shape.simplified();

    QLinearGradient fill(0, 4, 0, 28);
    fill.setColorAt(0.0, Rgba(0x5F, 0xD6, 0x8C));
    fill.setColorAt(1.0, Rgba(0x15, 0x8A, 0x4E));
    p.setBrush(fill);
    p.setPen(QPen(Rgba(0x0E, 0x5E, 0x35), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(shape);
    // A bright line along the upper edge of the arrows gives them some relief.
    p.setClipRect(QRectF(0, 0, 32, 15));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Rgba(255, 255, 255, 110), 0.8));
    QPainterPath inner;
    inner.arcMoveTo(box.adjusted(1.2, 1.2, -1.2, -1.2), 40.0);
    inner.arcTo(box.adjusted(1.2, 1.2, -1.2, -1.2), 40.0, 118.0);
    p.drawPath(inner);
  }
  return FinishIcon(layer);
}

// The folder shapes: the back with its tab, and the front flap, closed or opened.
QPainterPath FolderBack(double left, double top, double right, double bottom) {
  QPainterPath back;
  const double tabRight = left + 11.5;
  back.moveTo(left + 1.5, top);
  back.lineTo(tabRight - 1.5, top);
  back.quadTo(tabRight, top, tabRight + 1.2, top + 1.6);
  back.lineTo(tabRight + 2.2, top + 2.6);
  back.lineTo(right - 1.5, top + 2.6);
  back.quadTo(right, top + 2.6, right, top + 4.1);
  back.lineTo(right, bottom - 1.5);
  back.quadTo(right, bottom, right - 1.5, bottom);
  back.lineTo(left + 1.5, bottom);
  back.quadTo(left, bottom, left, bottom - 1.5);
  back.lineTo(left, top + 1.5);
  back.quadTo(left, top, left + 1.5, top);
  back.closeSubpath();
  return back;
}

void DrawFolderBack(QPainter& p) {
  QLinearGradient backFill(0, 5, 0, 27);
  backFill.setColorAt(0.0, Rgba(0x4F, 0x97, 0xE3));
  backFill.setColorAt(1.0, Rgba(0x2C, 0x67, 0xB8));
  p.setPen(QPen(Rgba(0x1F, 0x4F, 0x93), 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(backFill);
  p.drawPath(FolderBack(2.5, 5.0, 29.5, 27.0));
}

void DrawPaper(QPainter& p, QRectF sheet) {
  p.setPen(QPen(Rgba(0xB8, 0xC2, 0xCE), 0.6));
  p.setBrush(Rgba(0xFB, 0xFC, 0xFE));
  p.drawRect(sheet);
}

QImage DrawFolder() {
  QImage layer = NewImage(32, 32);
  {
    QPainter p(&layer);
    Antialias(p);
    DrawFolderBack(p);
    DrawPaper(p, QRectF(5.0, 8.6, 22.0, 8.0));

    QLinearGradient front(0, 11, 0, 27);
    front.setColorAt(0.0, Rgba(0x9B, 0xCF, 0xFF));
    front.setColorAt(1.0, Rgba(0x4A, 0x98, 0xEA));
    p.setPen(QPen(Rgba(0x22, 0x59, 0xA4), 0.9));
    p.setBrush(front);
    p.drawRoundedRect(QRectF(2.5, 11.0, 27.0, 16.0), 1.8, 1.8);
    p.setPen(QPen(Rgba(255, 255, 255, 170), 0.9));
    p.drawLine(QPointF(4.0, 12.2), QPointF(28.0, 12.2));
    // An embossed groove, as on a real folder's flap.
    p.setPen(QPen(Rgba(0x2E, 0x6F, 0xC0, 120), 0.8));
    p.drawLine(QPointF(10.0, 19.5), QPointF(22.0, 19.5));
    p.setPen(QPen(Rgba(255, 255, 255, 110), 0.8));
    p.drawLine(QPointF(10.0, 20.4), QPointF(22.0, 20.4));
  }
  return FinishIcon(layer);
}

// An open folder with a green arrow leaving it: files come out of it.
QImage DrawOpenFolder() {
  QImage layer = NewImage(32, 32);
  {
    QPainter p(&layer);
    Antialias(p);
    DrawFolderBack(p);
    DrawPaper(p, QRectF(5.0, 8.6, 19.0, 10.0));

    // The flap falls open towards the viewer: its top edge leans right.
    QPainterPath flap;
    flap.moveTo(7.2, 14.0);
    flap.lineTo(30.6, 14.0);
    flap.quadTo(31.4, 14.0, 31.1, 14.9);
    flap.lineTo(27.9, 26.1);
    flap.quadTo(27.6, 27.0, 26.7, 27.0);
    flap.lineTo(3.2, 27.0);
    flap.quadTo(2.3, 27.0, 2.6, 26.1);
    flap.lineTo(6.1, 14.8);
    flap.quadTo(6.4, 14.0, 7.2, 14.0);
    flap.closeSubpath();
    QLinearGradient front(0, 14, 0, 27);
    front.setColorAt(0.0, Rgba(0xA6, 0xD5, 0xFF));
    front.setColorAt(1.0, Rgba(0x4A, 0x98, 0xEA));
    p.setPen(QPen(Rgba(0x22, 0x59, 0xA4), 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(front);
    p.drawPath(flap);
    p.setPen(QPen(Rgba(255, 255, 255, 170), 0.9));
    p.drawLine(QPointF(7.4, 15.1), QPointF(29.8, 15.1));

    // The arrow, rising to the upper right out of the folder.
    QPainterPath arrow;
    arrow.moveTo(12.0, 22.5);
    arrow.lineTo(20.6, 13.9);
    arrow.lineTo(18.0, 11.3);
    arrow.lineTo(27.5, 8.8);
    arrow.lineTo(25.0, 18.3);
    arrow.lineTo(22.4, 15.7);
    arrow.lineTo(13.8, 24.3);
    arrow.closeSubpath();
    // A white halo separates the arrow from the folder behind it.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Rgba(255, 255, 255, 230), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(arrow);
    QLinearGradient green(14, 24, 27, 9);
    green.setColorAt(0.0, Rgba(0x1B, 0x9A, 0x4B));
    green.setColorAt(1.0, Rgba(0x62, 0xD9, 0x7E));
    p.setBrush(green);
    p.setPen(QPen(Rgba(0x0E, 0x63, 0x30), 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(arrow);
  }
  return FinishIcon(layer);
}

// A little landscape for the small screens of the monitor and the slideshow icons.
void DrawTinyLandscape(QPainter& p, const QRectF& r, bool night) {
  p.save();
  p.setClipRect(r);
  QLinearGradient sky(r.topLeft(), r.bottomLeft());
  if (night) {
    sky.setColorAt(0.0, Rgba(0x0C, 0x16, 0x3A));
    sky.setColorAt(1.0, Rgba(0x3B, 0x4E, 0x8C));
  } else {
    sky.setColorAt(0.0, Rgba(0x2F, 0x8C, 0xE8));
    sky.setColorAt(1.0, Rgba(0xB4, 0xE0, 0xFF));
  }
  p.fillRect(r, sky);
  p.setPen(Qt::NoPen);
  if (night) {
    p.setBrush(Rgba(0xFF, 0xF6, 0xD8));
    p.drawEllipse(QPointF(r.right() - r.width() * 0.26, r.top() + r.height() * 0.30), r.height() * 0.16,
                  r.height() * 0.16);
    p.setBrush(Rgba(255, 255, 255, 200));
    const double stars[][2] = {{0.12, 0.20}, {0.30, 0.12}, {0.45, 0.32}, {0.58, 0.15}, {0.22, 0.42}};
    for (const auto& s : stars) p.drawEllipse(QPointF(r.left() + s[0] * r.width(), r.top() + s[1] * r.height()), 0.45, 0.45);
  } else {
    QRadialGradient sun(QPointF(r.right() - r.width() * 0.25, r.top() + r.height() * 0.3), r.height() * 0.3);
    sun.setColorAt(0.0, Rgba(0xFF, 0xF4, 0xB0));
    sun.setColorAt(0.45, Rgba(0xFF, 0xD8, 0x4A));
    sun.setColorAt(0.55, Rgba(0xFF, 0xE8, 0x90, 90));
    sun.setColorAt(1.0, Rgba(0xFF, 0xFF, 0xFF, 0));
    p.setBrush(sun);
    p.drawEllipse(QPointF(r.right() - r.width() * 0.25, r.top() + r.height() * 0.3), r.height() * 0.3,
                  r.height() * 0.3);
  }
  QPainterPath far;
  far.moveTo(r.left(), r.top() + r.height() * 0.72);
  far.quadTo(r.left() + r.width() * 0.30, r.top() + r.height() * 0.38, r.left() + r.width() * 0.62,
             r.top() + r.height() * 0.70);
  far.quadTo(r.left() + r.width() * 0.82, r.top() + r.height() * 0.55, r.right(), r.top() + r.height() * 0.68);
  far.lineTo(r.bottomRight());
  far.lineTo(r.bottomLeft());
  far.closeSubpath();
  p.setBrush(night ? Rgba(0x22, 0x34, 0x5E) : Rgba(0x4F, 0xB8, 0x6A));
  p.drawPath(far);
  QPainterPath near;
  near.moveTo(r.left(), r.top() + r.height() * 0.92);
  near.quadTo(r.left() + r.width() * 0.55, r.top() + r.height() * 0.62, r.right(), r.top() + r.height() * 0.88);
  near.lineTo(r.bottomRight());
  near.lineTo(r.bottomLeft());
  near.closeSubpath();
  p.setBrush(night ? Rgba(0x14, 0x20, 0x3E) : Rgba(0x2C, 0x8C, 0x4A));
  p.drawPath(near);
  p.restore();
}

QImage DrawMonitor() {
  QImage layer = NewImage(32, 32);
  {
    QPainter p(&layer);
    Antialias(p);
    // Stand: neck and foot.
    QPolygonF neck;
    neck << QPointF(13.2, 22.5) << QPointF(18.8, 22.5) << QPointF(19.8, 27.2) << QPointF(12.2, 27.2);
    QLinearGradient metal(12, 0, 20, 0);
    metal.setColorAt(0.0, Rgba(0x9A, 0xA1, 0xAA));
    metal.setColorAt(0.5, Rgba(0xE4, 0xE8, 0xEC));
    metal.setColorAt(1.0, Rgba(0x8C, 0x93, 0x9C));
    p.setPen(QPen(Rgba(0x5A, 0x60, 0x68), 0.7));
    p.setBrush(metal);
    p.drawPolygon(neck);
    QLinearGradient foot(0, 26.5, 0, 29.5);
    foot.setColorAt(0.0, Rgba(0xEE, 0xF0, 0xF3));
    foot.setColorAt(1.0, Rgba(0x9A, 0xA1, 0xAA));
    p.setBrush(foot);
    p.drawRoundedRect(QRectF(8.0, 26.6, 16.0, 2.9), 1.4, 1.4);

    // Bezel.
    QLinearGradient bezel(0, 3.5, 0, 23.5);
    bezel.setColorAt(0.0, Rgba(0x4A, 0x50, 0x59));
    bezel.setColorAt(1.0, Rgba(0x1E, 0x21, 0x26));
    p.setPen(QPen(Rgba(0x12, 0x14, 0x17), 0.9));
    p.setBrush(bezel);
    p.drawRoundedRect(QRectF(1.5, 3.5, 29.0, 19.5), 2.2, 2.2);

    // Screen with the desktop picture.
    const QRectF screen(3.5, 5.5, 25.0, 15.0);
    DrawTinyLandscape(p, screen, false);
    // Glass reflection across the upper left.
    QPainterPath glare;
    glare.moveTo(screen.topLeft());
    glare.lineTo(screen.left() + 13.0, screen.top());
    glare.lineTo(screen.left(), screen.top() + 9.0);
    glare.closeSubpath();
    QLinearGradient glareFill(screen.topLeft(), QPointF(screen.left() + 6, screen.top() + 6));
    glareFill.setColorAt(0.0, Rgba(255, 255, 255, 110));
    glareFill.setColorAt(1.0, Rgba(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glareFill);
    p.drawPath(glare);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Rgba(0, 0, 0, 120), 0.6));
    p.drawRect(screen);
    // Top edge highlight of the bezel.
    p.setPen(QPen(Rgba(255, 255, 255, 70), 0.8));
    p.drawLine(QPointF(3.5, 4.3), QPointF(28.5, 4.3));
  }
  return FinishIcon(layer);
}

// Slideshow: a fan of photographs with a play badge.
void DrawPhoto(QPainter& p, QPointF centre, double angle, QSizeF size, bool night) {
  p.save();
  p.translate(centre);
  p.rotate(angle);
  const QRectF card(-size.width() / 2, -size.height() / 2, size.width(), size.height());
  p.setPen(Qt::NoPen);
  p.setBrush(Rgba(0, 0, 0, 55));
  p.drawRoundedRect(card.translated(0.4, 0.9), 1.0, 1.0);
  p.setPen(QPen(Rgba(0x9C, 0xA4, 0xAE), 0.6));
  p.setBrush(Rgba(0xFD, 0xFD, 0xFD));
  p.drawRoundedRect(card, 1.0, 1.0);
  DrawTinyLandscape(p, card.adjusted(1.6, 1.6, -1.6, -1.6), night);
  p.restore();
}

QImage DrawScreenSaver() {
  QImage layer = NewImage(32, 32);
  {
    QPainter p(&layer);
    Antialias(p);
    // Two photographs fanned out behind the one on show.
    DrawPhoto(p, QPointF(11.0, 12.5), -16.0, QSizeF(17.0, 13.0), false);
    DrawPhoto(p, QPointF(20.5, 11.5), 13.0, QSizeF(17.0, 13.0), false);
    DrawPhoto(p, QPointF(15.0, 17.5), 0.0, QSizeF(21.0, 16.0), true);

    // The play badge.
    const QPointF c(25.0, 25.0);
    QLinearGradient badge(0, 19.5, 0, 30.5);
    badge.setColorAt(0.0, Rgba(0xFF, 0xB3, 0x47));
    badge.setColorAt(1.0, Rgba(0xE8, 0x6A, 0x10));
    p.setPen(QPen(Rgba(255, 255, 255), 1.2));
    p.setBrush(badge);
    p.drawEllipse(c, 5.4, 5.4);
    p.setPen(QPen(Rgba(0xA8, 0x46, 0x05), 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 6.2, 6.2);
    QPolygonF play;
    play << QPointF(c.x() - 1.7, c.y() - 2.9) << QPointF(c.x() + 3.1, c.y()) << QPointF(c.x() - 1.7, c.y() + 2.9);
    p.setPen(QPen(Rgba(255, 255, 255), 0.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Rgba(255, 255, 255));
    p.drawPolygon(play);
  }
  return FinishIcon(layer);
}

// The pictures a HiDPI screen shows often and closely get a second form with twice the pixels,
// "<name>@2x.png"; the backdrop and the badge stay as they are.
bool DrawHiDpiPictures(const QString& folder) {
  drawingScale = 2;
  bool ok = true;
  ok &= Save(DrawListBack(), folder, "ListBack@2x.png");
  for (int frame = 0; frame < 4; ++frame)
    ok &= Save(DrawSpeaker(frame), folder, QString("Speaker%1@2x.png").arg(frame));
  ok &= Save(DrawReread(), folder, "Reread@2x.png");
  ok &= Save(DrawFolder(), folder, "Folder@2x.png");
  ok &= Save(DrawMonitor(), folder, "Monitor@2x.png");
  ok &= Save(DrawScreenSaver(), folder, "ScreenSaver@2x.png");
  ok &= Save(DrawOpenFolder(), folder, "OpenFolder@2x.png");
  drawingScale = 1;
  return ok;
}

bool DrawBundlePictures(const QString& folder) {
  bool ok = true;
  ok &= Save(DrawWindowBack(), folder, "WindowBack.png");
  ok &= Save(DrawListBack(), folder, "ListBack.png");
  for (int frame = 0; frame < 4; ++frame) ok &= Save(DrawSpeaker(frame), folder, QString("Speaker%1.png").arg(frame));
  ok &= Save(DrawActions(), folder, "Actions.png");
  ok &= Save(DrawReread(), folder, "Reread.png");
  ok &= Save(DrawFolder(), folder, "Folder.png");
  ok &= Save(DrawMonitor(), folder, "Monitor.png");
  ok &= Save(DrawScreenSaver(), folder, "ScreenSaver.png");
  ok &= Save(DrawOpenFolder(), folder, "OpenFolder.png");
  return DrawHiDpiPictures(folder) && ok;
}

// ---------------------------------------------------------------------------------------------
// The application icon, on a 32-point grid drawn at each size the desktop's icon theme asks for:
// a framed landscape photo on a rounded tile, with a sound wave in its corner.

QImage DrawAppIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  Antialias(p);
  p.scale(size / 32.0, size / 32.0);

  const QRectF tile(1.5, 1.5, 29, 29);
  QLinearGradient tileFill(0, tile.top(), 0, tile.bottom());
  tileFill.setColorAt(0.0, Rgba(0xF6, 0xF7, 0xF9));
  tileFill.setColorAt(1.0, Rgba(0xC9, 0xD0, 0xDA));
  p.setPen(QPen(Rgba(0x6B, 0x74, 0x80), 0.8));
  p.setBrush(tileFill);
  p.drawRoundedRect(tile, 6.5, 6.5);

  // The photo, slightly turned, with a white border.
  p.save();
  p.translate(15.0, 14.0);
  p.rotate(-6.0);
  const QRectF card(-10.5, -7.5, 21, 15);
  p.setPen(QPen(Rgba(0, 0, 0, 60), 0.6));
  p.setBrush(Rgba(255, 255, 255));
  p.drawRect(card);
  DrawTinyLandscape(p, card.adjusted(1.4, 1.4, -1.4, -1.4), false);
  p.restore();

  // The wave: the speaker's lit arcs in the lower right corner.
  const QPointF centre(21.0, 24.5);
  p.setBrush(Qt::NoBrush);
  for (int wave = 0; wave < 2; ++wave) {
    const double r = 2.6 + 2.8 * wave;
    const QRectF box(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
    QPainterPath arc;
    arc.arcMoveTo(box, -45.0);
    arc.arcTo(box, -45.0, 90.0);
    p.setPen(QPen(Rgba(0x1E, 0x78, 0xE6), 1.7, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(arc);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(Rgba(0x1E, 0x78, 0xE6));
  p.drawEllipse(QPointF(centre.x() - 0.4, centre.y()), 1.3, 1.3);
  return image;
}

bool DrawAppIcons(const QString& name, const QString& folder) {
  bool ok = true;
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString sizeFolder = QDir(folder).filePath(QString("%1x%1/apps").arg(size));
    if (!QDir().mkpath(sizeFolder)) {
      std::fprintf(stderr, "draw_artwork: cannot create %s\n", qPrintable(sizeFolder));
      return false;
    }
    ok &= Save(DrawAppIcon(size), sizeFolder, name + ".png");
  }
  return ok;
}

// ---------------------------------------------------------------------------------------------
// Demo desktop pictures: landscapes and abstract scenes at common screen sizes.

QImage NewOpaque(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::black);
  return image;
}

// A soft cloud: a cluster of blurred white puffs.
void DrawCloud(QPainter& p, QPointF at, double scale, std::mt19937& random, int alpha) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 9; ++i) {
    const QPointF c(at.x() + (unit(random) - 0.5) * 260 * scale, at.y() + (unit(random) - 0.5) * 40 * scale);
    const double r = (50 + unit(random) * 60) * scale;
    QRadialGradient puff(c, r);
    puff.setColorAt(0.0, Rgba(255, 255, 255, alpha));
    puff.setColorAt(0.6, Rgba(255, 255, 255, alpha / 2));
    puff.setColorAt(1.0, Rgba(255, 255, 255, 0));
    p.setBrush(puff);
    p.drawEllipse(c, r, r * 0.6);
  }
}

// A ridge line made of a few summed sines, closed down to the bottom of the picture.
QPainterPath Ridge(double width, double height, double base, const std::vector<std::array<double, 3>>& waves) {
  QPainterPath ridge;
  // The ridge runs a little past both edges, so shifted copies still cover the whole width.
  ridge.moveTo(-0.1 * width, height);
  for (double x = -0.1 * width; x <= 1.1 * width; x += 4) {
    double y = base;
    for (const auto& w : waves) y += w[0] * std::sin(x / width * w[1] * 2 * kPi + w[2]);
    ridge.lineTo(x, y);
  }
  ridge.lineTo(1.1 * width, height);
  ridge.closeSubpath();
  return ridge;
}

QImage DrawBeach(int width, int height) {
  QImage image = NewOpaque(width, height);
  QPainter p(&image);
  Antialias(p);
  std::mt19937 random(1971);
  const double w = width;
  const double h = height;
  const double horizon = h * 0.52;

  QLinearGradient sky(0, 0, 0, horizon);
  sky.setColorAt(0.0, Rgba(0x2A, 0x7F, 0xD4));
  sky.setColorAt(0.7, Rgba(0x8E, 0xC9, 0xF0));
  sky.setColorAt(1.0, Rgba(0xE4, 0xF3, 0xFB));
  p.fillRect(QRectF(0, 0, w, horizon + 1), sky);
  QRadialGradient sun(QPointF(w * 0.78, h * 0.16), h * 0.35);
  sun.setColorAt(0.0, Rgba(255, 255, 240, 255));
  sun.setColorAt(0.08, Rgba(255, 250, 215, 240));
  sun.setColorAt(0.25, Rgba(255, 240, 190, 80));
  sun.setColorAt(1.0, Rgba(255, 255, 255, 0));
  p.fillRect(QRectF(0, 0, w, horizon), sun);
  DrawCloud(p, QPointF(w * 0.22, h * 0.14), h / 1080.0 * 1.3, random, 190);
  DrawCloud(p, QPointF(w * 0.50, h * 0.28), h / 1080.0 * 0.9, random, 150);
  DrawCloud(p, QPointF(w * 0.08, h * 0.36), h / 1080.0 * 0.7, random, 120);

  // The sea, turquoise near the shore.
  const double shore = h * 0.70;
  QLinearGradient sea(0, horizon, 0, shore + h * 0.06);
  sea.setColorAt(0.0, Rgba(0x1B, 0x5E, 0x9A));
  sea.setColorAt(0.45, Rgba(0x1E, 0x8F, 0xB5));
  sea.setColorAt(1.0, Rgba(0x52, 0xD3, 0xD0));
  p.fillRect(QRectF(0, horizon, w, h - horizon), sea);
  // Glitter on the water under the sun.
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 500; ++i) {
    const double t = unit(random);
    const double y = horizon + 4 + t * t * (shore - horizon);
    const double x = w * 0.78 + (unit(random) - 0.5) * (80 + t * 900) * h / 1080.0;
    p.setBrush(Rgba(255, 255, 240, static_cast<int>(40 + 120 * unit(random))));
    p.drawEllipse(QPointF(x, y), 6 + 14 * t, 1 + 1.5 * t);
  }
  // Long swell lines.
  for (int i = 0; i < 14; ++i) {
    const double y = horizon + (shore - horizon) * (0.15 + 0.06 * i);
    QPainterPath line;
    line.moveTo(0, y);
    for (double x = 0; x <= w; x += 16) line.lineTo(x, y + 3 * std::sin(x / (120 + 20 * i) + i));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Rgba(255, 255, 255, 28 + 3 * i), 1.5 + 0.3 * i));
    p.drawPath(line);
  }

  // Sand and the foam line where the waves end.
  QPainterPath sand;
  sand.moveTo(0, h);
  for (double x = 0; x <= w; x += 8) sand.lineTo(x, shore + h * 0.02 * std::sin(x / w * 3 * kPi + 0.6) + h * 0.05 * x / w);
  sand.lineTo(w, h);
  sand.closeSubpath();
  QLinearGradient sandFill(0, shore, 0, h);
  sandFill.setColorAt(0.0, Rgba(0xD9, 0xC2, 0x95));
  sandFill.setColorAt(0.15, Rgba(0xF1, 0xDE, 0xB4));
  sandFill.setColorAt(1.0, Rgba(0xE2, 0xC0, 0x88));
  p.setPen(Qt::NoPen);
  p.setBrush(sandFill);
  p.drawPath(sand);
  QPainterPathStroker foam;
  foam.setWidth(h * 0.012);
  QPainterPath foamEdge;
  for (double x = 0; x <= w; x += 8) {
    const QPointF point(x, shore + h * 0.02 * std::sin(x / w * 3 * kPi + 0.6) + h * 0.05 * x / w);
    if (x == 0) foamEdge.moveTo(point); else foamEdge.lineTo(point);
  }
  p.setBrush(Rgba(255, 255, 255, 200));
  p.drawPath(foam.createStroke(foamEdge));
  // Grain in the sand.
  for (int i = 0; i < 5000; ++i) {
    const double x = unit(random) * w;
    const double y = shore + unit(random) * (h - shore);
    p.setBrush(unit(random) < 0.5 ? Rgba(0xB8, 0x98, 0x60, 60) : Rgba(255, 250, 235, 70));
    p.drawEllipse(QPointF(x, y), 1.4, 1.4);
  }
  return image;
}

QImage DrawMoon(int width, int height) {
  QImage image = NewOpaque(width, height);
  QPainter p(&image);
  Antialias(p);
  std::mt19937 random(1969);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const double w = width;
  const double h = height;

  QLinearGradient sky(0, 0, 0, h);
  sky.setColorAt(0.0, Rgba(0x03, 0x06, 0x14));
  sky.setColorAt(0.7, Rgba(0x0E, 0x1B, 0x3D));
  sky.setColorAt(1.0, Rgba(0x23, 0x33, 0x5E));
  p.fillRect(image.rect(), sky);

  p.setPen(Qt::NoPen);
  for (int i = 0; i < 900; ++i) {
    const double x = unit(random) * w;
    const double y = unit(random) * h * 0.85;
    const double size = 0.5 + std::pow(unit(random), 6) * 2.2;
    p.setBrush(Rgba(255, 255, 245, static_cast<int>(90 + 160 * unit(random))));
    p.drawEllipse(QPointF(x, y), size, size);
  }

  const QPointF centre(w * 0.70, h * 0.34);
  const double r = h * 0.17;
  QRadialGradient halo(centre, r * 3.2);
  halo.setColorAt(0.0, Rgba(200, 215, 255, 90));
  halo.setColorAt(0.35, Rgba(150, 170, 230, 40));
  halo.setColorAt(1.0, Rgba(100, 120, 200, 0));
  p.setBrush(halo);
  p.drawEllipse(centre, r * 3.2, r * 3.2);

  QRadialGradient face(QPointF(centre.x() - r * 0.35, centre.y() - r * 0.35), r * 1.6);
  face.setColorAt(0.0, Rgba(0xFB, 0xF8, 0xEC));
  face.setColorAt(0.6, Rgba(0xE0, 0xDB, 0xCB));
  face.setColorAt(1.0, Rgba(0x9C, 0x98, 0x8E));
  p.setBrush(face);
  p.drawEllipse(centre, r, r);
  p.save();
  QPainterPath disc;
  disc.addEllipse(centre, r, r);
  p.setClipPath(disc);
  // Maria: large, soft grey patches.
  const double maria[][3] = {{-0.25, -0.20, 0.38}, {0.20, -0.30, 0.28}, {0.10, 0.15, 0.33}, {-0.35, 0.30, 0.22}};
  for (const auto& m : maria) {
    const QPointF c(centre.x() + m[0] * r, centre.y() + m[1] * r);
    QRadialGradient patch(c, m[2] * r);
    patch.setColorAt(0.0, Rgba(0x8E, 0x8B, 0x84, 120));
    patch.setColorAt(1.0, Rgba(0x8E, 0x8B, 0x84, 0));
    p.setBrush(patch);
    p.drawEllipse(c, m[2] * r, m[2] * r);
  }
  // Craters: a dark bowl with a lit rim on the side facing the light.
  for (int i = 0; i < 28; ++i) {
    const double angle = unit(random) * 2 * kPi;
    const double distance = std::sqrt(unit(random)) * r * 0.9;
    const QPointF c(centre.x() + std::cos(angle) * distance, centre.y() + std::sin(angle) * distance);
    const double cr = r * (0.025 + std::pow(unit(random), 3) * 0.11);
    p.setBrush(Rgba(0x7A, 0x77, 0x70, 110));
    p.drawEllipse(c, cr, cr);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Rgba(255, 255, 250, 120), std::max(1.0, cr * 0.18)));
    p.drawArc(QRectF(c.x() - cr, c.y() - cr, 2 * cr, 2 * cr), -30 * 16, -180 * 16);
    p.setPen(Qt::NoPen);
  }
  // The terminator: the lower right of the disc lies in shadow.
  QRadialGradient shade(QPointF(centre.x() - r * 0.5, centre.y() - r * 0.5), r * 2.0);
  shade.setColorAt(0.55, Rgba(0, 0, 20, 0));
  shade.setColorAt(1.0, Rgba(0, 0, 20, 170));
  p.setBrush(shade);
  p.drawEllipse(centre, r, r);
  p.restore();

  // Hills in silhouette, with a pale edge where the moonlight catches them.
  const QPainterPath far = Ridge(w, h, h * 0.80, {{h * 0.05, 1.3, 0.4}, {h * 0.02, 4.1, 1.1}, {h * 0.008, 11.0, 2.0}});
  p.setBrush(Rgba(0x14, 0x1E, 0x38));
  p.setPen(QPen(Rgba(0x6A, 0x7A, 0xA8, 120), 2.0));
  p.drawPath(far);
  const QPainterPath near = Ridge(w, h, h * 0.90, {{h * 0.04, 0.9, 2.2}, {h * 0.015, 5.3, 0.3}, {h * 0.006, 17.0, 1.0}});
  p.setBrush(Rgba(0x07, 0x0B, 0x18));
  p.setPen(QPen(Rgba(0x4A, 0x58, 0x80, 120), 1.6));
  p.drawPath(near);
  return image;
}

// A palm tree in silhouette: a leaning trunk and drooping fronds, each a tapered curved blade.
void DrawPalm(QPainter& p, QPointF foot, double height, const QColor& colour) {
  const QPointF crown(foot.x() + height * 0.22, foot.y() - height);
  QPainterPath trunk;
  const int steps = 40;
  QPolygonF leftSide;
  QPolygonF rightSide;
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    // Quadratic curve from the foot to the crown, bowing to the left.
    const QPointF control(foot.x() - height * 0.05, foot.y() - height * 0.55);
    const QPointF point = (1 - t) * (1 - t) * foot + 2 * (1 - t) * t * control + t * t * crown;
    const double halfWidth = height * (0.030 - 0.014 * t);
    leftSide << QPointF(point.x() - halfWidth, point.y());
    rightSide.prepend(QPointF(point.x() + halfWidth, point.y()));
  }
  trunk.addPolygon(leftSide + rightSide);
  trunk.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPath(trunk);

  const double angles[] = {-170, -140, -110, -70, -35, -8, 20, 160};
  for (double degrees : angles) {
    const double a = degrees * kPi / 180.0;
    const double length = height * (0.48 + 0.08 * std::cos(a * 3));
    const QPointF tip(crown.x() + std::cos(a) * length, crown.y() + std::sin(a) * length * 0.55 + length * 0.45);
    const QPointF control(crown.x() + std::cos(a) * length * 0.55, crown.y() - length * 0.30 + std::sin(a) * length * 0.2);
    QPolygonF upper;
    QPolygonF lower;
    for (int i = 0; i <= 30; ++i) {
      const double t = i / 30.0;
      const QPointF point = (1 - t) * (1 - t) * crown + 2 * (1 - t) * t * control + t * t * tip;
      const QPointF tangent = 2 * (1 - t) * (control - crown) + 2 * t * (tip - control);
      const double norm = std::hypot(tangent.x(), tangent.y());
      const QPointF normal(-tangent.y() / norm, tangent.x() / norm);
      const double half = height * 0.035 * std::sin(kPi * std::min(1.0, t * 1.15)) * (1.0 - 0.5 * t);
      // Ragged leaflets along the lower side.
      const double ragged = (i % 2 == 0 ? 1.0 : 1.8);
      upper << point + normal * half;
      lower.prepend(point - normal * half * ragged);
    }
    QPainterPath frond;
    frond.addPolygon(upper + lower);
    frond.closeSubpath();
    p.drawPath(frond);
  }
}

QImage DrawHoliday(int width, int height) {
  QImage image = NewOpaque(width, height);
  QPainter p(&image);
  Antialias(p);
  const double w = width;
  const double h = height;
  const double horizon = h * 0.62;

  QLinearGradient sky(0, 0, 0, horizon);
  sky.setColorAt(0.0, Rgba(0x2B, 0x1E, 0x5C));
  sky.setColorAt(0.35, Rgba(0x8A, 0x34, 0x7C));
  sky.setColorAt(0.70, Rgba(0xF0, 0x6A, 0x4A));
  sky.setColorAt(1.0, Rgba(0xFF, 0xC2, 0x5E));
  p.fillRect(QRectF(0, 0, w, horizon + 1), sky);
  const QPointF sunCentre(w * 0.40, horizon);
  QRadialGradient glow(sunCentre, h * 0.55);
  glow.setColorAt(0.0, Rgba(255, 230, 150, 200));
  glow.setColorAt(1.0, Rgba(255, 200, 120, 0));
  p.fillRect(QRectF(0, 0, w, horizon), glow);
  p.setPen(Qt::NoPen);
  p.setBrush(Rgba(0xFF, 0xE9, 0xA8));
  p.save();
  p.setClipRect(QRectF(0, 0, w, horizon));
  p.drawEllipse(sunCentre, h * 0.11, h * 0.11);
  p.restore();
  // Long, thin evening clouds: soft puffs stretched far sideways.
  const double streaks[][4] = {{0.30, 0.16, 0.55, 150}, {0.55, 0.25, 0.45, 120}, {0.18, 0.33, 0.40, 110},
                               {0.62, 0.41, 0.60, 90}, {0.36, 0.49, 0.35, 80}};
  for (const auto& streak : streaks) {
    p.save();
    p.translate(w * streak[0], h * streak[1]);
    p.scale(12.0, 1.0);
    const double r = h * 0.03;
    QRadialGradient puff(QPointF(0, 0), r);
    puff.setColorAt(0.0, Rgba(0x5E, 0x24, 0x5E, static_cast<int>(streak[3])));
    puff.setColorAt(1.0, Rgba(0x5E, 0x24, 0x5E, 0));
    p.setBrush(puff);
    p.drawEllipse(QPointF(0, 0), r * streak[2] * 2.5, r);
    p.restore();
  }

  QLinearGradient sea(0, horizon, 0, h);
  sea.setColorAt(0.0, Rgba(0xB8, 0x57, 0x5A));
  sea.setColorAt(0.4, Rgba(0x5A, 0x2E, 0x5E));
  sea.setColorAt(1.0, Rgba(0x1E, 0x14, 0x34));
  p.fillRect(QRectF(0, horizon, w, h - horizon), sea);
  // The sun's path on the water, broken into ripples.
  std::mt19937 random(2024);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int i = 0; i < 160; ++i) {
    const double t = i / 160.0;
    const double y = horizon + 3 + t * t * (h - horizon);
    const double spread = h * (0.06 + 0.22 * t);
    const double x = sunCentre.x() + (unit(random) - 0.5) * spread * 2;
    p.setBrush(Rgba(255, 220, 150, static_cast<int>(170 * (1 - t) + 20)));
    p.drawRoundedRect(QRectF(x - spread * 0.4, y, spread * (0.3 + 0.5 * unit(random)), 2 + 5 * t), 2, 2);
  }

  // A spit of land with palms on the right.
  QPainterPath land;
  land.moveTo(w * 0.58, h);
  land.cubicTo(w * 0.66, h * 0.80, w * 0.80, h * 0.74, w, h * 0.72);
  land.lineTo(w, h);
  land.closeSubpath();
  const QColor silhouette = Rgba(0x16, 0x0C, 0x1C);
  p.setBrush(silhouette);
  p.drawPath(land);
  DrawPalm(p, QPointF(w * 0.84, h * 0.76), h * 0.62, silhouette);
  DrawPalm(p, QPointF(w * 0.93, h * 0.74), h * 0.44, silhouette);
  return image;
}

QImage DrawMeadow(int width, int height) {
  QImage image = NewOpaque(width, height);
  QPainter p(&image);
  Antialias(p);
  std::mt19937 random(77);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const double w = width;
  const double h = height;

  QLinearGradient sky(0, 0, 0, h * 0.6);
  sky.setColorAt(0.0, Rgba(0x3E, 0x8E, 0xE0));
  sky.setColorAt(1.0, Rgba(0xCF, 0xEA, 0xFA));
  p.fillRect(image.rect(), sky);
  DrawCloud(p, QPointF(w * 0.30, h * 0.15), h / 1080.0 * 1.4, random, 210);
  DrawCloud(p, QPointF(w * 0.72, h * 0.22), h / 1080.0 * 1.1, random, 190);
  DrawCloud(p, QPointF(w * 0.92, h * 0.10), h / 1080.0 * 0.8, random, 170);

  struct Layer {
    double base;
    std::vector<std::array<double, 3>> waves;
    QColor top;
    QColor bottom;
  };
  const Layer layers[] = {
      {h * 0.56, {{h * 0.04, 1.2, 0.5}, {h * 0.015, 3.7, 1.3}}, Rgba(0x8F, 0xB8, 0xC8), Rgba(0x7F, 0xA8, 0xA8)},
      {h * 0.63, {{h * 0.05, 0.9, 2.0}, {h * 0.02, 2.8, 0.2}}, Rgba(0x7C, 0xC0, 0x6A), Rgba(0x4E, 0x9A, 0x48)},
      {h * 0.72, {{h * 0.06, 0.7, 4.0}, {h * 0.02, 2.1, 1.0}}, Rgba(0x6A, 0xB8, 0x4A), Rgba(0x3A, 0x88, 0x34)},
      {h * 0.86, {{h * 0.05, 0.6, 1.0}, {h * 0.02, 1.7, 3.0}}, Rgba(0x58, 0xA8, 0x3A), Rgba(0x2A, 0x70, 0x26)},
  };
  p.setPen(Qt::NoPen);
  for (const auto& layer : layers) {
    QLinearGradient fill(0, layer.base - h * 0.08, 0, h);
    fill.setColorAt(0.0, layer.top);
    fill.setColorAt(1.0, layer.bottom);
    p.setBrush(fill);
    p.drawPath(Ridge(w, h, layer.base, layer.waves));
  }
  // Wild flowers in the foreground, denser and larger towards the bottom.
  const QColor petals[] = {Rgba(0xFF, 0xF3, 0x6B), Rgba(0xFF, 0xFF, 0xFF), Rgba(0xF2, 0x6B, 0x8A), Rgba(0xB7, 0x8C, 0xF2)};
  for (int i = 0; i < 2200; ++i) {
    const double t = std::sqrt(unit(random));
    const double y = h * (0.80 + 0.20 * t);
    const double x = unit(random) * w;
    const double size = (1.5 + 4.5 * t) * h / 1080.0;
    p.setBrush(petals[static_cast<size_t>(unit(random) * 4) % 4]);
    p.drawEllipse(QPointF(x, y), size, size * 0.8);
  }
  return image;
}

// Aurora: curtains of light over dark mountains, kept to few, broad gradients so the PNG stays small.
QImage DrawAurora(int width, int height) {
  QImage image = NewOpaque(width, height);
  QPainter p(&image);
  Antialias(p);
  std::mt19937 random(1859);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const double w = width;
  const double h = height;

  QLinearGradient sky(0, 0, 0, h);
  sky.setColorAt(0.0, Rgba(0x02, 0x05, 0x12));
  sky.setColorAt(0.6, Rgba(0x06, 0x1E, 0x2E));
  sky.setColorAt(1.0, Rgba(0x0B, 0x33, 0x3C));
  p.fillRect(image.rect(), sky);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 500; ++i) {
    p.setBrush(Rgba(255, 255, 255, static_cast<int>(80 + 150 * unit(random))));
    const double size = 0.6 + std::pow(unit(random), 5) * 1.8;
    p.drawEllipse(QPointF(unit(random) * w, unit(random) * h * 0.7), size, size);
  }

  // Each curtain is a run of vertical strips: bright at its lower hem, fading upwards.
  p.setCompositionMode(QPainter::CompositionMode_Plus);
  struct Curtain {
    double base, amplitude, frequency, phase, tall;
    QColor hem, top;
  };
  const Curtain curtains[] = {
      {0.42, 0.08, 1.3, 0.2, 0.30, Rgba(40, 200, 120, 110), Rgba(40, 120, 160, 0)},
      {0.50, 0.06, 2.1, 1.7, 0.22, Rgba(60, 230, 150, 130), Rgba(120, 60, 160, 0)},
      {0.35, 0.05, 0.8, 3.1, 0.18, Rgba(30, 160, 150, 70), Rgba(160, 60, 140, 0)},
  };
  const double strip = 3.0;
  for (const auto& c : curtains) {
    for (double x = 0; x < w; x += strip) {
      const double u = x / w;
      const double hem = h * (c.base + c.amplitude * std::sin(u * c.frequency * 2 * kPi + c.phase) +
                              0.015 * std::sin(u * 23 + c.phase * 2));
      const double strength = 0.45 + 0.55 * std::pow(std::sin(u * c.frequency * 3.3 + c.phase) * 0.5 + 0.5, 2);
      const double tall = h * c.tall * (0.7 + 0.3 * std::sin(u * 9 + c.phase));
      QLinearGradient ray(0, hem - tall, 0, hem + h * 0.02);
      QColor hemColour = c.hem;
      hemColour.setAlphaF(c.hem.alphaF() * strength);
      ray.setColorAt(0.0, c.top);
      ray.setColorAt(0.85, hemColour);
      ray.setColorAt(1.0, Rgba(c.hem.red(), c.hem.green(), c.hem.blue(), 0));
      p.fillRect(QRectF(x, hem - tall, strip, tall + h * 0.02), ray);
    }
  }
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);

  // Mountains and their reflection in a still lake.
  const double shoreline = h * 0.80;
  const QPainterPath range =
      Ridge(w, shoreline, shoreline - h * 0.12, {{h * 0.06, 1.6, 0.7}, {h * 0.03, 4.2, 2.0}, {h * 0.012, 13.0, 0.4}});
  p.setBrush(Rgba(0x05, 0x0C, 0x14));
  p.drawPath(range);
  QLinearGradient lake(0, shoreline, 0, h);
  lake.setColorAt(0.0, Rgba(0x0B, 0x30, 0x38));
  lake.setColorAt(1.0, Rgba(0x02, 0x08, 0x10));
  p.fillRect(QRectF(0, shoreline, w, h - shoreline), lake);
  // The aurora's glow on the water, then the mountains' mirror image over it.
  QLinearGradient shine(0, shoreline, 0, h);
  shine.setColorAt(0.0, Rgba(60, 220, 150, 60));
  shine.setColorAt(1.0, Rgba(60, 220, 150, 0));
  p.fillRect(QRectF(0, shoreline, w, h - shoreline), shine);
  p.save();
  // The mirror image is squashed a little: it reads as still water without reaching the bottom edge.
  p.translate(0, shoreline);
  p.scale(1, -0.6);
  p.translate(0, -shoreline);
  p.setOpacity(0.85);
  p.setBrush(Rgba(0x03, 0x0A, 0x10));
  p.drawPath(range);
  p.restore();
  // Faint ripples break the mirror up.
  for (int i = 0; i < 18; ++i) {
    const double y = shoreline + (h - shoreline) * (0.05 + 0.05 * i) + 3 * unit(random);
    const double x = unit(random) * w * 0.8;
    p.fillRect(QRectF(x, y, w * (0.1 + 0.2 * unit(random)), 1.5), Rgba(120, 230, 190, 22));
  }
  p.fillRect(QRectF(0, shoreline, w, 1.5), Rgba(90, 200, 160, 60));
  // Towards the viewer the water reflects less and darkens.
  QLinearGradient depth(0, shoreline + h * 0.02, 0, h);
  depth.setColorAt(0.0, Rgba(0, 0, 0, 0));
  depth.setColorAt(1.0, Rgba(0x01, 0x03, 0x06, 235));
  p.fillRect(QRectF(0, shoreline + h * 0.02, w, h), depth);
  return image;
}

// Dunes: flat-shaded sand ridges under a warm sky, in the style of a poster.
QImage DrawDunes(int width, int height) {
  QImage image = NewOpaque(width, height);
  QPainter p(&image);
  Antialias(p);
  const double w = width;
  const double h = height;

  const QColor skyBands[] = {Rgba(0xF7, 0xD9, 0xB0), Rgba(0xF6, 0xCD, 0xA0), Rgba(0xF4, 0xC0, 0x92),
                             Rgba(0xF1, 0xB2, 0x85)};
  for (int i = 0; i < 4; ++i) p.fillRect(QRectF(0, h * 0.12 * i, w, h * 0.12 + 1), skyBands[i]);
  p.fillRect(QRectF(0, h * 0.48, w, h * 0.52), skyBands[3]);
  p.setPen(Qt::NoPen);
  p.setBrush(Rgba(0xFF, 0xF1, 0xD6));
  p.drawEllipse(QPointF(w * 0.68, h * 0.30), h * 0.10, h * 0.10);

  struct Dune {
    double base;
    std::vector<std::array<double, 3>> waves;
    QColor lit;
    QColor shade;
  };
  const Dune dunes[] = {
      {h * 0.55, {{h * 0.05, 1.1, 0.3}, {h * 0.02, 2.7, 1.9}}, Rgba(0xE8, 0xA2, 0x72), Rgba(0xD2, 0x8A, 0x62)},
      {h * 0.66, {{h * 0.06, 0.8, 2.4}, {h * 0.02, 2.2, 0.5}}, Rgba(0xDE, 0x8C, 0x5C), Rgba(0xC2, 0x72, 0x4C)},
      {h * 0.78, {{h * 0.07, 0.6, 4.4}, {h * 0.03, 1.9, 2.6}}, Rgba(0xCE, 0x74, 0x48), Rgba(0xA9, 0x5A, 0x3A)},
      {h * 0.90, {{h * 0.05, 0.5, 1.2}, {h * 0.02, 1.5, 0.8}}, Rgba(0xB5, 0x5C, 0x38), Rgba(0x8E, 0x44, 0x2C)},
  };
  for (const auto& dune : dunes) {
    const QPainterPath shape = Ridge(w, h, dune.base, dune.waves);
    p.setBrush(dune.lit);
    p.drawPath(shape);
    // The shaded flank: the same ridge, shifted, clipped to the dune: a crisp crest line.
    p.save();
    p.setClipPath(shape);
    p.setBrush(dune.shade);
    p.drawPath(Ridge(w, h, dune.base + h * 0.025, dune.waves).translated(w * 0.04, 0));
    p.restore();
  }
  return image;
}

bool DrawDemoPictures(const QString& folder) {
  constexpr int kJpegQuality = 72;
  bool ok = true;
  ok &= Save(DrawBeach(2560, 1440), folder, "Beach.jpg", kJpegQuality);
  ok &= Save(DrawMoon(1920, 1080), folder, "Moon.jpg", kJpegQuality);
  ok &= Save(DrawHoliday(1920, 1080), folder, "Holiday.jpg", kJpegQuality);
  ok &= Save(DrawMeadow(2560, 1440), folder, "Meadow.jpg", kJpegQuality);
  ok &= Save(DrawAurora(1920, 1080), folder, "Aurora.png");
  ok &= Save(DrawDunes(2560, 1440), folder, "Dunes.png");
  return ok;
}

int Usage() {
  std::fprintf(stderr,
               "usage: draw_artwork <output-folder>\n"
               "       draw_artwork --demo-pictures <output-folder>\n"
               "       draw_artwork --app-icon <name> <output-folder>\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Only for the image-format plugins (JPEG); no window system is needed.
  QCoreApplication application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  bool demo = false;
  QString folder;
  QString iconName;
  if (arguments.size() == 2 && !arguments[1].startsWith("--")) {
    folder = arguments[1];
  } else if (arguments.size() == 3 && arguments[1] == "--demo-pictures") {
    demo = true;
    folder = arguments[2];
  } else if (arguments.size() == 4 && arguments[1] == "--app-icon" && !arguments[2].isEmpty()) {
    iconName = arguments[2];
    folder = arguments[3];
  } else {
    return Usage();
  }
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "draw_artwork: cannot create %s\n", qPrintable(folder));
    return 1;
  }
  if (!iconName.isEmpty()) return DrawAppIcons(iconName, folder) ? 0 : 1;
  return (demo ? DrawDemoPictures(folder) : DrawBundlePictures(folder)) ? 0 : 1;
}
