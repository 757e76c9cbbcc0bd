/*
 * A frame that edits one access-list entry: a bold caption over a row with the address and mask
 * edit boxes and an enable check box, then a sunken line. There are two ways in and out. SetEntry,
 * GetEntry and IsEnabled work with addresses, converting through IpToStr and StrToIp. Values and
 * ShowValues carry the raw texts and the check state, so a text the user typed comes back exactly
 * as written.
 */
#include "gateway/settings/ui/FrameAllowedNet.h"

#include "gateway/settings/GkslEDinCore.h"
#include "gateway/settings/ui/SettingsWidgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// Shared by both edit boxes so the address and the mask take the same room in every row.
constexpr int kEditWidth = 110;

// With a buddy, the label's shortcut moves focus to that control.
QLabel* Label(QWidget* parent, const char* name, const QString& text, QWidget* buddy = nullptr) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  if (buddy) label->setBuddy(buddy);
  return label;
}

}  // namespace

TFrameAllowedNet::TFrameAllowedNet(QWidget* parent) : QFrame(parent) {
  setObjectName("FrameAllowedNet");
  EditIP = MakeEdit(this, "EditIP");
  EditMask = MakeEdit(this, "EditMask");
  for (QLineEdit* edit : {EditIP, EditMask}) edit->setFixedWidth(kEditWidth);
  CheckBoxEnable = MakeCheckBox(this, "CheckBoxEnable", "Разрешить");
  LabelCaption = Label(this, "LabelCaption", "Сеть 1");
  QFont bold = LabelCaption->font();
  bold.setBold(true);
  LabelCaption->setFont(bold);
  auto* line = new QFrame(this);
  line->setObjectName("Bevel1");
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(4, 4, 4, 0);
  layout->setVerticalSpacing(4);
  // The caption spans the five control columns above the edit row.
  layout->addWidget(LabelCaption, 0, 0, 1, 5);
  layout->addWidget(Label(this, "LabelIP", "IP:", EditIP), 1, 0, Qt::AlignRight);
  layout->addWidget(EditIP, 1, 1);
  layout->addWidget(Label(this, "LabelMask", "Маска:", EditMask), 1, 2, Qt::AlignRight);
  layout->addWidget(EditMask, 1, 3);
  layout->addWidget(CheckBoxEnable, 1, 4);
  // Column 5 stays empty and takes all spare width, so the controls stay packed to the left.
  layout->setColumnStretch(5, 1);
  // The line also spans the stretch column, so it runs the frame's full width.
  layout->addWidget(line, 2, 0, 1, 6);
}

void TFrameAllowedNet::SetCaption(const QString& caption) { LabelCaption->setText(caption); }

void TFrameAllowedNet::SetEntry(const IpAddress& ip, const IpAddress& mask, bool enabled) {
  EditIP->setText(QString::fromStdString(IpToStr(ip)));
  EditMask->setText(QString::fromStdString(IpToStr(mask)));
  CheckBoxEnable->setChecked(enabled);
}

TAllowedNetEntry TFrameAllowedNet::GetEntry() const {
  // Parses the current texts; the enabled state is not part of the entry and is read through
  // IsEnabled.
  return {StrToIp(EditIP->text().toStdString()), StrToIp(EditMask->text().toStdString())};
}

bool TFrameAllowedNet::IsEnabled() const { return CheckBoxEnable->isChecked(); }

TAllowedNetValues TFrameAllowedNet::Values() const {
  // The braces fill TAllowedNetValues in its declaration order, so these three values must follow
  // that order.
  return {EditIP->text().toStdString(), EditMask->text().toStdString(),
          CheckBoxEnable->isChecked()};
}

void TFrameAllowedNet::ShowValues(const TAllowedNetValues& values) {
  EditIP->setText(QString::fromStdString(values.EditIP));
  EditMask->setText(QString::fromStdString(values.EditMask));
  CheckBoxEnable->setChecked(values.CheckBoxEnable);
}
