/*
 * Paints a square transparent pixmap with a drawing function supplied by the caller, and wraps it
 * as an icon.
 */
#include "support/ui/PaintedIcon.h"

#include <QPainter>
#include <QPixmap>

QIcon PaintedIcon(int size, const std::function<void(QPainter&)>& draw) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  draw(painter);
  return QIcon(pixmap);
}
