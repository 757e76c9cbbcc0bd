// The "ГКСЛ-Е" settings dialog following the user's edits through its core.
#include "gateway/settings/ui/FormGkslESet.h"

#include "gateway/settings/GkslESetCore.h"
#include "gateway/settings/GkslSettingsText.h"
#include "gateway/settings/ui/AccessGrid.h"
#include "gateway/settings/ui/RadioGroup.h"
#include "gateway/settings/ui/SettingsWidgets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QToolButton>

#include <type_traits>

namespace {

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

void ShowText(QLineEdit& edit, const std::string& text) {
  const QString shown = QString::fromStdString(text);
  if (edit.text() == shown) return;
  const QSignalBlocker quiet(edit);
  edit.setText(shown);
}

}  // namespace

// Each edit box and the value of the core it stands for.
#define GKSL_E_EDITS(edit)                                                                           \
  edit(EditIP) edit(EditSubNetMask) edit(EditGateway) edit(EditMAC) edit(EditText) edit(EditLogin) \
      edit(EditPassword) edit(EditTcpActivity) edit(EditBaudVal) edit(EditSymbolGap)
#define GKSL_E_CHECK_BOXES(box)                                                                        \
  box(CheckBoxAddStop) box(CheckBoxTelnet) box(CheckBoxBroadCast) box(CheckBoxDebug) box(CheckBoxRtsCts) \
      box(CheckBoxDisable4001) box(CheckBoxEnableUDP) box(CheckBoxDHCP) box(CheckBoxNet2) box(CheckBoxNet3) \
          box(CheckBoxNet4)
#define GKSL_E_RADIO_GROUPS(group) group(RadioGroupBaud) group(RGKind) group(RGParity) group(RadioGroupNet)

void TGkslESet::LoadDeviceRecord(const ZEL_FIND_INFO_GKSL& record) {
  core_->LoadDeviceRecord(record);
  setWindowTitle(QString::fromStdString(core_->Caption()));
  const TGkslESetShown shown = core_->Shown();
  GroupBoxSymbolGap->setVisible(shown.GroupBoxSymbolGap);
  CheckBoxDisable4001->setVisible(shown.CheckBoxDisable4001);
  CheckBoxEnableUDP->setVisible(shown.CheckBoxEnableUDP);
  CheckBoxDHCP->setVisible(shown.CheckBoxDHCP);
  ShowControls();
  ShowChanges();
}

void TGkslESet::ReadControls() {
  TGkslESetValues& v = core_->Values();
#define READ_EDIT(name) v.name = name->text().toStdString();
#define READ_BOX(name) v.name = name->isChecked();
#define READ_GROUP(name) v.name = name->ItemIndex();
  GKSL_E_EDITS(READ_EDIT)
  GKSL_E_CHECK_BOXES(READ_BOX)
  GKSL_E_RADIO_GROUPS(READ_GROUP)
#undef READ_EDIT
#undef READ_BOX
#undef READ_GROUP
  for (int row = 1; row <= kAccessEntries; ++row)
    for (int column = 1; column <= 2; ++column)
      v.StringGrid1[row - 1][column - 1] = StringGrid1->Cell(row, column).toStdString();
}

// The core may have changed other controls than the one the user touched (the rate of a listed
// item, the "Использовать" boxes below an unchecked one, a reverted edit); writing them back
// starts no further event.
void TGkslESet::ShowControls() {
  const TGkslESetValues& v = core_->Values();
#define SHOW_EDIT(name) ShowText(*name, v.name);
#define SHOW_BOX(name) name->setChecked(v.name);
#define SHOW_GROUP(name) name->SetItemIndex(v.name);
  GKSL_E_EDITS(SHOW_EDIT)
  GKSL_E_CHECK_BOXES(SHOW_BOX)
  GKSL_E_RADIO_GROUPS(SHOW_GROUP)
#undef SHOW_EDIT
#undef SHOW_BOX
#undef SHOW_GROUP
  const QSignalBlocker quiet(StringGrid1);
  for (int row = 1; row <= kAccessEntries; ++row)
    for (int column = 1; column <= 2; ++column)
      StringGrid1->SetCell(row, column, QString::fromStdString(v.StringGrid1[row - 1][column - 1]));
  PanelNet->setVisible(core_->GridPanelVisible());
}

