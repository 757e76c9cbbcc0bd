/*
 * Fills a rectangle one row at a time, starting with the given colour and darkening it on each
 * following row.
 */
#include "support/ui/GradientFill.h"

#include <QColor>
#include <QPainter>
#include <QRect>

#include <algorithm>

namespace {

constexpr int StepPerRow = 3;

// Clamped at 0, so a component that starts at 255 reaches 0 on the 86th row and stays there.
int Darker(int component) { return std::max(0, component - StepPerRow); }

}  // namespace

void GradientFill(QPainter& canvas, const QRect& rect, const QColor& startColour) {
  int red = startColour.red();
  int green = startColour.green();
  int blue = startColour.blue();
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    canvas.fillRect(QRect(rect.left(), y, rect.width(), 1), QColor(red, green, blue));
    red = Darker(red);
    green = Darker(green);
    blue = Darker(blue);
  }
}
