// Small pieces the two gateway settings dialogs are built from: named edit boxes and check boxes,
// the revert buttons, the colour of a changed setting, and the centred OK and cancel buttons.
#pragma once

#include <QColor>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

// The colour a control takes while its setting differs from the gateway's.
inline const QColor kChangedColour(225, 225, 0);

QLineEdit* MakeEdit(QWidget* parent, const char* name);
QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& caption);
// A small button with a red cross, hidden until its setting differs from the gateway's.
QToolButton* MakeRevertButton(QWidget* parent, const char* name);
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption);

// The changed colour, or back to the colour of the ground.
void PaintChanged(QWidget& control, bool changed);
bool PaintedChanged(const QWidget& control);

// The dialogs' font.
void UseDialogFont(QWidget& form);
