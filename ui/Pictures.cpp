/*
 * Draws the program's pictures in code. Each private drawing function paints in a square 48 units
 * a side; paint passes it to painted, which makes a transparent pixmap at the screen's pixel ratio
 * and scales the painter so that 48 units fill the requested size. The public functions pick a
 * drawing from an enum value and return a null pixmap for a value no case handles. The gradients
 * from shade run over the fixed 48-unit height, so drawings that share colours shade alike
 * whatever their position.
 */
#include "ui/Pictures.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace pictures {

namespace {

// The program's own pictures are drawn in 48 units.
template <class Draw>
QPixmap paint(int size, Draw draw) {
  // Fixes the unit count at 48 for every drawing in this file.
  return painted(size, 48, draw);
}

QBrush shade(QColor top, QColor bottom) {
  // The gradient runs from y = 0 to y = 48 in the drawing's units, not over the shape's bounds. A
  // shape near the top is therefore shaded mostly in `top`, and one near the bottom mostly in
  // `bottom`.
  QLinearGradient g(0, 0, 0, 48);
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  return g;
}

void disc(QPainter& p, QColor a, QColor b) {
  // A circle inset 3 units from each edge, outlined in a darker tone of its lower colour.
  p.setPen(QPen(b.darker(130), 1.5));
  p.setBrush(shade(a, b));
  p.drawEllipse(QRectF(3, 3, 42, 42));
}

// The roof is drawn first, and the walls, which start at y = 23, cover the roof's lower edge line
// at y = 24. Then come the window and the door.
void home(QPainter& p) {
  p.setPen(QPen(QColor(0x8A, 0x3B, 0x12), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(shade(QColor(0xF0, 0x6A, 0x2E), QColor(0xB8, 0x40, 0x10)));
  p.drawPolygon(QPolygonF({QPointF(4, 24), QPointF(24, 6), QPointF(44, 24)}));
  p.setPen(QPen(QColor(0x6B, 0x55, 0x3A), 1.5));
  p.setBrush(shade(QColor(0xFF, 0xF4, 0xDC), QColor(0xE8, 0xD5, 0xAE)));
  p.drawRect(QRectF(10, 23, 28, 20));
  p.setBrush(QColor(0x5B, 0x8C, 0xD6));
  p.drawRect(QRectF(15, 28, 7, 7));
  p.setBrush(QColor(0x9A, 0x5B, 0x2A));
  p.drawRect(QRectF(26, 29, 8, 14));
}

// A tray outline, then the lighter inner slot drawn over it, then a thick arrow drawn last so that
// it lies over the tray's rim.
void inbox(QPainter& p) {
  p.setPen(QPen(QColor(0x1E, 0x4F, 0x8F), 1.5));
  p.setBrush(shade(QColor(0x8C, 0xC4, 0xFF), QColor(0x3A, 0x7B, 0xD5)));
  QPainterPath tray;
  tray.moveTo(4, 26);
  tray.lineTo(12, 10);
  tray.lineTo(36, 10);
  tray.lineTo(44, 26);
  tray.lineTo(44, 42);
  tray.lineTo(4, 42);
  tray.closeSubpath();
  p.drawPath(tray);
  p.setBrush(QColor(0xE9, 0xF3, 0xFF));
  QPainterPath slot;
  slot.moveTo(8, 27);
  slot.lineTo(17, 27);
  slot.lineTo(20, 32);
  slot.lineTo(28, 32);
  slot.lineTo(31, 27);
  slot.lineTo(40, 27);
  slot.lineTo(40, 38);
  slot.lineTo(8, 38);
  slot.closeSubpath();
  p.drawPath(slot);
  p.setPen(QPen(QColor(0x1B, 0x9E, 0x3E), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawLine(QPointF(24, 4), QPointF(24, 22));
  p.drawPolyline(QPolygonF({QPointF(18, 16), QPointF(24, 22), QPointF(30, 16)}));
}

// With no pen, the funnel is drawn as a flat shape on the disc.
void process(QPainter& p) {
  disc(p, QColor(0xFF, 0xD8, 0x6B), QColor(0xE0, 0x9A, 0x10));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x7A, 0x4A, 0x00));
  QPainterPath funnel;
  funnel.moveTo(12, 13);
  funnel.lineTo(36, 13);
  funnel.lineTo(27, 25);
  funnel.lineTo(27, 35);
  funnel.lineTo(21, 38);
  funnel.lineTo(21, 25);
  funnel.closeSubpath();
  p.drawPath(funnel);
}

// A sheet with text lines, and a lens over it.
void review(QPainter& p) {
  p.setPen(QPen(QColor(0x55, 0x55, 0x55), 1.5));
  p.setBrush(shade(Qt::white, QColor(0xE4, 0xE4, 0xE4)));
  p.drawRoundedRect(QRectF(6, 4, 28, 36), 3, 3);
  p.setPen(QPen(QColor(0x88, 0x88, 0x88), 2));
  // y takes 12, 18 and 24 only, since 30 is past 28, so three lines are drawn.
  for (int y = 12; y <= 28; y += 6) p.drawLine(QPointF(11, y), QPointF(29, y));
  p.setPen(QPen(QColor(0x2F, 0x5D, 0x9A), 3));
  // The lens brush has an alpha of 200, so the lines under the lens still show through.
  p.setBrush(QColor(0xCF, 0xE6, 0xFF, 200));
  p.drawEllipse(QRectF(20, 20, 16, 16));
  p.setPen(QPen(QColor(0x2F, 0x5D, 0x9A), 5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(34, 34), QPointF(43, 43));
}

void actions(QPainter& p) {
  disc(p, QColor(0x7F, 0xE0, 0x8C), QColor(0x22, 0x9A, 0x3A));
  p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // No brush, so the polyline stays an open stroke and is not filled as a triangle.
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygonF({QPointF(14, 25), QPointF(21, 32), QPointF(35, 16)}));
}

void tools(QPainter& p) {
  // The tool is drawn upright around the centre (24,24) and turned 45 degrees, so the coordinates
  // below are relative to the centre. The painter is local to painted, so the transform does not
  // outlive this drawing.
  p.translate(24, 24);
  p.rotate(45);
  p.setPen(QPen(QColor(0x44, 0x44, 0x50), 1.5));
  p.setBrush(shade(QColor(0xD8, 0xDC, 0xE6), QColor(0x88, 0x8E, 0x9C)));
  p.drawRoundedRect(QRectF(-4, -6, 8, 26), 3, 3);
  QPainterPath head;
  head.addEllipse(QRectF(-11, -22, 22, 22));
  QPainterPath notch;
  notch.addRect(QRectF(-4, -24, 8, 11));
  // The head is a circle with a rectangle cut out of its top, which leaves an open jaw.
  p.drawPath(head.subtracted(notch));
  p.setBrush(QColor(0xC8, 0x3C, 0x2A));
  p.drawRoundedRect(QRectF(-5, 6, 10, 17), 3, 3);
}

void help(QPainter& p) {
  disc(p, QColor(0x86, 0xB8, 0xFF), QColor(0x2A, 0x62, 0xC8));
  QFont f("Sans Serif");
  // The pixel size is set in drawing units, so the painter's scale shrinks or grows the glyph with
  // the picture.
  f.setPixelSize(30);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRectF(3, 3, 42, 42), Qt::AlignCenter, "?");
}

// Three book spines side by side on a shelf line.
void resources(QPainter& p) {
  const QColor covers[] = {QColor(0xC0, 0x39, 0x2B), QColor(0x29, 0x80, 0xB9),
                           QColor(0x27, 0xAE, 0x60)};
  for (int i = 0; i < 3; ++i) {
    p.setPen(QPen(covers[i].darker(140), 1.2));
    p.setBrush(shade(covers[i].lighter(130), covers[i]));
    // The middle book (i = 1) starts 4 units lower and is 4 units shorter: it sits at y 12 with
    // height 30, against y 8 and height 34. So all three bottoms meet at y 42.
    p.drawRoundedRect(QRectF(6 + i * 12, 8 + (i == 1 ? 4 : 0), 11, 34 - (i == 1 ? 4 : 0)), 2, 2);
    p.setPen(QPen(QColor(255, 255, 255, 170), 1.5));
    p.drawLine(QPointF(9 + i * 12, 16 + (i == 1 ? 4 : 0)),
               QPointF(14 + i * 12, 16 + (i == 1 ? 4 : 0)));
  }
  p.setPen(QPen(QColor(0x5A, 0x40, 0x20), 2));
  p.drawLine(QPointF(3, 43), QPointF(45, 43));
}

// A rounded square with a white V and a dot.
void program(QPainter& p) {
  p.setPen(QPen(QColor(0x14, 0x3D, 0x73), 1.5));
  p.setBrush(shade(QColor(0x4F, 0x93, 0xE8), QColor(0x17, 0x4A, 0x9C)));
  p.drawRoundedRect(QRectF(2, 2, 44, 44), 10, 10);
  p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygonF({QPointF(12, 14), QPointF(24, 36), QPointF(36, 14)}));
  p.setPen(QPen(QColor(0xFF, 0xD2, 0x3F), 4, Qt::SolidLine, Qt::RoundCap));
  // drawPoint with a 4-unit round-capped pen makes a dot 4 units across.
  p.drawPoint(QPointF(38, 38));
}

void options(QPainter& p) {
  p.setPen(QPen(QColor(0x55, 0x55, 0x60), 1.5));
  p.setBrush(shade(QColor(0xE8, 0xEA, 0xF0), QColor(0x9A, 0x9E, 0xAA)));
  QPainterPath gear;
  // Each tooth is the square (-4,-21) to (4,-13) around the centre, turned by i times 45 degrees,
  // which gives eight teeth reaching 13 to 21 units out.
  for (int i = 0; i < 8; ++i) {
    QTransform t;
    t.translate(24, 24);
    t.rotate(i * 45);
    QPainterPath tooth;
    tooth.addRect(QRectF(-4, -21, 8, 8));
    gear.addPath(t.map(tooth));
  }
  // The body has a radius of 15, so the teeth, which start 13 out, overlap it by 2 units.
  gear.addEllipse(QRectF(9, 9, 30, 30));
  // simplified() merges the overlapping teeth and body into one outline, so no inner edges are
  // stroked.
  gear = gear.simplified();
  QPainterPath hole;
  hole.addEllipse(QRectF(18, 18, 12, 12));
  p.drawPath(gear.subtracted(hole));
}

void contexts(QPainter& p) {
  p.setPen(QPen(QColor(0x8E, 0x24, 0x24), 1.5));
  p.setBrush(shade(QColor(0xFF, 0x7A, 0x6B), QColor(0xC8, 0x32, 0x28)));
  QPainterPath pin;
  // The pin starts at its tip. A curve climbs to (8,18), an arc over the rectangle (8,2,32,32)
  // sweeps from 180 degrees across the top to (40,18), and a mirrored curve returns to the tip.
  pin.moveTo(24, 45);
  pin.cubicTo(10, 28, 8, 22, 8, 18);
  pin.arcTo(QRectF(8, 2, 32, 32), 180, -180);
  pin.cubicTo(40, 22, 38, 28, 24, 45);
  p.drawPath(pin);
  p.setBrush(Qt::white);
  // The white hole is centred at (24,18), the same centre as the arc, with a radius of 6 against
  // the arc's 16.
  p.drawEllipse(QRectF(18, 12, 12, 12));
}

void someday(QPainter& p) {
  p.setPen(QPen(QColor(0x50, 0x3A, 0x8C), 1.5));
  p.setBrush(shade(QColor(0xB9, 0xA4, 0xF2), QColor(0x6E, 0x4F, 0xC4)));
  // The calendar body and page, then the two rings drawn over its top edge.
  p.drawRoundedRect(QRectF(5, 8, 38, 36), 4, 4);
  p.setBrush(QColor(0xF7, 0xF4, 0xFF));
  p.drawRect(QRectF(9, 17, 30, 23));
  p.setPen(QPen(QColor(0x50, 0x3A, 0x8C), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(15, 4), QPointF(15, 12));
  p.drawLine(QPointF(33, 4), QPointF(33, 12));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xF2, 0xB4, 0x22));
  QPainterPath star;
  // Ten vertices 36 degrees apart, alternating radius 7.5 and 3.2, make a five-pointed star. i = 0
  // sits at -90 degrees, the top point at (24, 21.5).
  for (int i = 0; i < 10; ++i) {
    double r = i % 2 ? 3.2 : 7.5;
    double a = (i * 36 - 90) * 3.14159265 / 180;
    QPointF pt(24 + r * std::cos(a), 29 + r * std::sin(a));
    // The first vertex starts the path and every later one extends it.
    i ? star.lineTo(pt) : star.moveTo(pt);
  }
  star.closeSubpath();
  p.drawPath(star);
}

