/*
 * The left-hand panel: radio buttons for the operating mode, check boxes for the state flags and a
 * spin box for the cab's floor. A user change writes the matching field of the shared
 * TLiftControls and emits ModeChanged, StateChanged or FloorChanged. Handlers skip the emit when
 * the value is unchanged. ShowMode, ShowState and ShowFloor copy the controls back into the
 * widgets with signals blocked, so refreshing from the model never echoes a change.
 */
#include "app/ui/LiftPanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

TLiftPanel::TLiftPanel(TLiftControls& controls, QWidget* parent)
    : QWidget(parent), controls_(controls), modes_(new QButtonGroup(this)), floor_(nullptr) {
  setObjectName("PanelLeft");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(MakeModeGroup());
  layout->addWidget(MakeStateGroup());
  layout->addWidget(MakeFloorGroup());
  layout->addStretch(1);
  ShowAll();
}

QWidget* TLiftPanel::MakeModeGroup() {
  auto* group = new QGroupBox("Режим работы", this);
  group->setObjectName("RadioGroupRegim");
  auto* layout = new QVBoxLayout(group);
  layout->setSpacing(2);
  for (int i = 0; i < kModeCount; ++i) {
    auto* button =
        new QRadioButton(QString::fromUtf8(kModeItems[static_cast<std::size_t>(i)]), group);
    button->setObjectName(QStringLiteral("RadioButtonRegim%1").arg(i));
    // The button's id equals its index, so the id that idClicked passes is the mode number stored
    // in Regim.
    modes_->addButton(button, i);
    modeButtons_[static_cast<std::size_t>(i)] = button;
    layout->addWidget(button);
  }
  connect(modes_, &QButtonGroup::idClicked, this, [this](int id) {
    if (controls_.Regim == id) return;
    controls_.Regim = id;
    emit ModeChanged();
  });
  return group;
}

QWidget* TLiftPanel::MakeStateGroup() {
  auto* group = new QGroupBox("Состояние", this);
  group->setObjectName("GroupBoxState");
  auto* layout = new QVBoxLayout(group);
  layout->setSpacing(2);
  for (int i = 0; i < kStateBoxCount; ++i) {
    const TStateBox& box = kStateBoxes[static_cast<std::size_t>(i)];
    auto* check = new QCheckBox(QString::fromUtf8(box.Caption), group);
    check->setObjectName(box.Name);
    stateBoxes_[static_cast<std::size_t>(i)] = check;
    layout->addWidget(check);
    // flag is a pointer to a bool member of State, so each check box writes only its own member.
    connect(check, &QCheckBox::toggled, this, [this, flag = box.Flag](bool on) {
      controls_.State.*flag = on;
      emit StateChanged();
    });
  }
  return group;
}

QWidget* TLiftPanel::MakeFloorGroup() {
  auto* group = new QGroupBox("Этаж кабины лифта", this);
  group->setObjectName("GroupBoxFloor");
  auto* layout = new QVBoxLayout(group);
  floor_ = new QSpinBox(group);
  floor_->setObjectName("UpDownFloor");
  floor_->setRange(kFloorMin, kFloorMax);
  // This value is shown before ShowAll, and ShowFloor then replaces it with controls_.Floor if the
  // two differ.
  floor_->setValue(0);
  // A typed floor counts once it is confirmed (Enter or leaving the field), not at every key.
  floor_->setKeyboardTracking(false);
  // The spin box's inner line edit gets its own object name here.
  floor_->findChild<QLineEdit*>()->setObjectName("EditFloor");
  floor_->setMaximumWidth(floor_->sizeHint().width() + 24);
  layout->addWidget(floor_);
  connect(floor_, &QSpinBox::valueChanged, this, [this](int value) {
    if (controls_.Floor == value) return;
    controls_.Floor = value;
    emit FloorChanged();
  });
  return group;
}

void TLiftPanel::ShowMode() {
  // No selected item (a mode of -1) needs a group that allows none.
  modes_->setExclusive(false);
  for (int i = 0; i < kModeCount; ++i) {
    QRadioButton* button = modeButtons_[static_cast<std::size_t>(i)];
    const QSignalBlocker blocker(button);
    // A Regim outside 0 to kModeCount-1 leaves every button unchecked.
    button->setChecked(i == controls_.Regim);
  }
  // Turning exclusivity back on keeps the current check state, and later clicks behave as radio
  // buttons again.
  modes_->setExclusive(true);
}

void TLiftPanel::ShowState() {
  for (int i = 0; i < kStateBoxCount; ++i) {
    QCheckBox* check = stateBoxes_[static_cast<std::size_t>(i)];
    const bool on = controls_.State.*kStateBoxes[static_cast<std::size_t>(i)].Flag;
    if (check->isChecked() == on) continue;
    const QSignalBlocker blocker(check);
    check->setChecked(on);
  }
}

void TLiftPanel::ShowFloor() {
  if (floor_->value() == controls_.Floor) return;
  const QSignalBlocker blocker(floor_);
  // QSpinBox clamps to kFloorMin..kFloorMax, so a floor outside that range shows clamped while
  // controls_.Floor keeps its own value.
  floor_->setValue(controls_.Floor);
}

void TLiftPanel::ShowAll() {
  ShowMode();
  ShowState();
  ShowFloor();
}
