/*
 * Helpers that create named controls owned by their parent, plus the colour marking for a setting
 * that differs from the device. PaintChanged sets that mark and PaintedChanged recognises it, so
 * the two must stay in step.
 */
#include "gateway/settings/ui/SettingsWidgets.h"

#include "support/ui/PaintedIcon.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace {

// A 16-pixel icon inside a 22-pixel button leaves 3 pixels on each side.
constexpr int kRevertIconSize = 16;
constexpr int kRevertButtonSize = 22;

// The picture "Cancel": a red cross.
QIcon CancelGlyph() {
  return PaintedIcon(kRevertIconSize, [](QPainter& p) {
    p.setPen(QPen(QColor(200, 30, 30), 3, Qt::SolidLine, Qt::RoundCap));
    // The cross runs from 4 to 12 on both axes, centred in the 16-pixel picture.
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
  });
}

}  // namespace

QLineEdit* MakeEdit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  return edit;
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& caption) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  return box;
}

QToolButton* MakeRevertButton(QWidget* parent, const char* name) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setIcon(CancelGlyph());
  button->setIconSize(QSize(kRevertIconSize, kRevertIconSize));
  button->setFixedSize(kRevertButtonSize, kRevertButtonSize);
  // Flat until the pointer is over it, and taking no focus when clicked, so focus stays in the
  // edit being worked on.
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->hide();
  return button;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  return button;
}

// An unchanged control shows the ground it stands on, as every other control does.
void PaintChanged(QWidget& control, bool changed) {
  if (!changed) {
    control.setAutoFillBackground(false);
    // An empty palette also drops any other palette change made to this control.
    control.setPalette(QPalette());
    return;
  }
  QPalette palette = control.palette();
  // The control's own background role is used, so the same call serves edit boxes and check boxes.
  palette.setColor(control.backgroundRole(), kChangedColour);
  control.setPalette(palette);
  control.setAutoFillBackground(true);
}

bool PaintedChanged(const QWidget& control) {
  // Both parts are needed: the colour alone shows nothing unless the control fills its background.
  return control.autoFillBackground() &&
         control.palette().color(control.backgroundRole()) == kChangedColour;
}

void UseDialogFont(QWidget& form) {
  QFont font("Tahoma");
  font.setPointSize(8);
  form.setFont(font);
}