void reference(QPainter& p) {
  p.setPen(QPen(QColor(0x6B, 0x4A, 0x12), 1.5));
  p.setBrush(shade(QColor(0xF8, 0xD5, 0x7E), QColor(0xD9, 0xA2, 0x2B)));
  QPainterPath folder;
  // The folder outline includes the raised tab on its upper left.
  folder.moveTo(4, 12);
  folder.lineTo(18, 12);
  folder.lineTo(22, 16);
  folder.lineTo(44, 16);
  folder.lineTo(44, 42);
  folder.lineTo(4, 42);
  folder.closeSubpath();
  p.drawPath(folder);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(10, 20, 28, 16));
  p.setPen(QPen(QColor(0xAA, 0xAA, 0xAA), 1.5));
  // y takes 25 and 29, so two lines are drawn on the sheet.
  for (int y = 25; y <= 32; y += 4) p.drawLine(QPointF(14, y), QPointF(34, y));
}

// Bars of hours, each stacked of two colours, over a base line: where the time went.
void reports(QPainter& p) {
  // low is the lower segment's height and high the upper's. For the first bar, the lower rectangle
  // runs from y 23 to 42 and the upper from y 11 to 23.
  const struct { double x, low, high; } bars[] = {{7, 19, 12}, {19, 12, 14}, {31, 24, 12}};
  p.setPen(Qt::NoPen);
  for (const auto& b : bars) {
    p.setBrush(shade(QColor(0x4A, 0x80, 0xC8), QColor(0x2A, 0x58, 0x98)));
    p.drawRect(QRectF(b.x, 42 - b.low, 10, b.low));
    p.setBrush(shade(QColor(0xF4, 0xB0, 0x50), QColor(0xD8, 0x88, 0x20)));
    p.drawRect(QRectF(b.x, 42 - b.low - b.high, 10, b.high));
  }
  p.setPen(QPen(QColor(0x40, 0x40, 0x40), 2.5, Qt::SolidLine, Qt::RoundCap));
  // The base line sits at 42.5, so the bars stand on it.
  p.drawLine(QPointF(4, 42.5), QPointF(44, 42.5));
}

}  // namespace

