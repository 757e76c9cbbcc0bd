/*
 * Draws each finder button icon with QPainter on a 32-pixel canvas, handing the drawing function
 * to PaintedIcon. Every coordinate is in that 0 to 32 space. OnCircle turns an angle into a point,
 * for the gear's teeth, the stop sign's corners and the arrow head.
 */
#include "gateway/ui/FinderGlyphs.h"

#include "support/ui/PaintedIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

constexpr int kSize = 32;

QIcon Glyph(const std::function<void(QPainter&)>& draw) { return PaintedIcon(kSize, draw); }

QPointF OnCircle(const QPointF& centre, double radius, double degrees) {
  const double radians = degrees * std::numbers::pi / 180.0;
  // Angle 0 points right and 90 points up, hence the minus on y; for example OnCircle((16, 16),
  // 10, 90) gives (16, 6).
  return centre + QPointF(radius * std::cos(radians), -radius * std::sin(radians));
}

}  // namespace

QIcon SearchGlyph() {
  return Glyph([](QPainter& p) {
    p.setPen(QPen(QColor(90, 60, 30), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(20, 20), QPointF(28, 28));
    p.setPen(QPen(QColor(40, 40, 60), 2.5));
    p.setBrush(QColor(170, 215, 250));
    p.drawEllipse(QPointF(13, 13), 9, 9);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    // Qt arc angles are in sixteenths of a degree. This highlight starts at 100° and turns 70°
    // counterclockwise over the lens's upper left.
    p.drawArc(QRectF(8, 8, 10, 10), 100 * 16, 70 * 16);
  });
}

QIcon WebGlyph() {
  return Glyph([](QPainter& p) {
    const QPointF centre(16, 16);
    p.setPen(QPen(QColor(20, 70, 140), 2));
    p.setBrush(QColor(90, 160, 230));
    p.drawEllipse(centre, 13, 13);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(230, 245, 255), 1.5));
    p.drawEllipse(centre, 6, 13);
    p.drawLine(QPointF(16, 3), QPointF(16, 29));
    p.drawLine(QPointF(3, 16), QPointF(29, 16));
    // Two latitude lines, 6.5 above and below the equator, shortened to stay inside the radius-13
    // disc.
    p.drawLine(QPointF(6, 9.5), QPointF(26, 9.5));
    p.drawLine(QPointF(6, 22.5), QPointF(26, 22.5));
  });
}

QIcon TrashGlyph() {
  return Glyph([](QPainter& p) {
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(QColor(190, 190, 195));
    QPolygonF body;
    body << QPointF(8, 10) << QPointF(24, 10) << QPointF(22, 29) << QPointF(10, 29);
    p.drawPolygon(body);
    p.drawRoundedRect(QRectF(6, 6, 20, 4), 1, 1);
    p.drawRect(QRectF(13, 3, 6, 3));
    for (double x : {12.5, 16.0, 19.5}) p.drawLine(QPointF(x, 13), QPointF(x, 26));
  });
}

QIcon ConfigureGlyph() {
  return Glyph([](QPainter& p) {
    const QPointF centre(16, 16);
    QPainterPath gear;
    for (int tooth = 0; tooth < 8; ++tooth) {
      const double angle = tooth * 45.0;
      QPolygonF shape;
      // Each tooth is a trapezoid: ±16° at radius 10 and ±10° at radius 14, eight of them 45°
      // apart.
      shape << OnCircle(centre, 10, angle - 16) << OnCircle(centre, 14, angle - 10)
            << OnCircle(centre, 14, angle + 10) << OnCircle(centre, 10, angle + 16);
      gear.addPolygon(shape);
      gear.closeSubpath();
    }
    gear.addEllipse(centre, 10.5, 10.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 120, 135));
    // The teeth overlap the 10.5 disc; simplified() merges the overlapping subpaths into one
    // outline, so no seams show.
    p.drawPath(gear.simplified());
    p.setBrush(QColor(235, 235, 240));
    p.drawEllipse(centre, 4.5, 4.5);
  });
}

QIcon ApplicationsGlyph() {
  return Glyph([](QPainter& p) {
    const QColor colours[] = {{230, 80, 60}, {70, 170, 80}, {60, 120, 220}, {240, 180, 40}};
    for (int i = 0; i < 4; ++i) {
      p.setPen(QPen(colours[i].darker(140), 1.5));
      p.setBrush(colours[i]);
      // A 2 × 2 grid: i % 2 picks the column and i / 2 the row, at a pitch of 13 for tiles of 11,
      // leaving 2-pixel gaps; i = 3 lands at (17, 17).
      p.drawRoundedRect(QRectF(4 + (i % 2) * 13, 4 + (i / 2) * 13, 11, 11), 2.5, 2.5);
    }
  });
}

QIcon RotateRightGlyph() {
  return Glyph([](QPainter& p) {
    const QColor green(30, 150, 60);
    const QPointF centre(16, 16);
    constexpr double kRadius = 10;
    constexpr double kEnd = 200;  // the arc turns clockwise from the top left round to here
    p.setPen(QPen(green, 4, Qt::SolidLine, Qt::FlatCap));
    // The arc starts at 110° and spans −270°, and a negative span runs clockwise. It therefore
    // ends at −160°, which is kEnd's 200°, on the radius-10 circle around the centre.
    p.drawArc(QRectF(6, 6, 20, 20), 110 * 16, -270 * 16);
    // The arrow head at the arc's end, pointing on clockwise.
    const double radians = kEnd * std::numbers::pi / 180.0;
    // (sin, cos) is the clockwise tangent: at 200° it is about (−0.34, −0.94), pointing up from
    // the arc's lower-left end.
    const QPointF along(std::sin(radians), std::cos(radians));
    const QPointF across(-along.y(), along.x());
    const QPointF base = OnCircle(centre, kRadius, kEnd);
    QPolygonF head;
    // The tip lies 7 pixels ahead along the arc, and the base corners lie 6 pixels to each side.
    head << base + along * 7 << base + across * 6 << base - across * 6;
    p.setPen(Qt::NoPen);
    p.setBrush(green);
    p.drawPolygon(head);
  });
}

QIcon CloseGlyph() {
  return Glyph([](QPainter& p) {
    p.setPen(QPen(QColor(150, 20, 20), 1.5));
    p.setBrush(QColor(215, 45, 40));
    p.drawEllipse(QPointF(16, 16), 13, 13);
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11, 11), QPointF(21, 21));
    p.drawLine(QPointF(21, 11), QPointF(11, 21));
  });
}

QIcon StopGlyph() {
  return Glyph([](QPainter& p) {
    QPolygonF octagon;
    for (int corner = 0; corner < 8; ++corner)
      octagon << OnCircle({16, 16}, 14, 22.5 + corner * 45.0);
    p.setPen(QPen(QColor(120, 10, 10), 1.5));
    p.setBrush(QColor(210, 30, 30));
    p.drawPolygon(octagon);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 13.5, 14, 5));
  });
}