void TGkslESet::ShowChanges() {
  for (const TControlMark& mark : core_->Painted())
    if (auto* control = findChild<QWidget*>(Text(mark.name))) PaintChanged(*control, mark.on);
  for (const TControlMark& mark : core_->RevertButtons())
    if (auto* button = findChild<QToolButton*>(Text(mark.name))) button->setVisible(mark.on);
  for (int row = 1; row <= kAccessEntries; ++row) StringGrid1->SetRowChanged(row, core_->RowChanged(row));
}

template <typename Handler>
void TGkslESet::Handle(Handler handler) {
  ReadControls();
  if constexpr (std::is_void_v<decltype(handler(*core_))>) {
    handler(*core_);
    ShowControls();
    ShowChanges();
  } else {
    const std::optional<std::string> warning = handler(*core_);
    ShowControls();
    ShowChanges();
    if (warning) ShowWarning(*warning);
  }
}

void TGkslESet::ShowWarning(const std::string& text) {
  QMessageBox::warning(this, Text(GkslSettingsText::WarningTitle), QString::fromStdString(text));
}

void TGkslESet::BitBtnOKClick() {
  ReadControls();
  core_->UpdateChanges();
  const TGkslESetOk ok = core_->BitBtnOKClick();
  ShowChanges();
  if (ok.accepted) {
    accept();
    return;
  }
  ShowWarning(ok.warning);
}

void TGkslESet::ConnectEvents() {
  const auto update = [this] { Handle([](TGkslESetCore& core) { core.EditTcpActivityChange(); }); };
  // EditTcpActivityChange: every edit box and most clicks recompute the changes.
  for (QLineEdit* edit : {EditIP, EditSubNetMask, EditGateway, EditMAC, EditText, EditLogin, EditPassword,
                          EditTcpActivity, EditBaudVal, EditSymbolGap})
    connect(edit, &QLineEdit::textChanged, this, update);
  for (QCheckBox* box : {CheckBoxDebug, CheckBoxAddStop, CheckBoxRtsCts, CheckBoxDHCP})
    connect(box, &QCheckBox::clicked, this, update);
  for (TRadioGroup* group : {RGKind, RGParity, RadioGroupBaud}) connect(group, &TRadioGroup::Click, this, update);
  connect(CheckBoxEnableUDP, &QCheckBox::clicked, this,
          [this] { Handle([](TGkslESetCore& core) { core.CheckBoxEnableUDPClick(); }); });
  connect(StringGrid1, &TAccessGrid::SetEditText, this, [this](int row, int column, const QString& text) {
    Handle([&](TGkslESetCore& core) { core.StringGrid1SetEditText(row, column, text.toStdString()); });
  });

  connect(CheckBoxTelnet, &QCheckBox::clicked, this,
          [this] { Handle([](TGkslESetCore& core) { return core.CheckBoxTelnetClick(); }); });
  const auto broadcast = [this] { Handle([](TGkslESetCore& core) { return core.CheckBoxBroadCastClick(); }); };
  connect(CheckBoxBroadCast, &QCheckBox::clicked, this, broadcast);
  connect(CheckBoxDisable4001, &QCheckBox::clicked, this, broadcast);
  connect(RadioGroupNet, &TRadioGroup::Click, this,
          [this] { Handle([](TGkslESetCore& core) { core.RadioGroupNetClick(); }); });
  connect(CheckBoxNet2, &QCheckBox::clicked, this,
          [this] { Handle([](TGkslESetCore& core) { core.CheckBoxNet2Click(); }); });
  connect(CheckBoxNet3, &QCheckBox::clicked, this,
          [this] { Handle([](TGkslESetCore& core) { core.CheckBoxNet3Click(); }); });

  const std::pair<QToolButton*, void (TGkslESetCore::*)()> reverts[] = {
      {SpeedButtonIP, &TGkslESetCore::SpeedButtonIPClick},
      {SpeedButtonSubNet, &TGkslESetCore::SpeedButtonSubNetClick},
      {SpeedButtonGateway, &TGkslESetCore::SpeedButtonGatewayClick},
      {SpeedButtonMac, &TGkslESetCore::SpeedButtonMacClick},
      {SpeedButtonText, &TGkslESetCore::SpeedButtonTextClick},
      {SpeedButtonLogin, &TGkslESetCore::SpeedButtonLoginClick},
      {SpeedButtonPassword, &TGkslESetCore::SpeedButtonPasswordClick}};
  for (const auto& [button, click] : reverts)
    connect(button, &QToolButton::clicked, this, [this, click] { Handle([click](TGkslESetCore& core) { (core.*click)(); }); });
}
