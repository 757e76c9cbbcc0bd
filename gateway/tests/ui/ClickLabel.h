// A label that reports a mouse press: the test window's RTS indicator and its loop percentage.
#pragma once

#include <QLabel>

class TClickLabel : public QLabel {
  Q_OBJECT

public:
  using QLabel::QLabel;

signals:
  void pressed();

protected:
  void mousePressEvent(QMouseEvent* event) override;
};
