/*
 * Emits pressed after QLabel has handled each mouse press.
 */
#include "gateway/tests/ui/ClickLabel.h"

void TClickLabel::mousePressEvent(QMouseEvent* event) {
  QLabel::mousePressEvent(event);
  emit pressed();
}