QPixmap painted(int size, qreal units, const std::function<void(QPainter&)>& draw) {
  // Without an application object, the ratio falls back to 1.
  const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
  // The pixmap has size times ratio device pixels; with its pixel ratio set, it is laid out at
  // `size`. For size 40 at ratio 2, that is 80 by 80 pixels shown as 40.
  QPixmap pm(QSize(size, size) * ratio);
  pm.setDevicePixelRatio(ratio);
  // A new QPixmap's contents are undefined, so it is cleared before anything is drawn.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // QPainter already accounts for the pixmap's pixel ratio, so this scale maps only units to
  // logical pixels: for size 40 and 48 units, that is 40/48.
  p.scale(size / units, size / units);
  draw(p);
  return pm;
}

QPixmap navigation(Nav which, int size) {
  switch (which) {
    case Nav::Home:
      return paint(size, home);
    case Nav::Inbox:
      return paint(size, inbox);
    case Nav::Process:
      return paint(size, process);
    case Nav::Review:
      return paint(size, review);
    case Nav::Actions:
      return paint(size, actions);
    case Nav::Tools:
      return paint(size, tools);
    case Nav::Help:
      return paint(size, help);
    case Nav::Resources:
      return paint(size, resources);
  }
  // Reached only for a value outside the listed enumerators, and gives a null pixmap.
  return {};
}

