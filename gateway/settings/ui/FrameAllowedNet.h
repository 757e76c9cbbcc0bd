// One row of the "ГКСЛ-Е-DIN" access list: a caption, the network's address and mask and whether
// the entry is used, with a line under the row.
#pragma once

#include <QFrame>

#include "support/Ipadr.h"

class QCheckBox;
class QLabel;
class QLineEdit;
struct TAllowedNetValues;

struct TAllowedNetEntry {
  IpAddress ip;
  IpAddress mask;
};

class TFrameAllowedNet : public QFrame {
  Q_OBJECT

public:
  // The row's caption is "Сеть 1" until it is given another.
  explicit TFrameAllowedNet(QWidget* parent = nullptr);

  void SetCaption(const QString& caption);
  void SetEntry(const IpAddress& ip, const IpAddress& mask, bool enabled);
  // The two addresses as typed, read the forgiving way.
  TAllowedNetEntry GetEntry() const;
  bool IsEnabled() const;
  // The row's texts as typed, and the check box.
  TAllowedNetValues Values() const;
  void ShowValues(const TAllowedNetValues& values);

private:
  QLabel* LabelCaption;
  QLineEdit* EditIP;
  QLineEdit* EditMask;
  QCheckBox* CheckBoxEnable;
};
