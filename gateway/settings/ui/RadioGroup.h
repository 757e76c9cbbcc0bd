// A titled group of radio buttons chosen by item index, laid out in columns top to bottom, as the
// settings dialogs use them. Clicking an item emits Click; setting the index from code does not.
#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

class TRadioGroup : public QGroupBox {
  Q_OBJECT

public:
  TRadioGroup(const char* name, const QString& caption, const QStringList& items, int columns,
              QWidget* parent);

  // The selected item, -1 when none is.
  int ItemIndex() const;
  // Selects the item; an index without an item selects none.
  void SetItemIndex(int index);
  int Count() const;
  QRadioButton* Item(int index) const;
  // Puts a widget on the item's row, right of its button.
  void PlaceBeside(int index, QWidget* widget);

signals:
  void Click();

private:
  QButtonGroup* buttons_;
  QGridLayout* grid_;
  int rows_;
};
