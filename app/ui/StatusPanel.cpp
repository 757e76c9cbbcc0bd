/*
 * A sunken status-bar cell, either fixed at its width or growing from that width to fill the rest.
 * Its text is elided to fit and set in full as the tooltip.
 */
#include "app/ui/StatusPanel.h"

#include <QPainter>

TStatusPanel::TStatusPanel(const char* name, int width, bool fillsRest, QWidget* parent)
    : QFrame(parent), width_(width), fillsRest_(fillsRest) {
  setObjectName(name);
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  if (fillsRest_) {
    setMinimumWidth(width_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  } else {
    setFixedWidth(width_);
  }
}

void TStatusPanel::SetText(const QString& text) {
  // An unchanged text skips the repaint and the TextChanged signal.
  if (text == text_) return;
  text_ = text;
  setToolTip(text_);
  update();
  emit TextChanged(text_);
}

QSize TStatusPanel::sizeHint() const {
  return QSize(width_, fontMetrics().height() + 2 * frameWidth() + 4);
}

QSize TStatusPanel::minimumSizeHint() const { return QSize(width_, sizeHint().height()); }

void TStatusPanel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  // Leaves 4 pixels of padding on each side of the text.
  const QRect area = contentsRect().adjusted(4, 0, -4, 0);
  painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft,
                   fontMetrics().elidedText(text_, Qt::ElideRight, area.width()));
}