QIcon program_icon() {
  QIcon icon;
  // Each size is drawn at its own resolution, so QIcon can pick the pixmap nearest to the size it
  // needs.
  for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(paint(size, program));
  return icon;
}

void draw_program_icon(QPainter& p) {
  // Draws straight onto the caller's painter with no scaling of its own and leaves the last pen
  // and brush set on it.
  program(p);
}

QPixmap tool(Tool which, int size) {
  switch (which) {
    case Tool::Options:
      return paint(size, options);
    case Tool::Contexts:
      return paint(size, contexts);
    case Tool::Someday:
      return paint(size, someday);
    case Tool::Reference:
      return paint(size, reference);
    case Tool::Reports:
      return paint(size, reports);
  }
  // Reached only for a value outside the listed enumerators.
  return {};
}

namespace {

// Bells and legs are drawn first, then the body and face over them.
void alarm_clock(QPainter& p) {
  const QColor rim(0x9C, 0x1F, 0x1F);
  // Bells, then legs, behind the body.
  p.setPen(QPen(rim, 1.5));
  p.setBrush(shade(QColor(0xFF, 0xD5, 0x4F), QColor(0xD9, 0x9A, 0x12)));
  // QPainter measures pie angles in sixteenths of a degree. The left bell is a half-disc from 30
  // to 210 degrees, and the right one from -30 to 150, so the two tilt outwards.
  p.drawPie(QRectF(3, 3, 17, 17), 30 * 16, 180 * 16);
  p.drawPie(QRectF(28, 3, 17, 17), -30 * 16, 180 * 16);
  p.setPen(QPen(rim, 3.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(14, 38), QPointF(9, 45));
  p.drawLine(QPointF(34, 38), QPointF(39, 45));
  p.setPen(QPen(rim, 1.5));
  p.setBrush(shade(QColor(0xF2, 0x5A, 0x4A), QColor(0xB3, 0x24, 0x1C)));
  p.drawEllipse(QRectF(6, 8, 36, 36));
  p.setBrush(QColor(0xFF, 0xFB, 0xF2));
  // The face is centred at (24,26) with a radius of 14, and the marks and hands below use that
  // centre.
  p.drawEllipse(QRectF(10, 12, 28, 28));
  // Hour marks and the hands at ten past ten.
  p.setPen(QPen(QColor(0x55, 0x55, 0x55), 1.5, Qt::SolidLine, Qt::RoundCap));
  // i takes 0, 3, 6 and 9, so only the four quarter-hour marks are drawn, each 11 to 13 units from
  // the centre. At i = 3, the mark runs from x 35 to x 37 at y 26.
  for (int i = 0; i < 12; i += 3) {
    double a = i * 30 * 3.14159265 / 180;
    p.drawLine(QPointF(24 + 11 * std::sin(a), 26 - 11 * std::cos(a)),
               QPointF(24 + 13 * std::sin(a), 26 - 13 * std::cos(a)));
  }
  p.setPen(QPen(QColor(0x22, 0x22, 0x22), 2.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(24, 26), QPointF(18, 21));
  p.drawLine(QPointF(24, 26), QPointF(31, 18));
  p.setBrush(rim);
  p.setPen(Qt::NoPen);
  // The rim-coloured dot covers the point where the two hands meet.
  p.drawEllipse(QPointF(24, 26), 2, 2);
}

}  // namespace

QPixmap alarm(int size) {
  // Uses the same 48-unit drawing at any requested size.
  return paint(size, alarm_clock);
}

}  // namespace pictures

namespace pictures {

namespace {

// A group of records: a blue box with two stacked sheets in it.
void group_node(QPainter& p) {
  // The two sheets are drawn first, so the box drawn next covers all but their tops.
  p.setPen(QPen(QColor(0x1E, 0x4F, 0x8F), 2));
  p.setBrush(QColor(0xE9, 0xF3, 0xFF));
  p.drawRoundedRect(QRectF(12, 5, 26, 18), 2, 2);
  p.drawRoundedRect(QRectF(9, 10, 30, 18), 2, 2);
  p.setBrush(shade(QColor(0x8C, 0xC4, 0xFF), QColor(0x3A, 0x7B, 0xD5)));
  // The box is drawn last, and the light stroke across it is its handle.
  p.drawRoundedRect(QRectF(4, 18, 40, 25), 4, 4);
  p.setPen(QPen(QColor(0xE9, 0xF3, 0xFF), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(17, 29), QPointF(31, 29));
}

// A project: an orange clipboard with a few lines of steps.
void project_node(QPainter& p) {
  // The board, then the white sheet, then the clip drawn across the top edge.
  p.setPen(QPen(QColor(0x8A, 0x3B, 0x12), 2));
  p.setBrush(shade(QColor(0xF6, 0xA2, 0x5E), QColor(0xC8, 0x5A, 0x1A)));
  p.drawRoundedRect(QRectF(7, 6, 34, 39), 4, 4);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(12, 13, 24, 27));
  p.setBrush(QColor(0x6B, 0x55, 0x3A));
  p.drawRoundedRect(QRectF(17, 3, 14, 7), 2, 2);
  p.setPen(QPen(QColor(0x8A, 0x3B, 0x12), 3, Qt::SolidLine, Qt::RoundCap));
  // y takes 20, 27 and 34, so three step lines are drawn.
  for (int y = 20; y <= 34; y += 7) p.drawLine(QPointF(16, y), QPointF(32, y));
}

}  // namespace

QPixmap review_node(ReviewNode which, int size) {
  switch (which) {
    case ReviewNode::Group:
      return paint(size, group_node);
    case ReviewNode::Project:
      return paint(size, project_node);
    case ReviewNode::Action:
      // The action node reuses the tick drawing, so the two pictures always match.
      return paint(size, actions);  // the tick of the Actions page
  }
  return {};
}

}  // namespace pictures
