/*
 * A group box of radio buttons whose item index is also each button's id in a QButtonGroup, so
 * selecting, reading and looking up items all go through that group. The buttons are placed column
 * by column in a grid with rows_ rows. PlaceBeside reuses the constructor's formula to find an
 * item's cell.
 */
#include "gateway/settings/ui/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>

TRadioGroup::TRadioGroup(const char* name, const QString& caption, const QStringList& items,
                         int columns, QWidget* parent)
    : QGroupBox(caption, parent),
      buttons_(new QButtonGroup(this)),
      grid_(new QGridLayout(this)),
      rows_((static_cast<int>(items.size()) + columns - 1) / columns) {
  setObjectName(name);
  grid_->setVerticalSpacing(2);
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], this);
    button->setObjectName(QString("%1Item%2").arg(name).arg(i));
    buttons_->addButton(button, i);
    // Fills down first: with 3 rows, item 4 goes to row 4 % 3 = 1, column 4 / 3 = 1.
    grid_->addWidget(button, i % rows_, i / rows_);
  }
  // idClicked comes from clicks only, not from setChecked, so SetItemIndex emits no Click.
  connect(buttons_, &QButtonGroup::idClicked, this, [this] { emit Click(); });
}

int TRadioGroup::ItemIndex() const { return buttons_->checkedId(); }

void TRadioGroup::SetItemIndex(int index) {
  if (QAbstractButton* button = buttons_->button(index)) {
    button->setChecked(true);
    return;
  }
  // No item: every button off, which an exclusive group only allows while it is not exclusive.
  buttons_->setExclusive(false);
  for (QAbstractButton* button : buttons_->buttons()) button->setChecked(false);
  buttons_->setExclusive(true);
}

int TRadioGroup::Count() const { return static_cast<int>(buttons_->buttons().size()); }

QRadioButton* TRadioGroup::Item(int index) const {
  // The cast holds because the constructor adds only QRadioButtons; an index without a button
  // gives null.
  return static_cast<QRadioButton*>(buttons_->button(index));
}

void TRadioGroup::PlaceBeside(int index, QWidget* widget) {
  QRadioButton* button = Item(index);
  if (!button) return;
  // The row takes over the button's grid cell, with the widget after it and a stretch that keeps
  // both at the left.
  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  grid_->removeWidget(button);
  row->addWidget(button);
  row->addWidget(widget);
  row->addStretch();
  grid_->addLayout(row, index % rows_, index / rows_);
}
