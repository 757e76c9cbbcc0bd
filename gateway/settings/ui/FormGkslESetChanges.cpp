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
#include <utility>
#include <vector>

namespace {

// The string_view need not end in a null, so its explicit length is passed and its bytes are read
// as UTF-8.
QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// The box is written only when its text differs, and then with signals blocked. This way writing
// back the core's value never fires textChanged, which would run Handle again, and a box the user
// is typing in is left untouched.
void ShowText(QLineEdit& edit, const std::string& text) {
  const QString shown = QString::fromStdString(text);
  if (edit.text() == shown) return;
  const QSignalBlocker quiet(edit);
  edit.setText(shown);
}

}  // namespace

// Each control and the value of the core it stands for.
struct TGkslESet::TBindings {
  // Each pair holds a control and a pointer to the TGkslESetValues member it stands for.
  // ReadControls and ShowControls walk the same lists, so one entry here serves both directions.
  std::vector<std::pair<QLineEdit*, std::string TGkslESetValues::*>> edits;
  std::vector<std::pair<QCheckBox*, bool TGkslESetValues::*>> boxes;
  std::vector<std::pair<TRadioGroup*, int TGkslESetValues::*>> groups;
};

// Built anew on every call from the current member pointers, so it must not be called before the
// pages exist. Each pair is independent of the others, so their order within a list has no effect.
TGkslESet::TBindings TGkslESet::Bindings() const {
  using V = TGkslESetValues;
  return {{{EditIP, &V::EditIP},
           {EditSubNetMask, &V::EditSubNetMask},
           {EditGateway, &V::EditGateway},
           {EditMAC, &V::EditMAC},
           {EditText, &V::EditText},
           {EditLogin, &V::EditLogin},
           {EditPassword, &V::EditPassword},
           {EditTcpActivity, &V::EditTcpActivity},
           {EditBaudVal, &V::EditBaudVal},
           {EditSymbolGap, &V::EditSymbolGap}},
          {{CheckBoxAddStop, &V::CheckBoxAddStop},
           {CheckBoxTelnet, &V::CheckBoxTelnet},
           {CheckBoxBroadCast, &V::CheckBoxBroadCast},
           {CheckBoxDebug, &V::CheckBoxDebug},
           {CheckBoxRtsCts, &V::CheckBoxRtsCts},
           {CheckBoxDisable4001, &V::CheckBoxDisable4001},
           {CheckBoxEnableUDP, &V::CheckBoxEnableUDP},
           {CheckBoxDHCP, &V::CheckBoxDHCP},
           {CheckBoxNet2, &V::CheckBoxNet2},
           {CheckBoxNet3, &V::CheckBoxNet3},
           {CheckBoxNet4, &V::CheckBoxNet4}},
          {{RadioGroupBaud, &V::RadioGroupBaud},
           {RGKind, &V::RGKind},
           {RGParity, &V::RGParity},
           {RadioGroupNet, &V::RadioGroupNet}}};
}

// The core loads the record first. The caption and which optional controls show are then taken
// from it, and the controls and change marks are painted from its state.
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

// Copies every bound control and the grid's cells into the core's values. The grid is addressed
// from row 1 and column 1 but stored from 0, so cell (1,1) goes to StringGrid1[0][0] and cell
// (kAccessEntries,2) to the last entry.
void TGkslESet::ReadControls() {
  TGkslESetValues& v = core_->Values();
  const TBindings bindings = Bindings();
  for (const auto& [edit, value] : bindings.edits) v.*value = edit->text().toStdString();
  for (const auto& [box, value] : bindings.boxes) v.*value = box->isChecked();
  for (const auto& [group, value] : bindings.groups) v.*value = group->ItemIndex();
  for (int row = 1; row <= kAccessEntries; ++row)
    for (int column = 1; column <= 2; ++column)
      v.StringGrid1[row - 1][column - 1] = StringGrid1->Cell(row, column).toStdString();
}

// The core may have changed other controls than the one the user touched (the rate of a listed
// item, the "Использовать" boxes below an unchecked one, a reverted edit); writing them back
// starts no further event.
void TGkslESet::ShowControls() {
  const TGkslESetValues& v = core_->Values();
  const TBindings bindings = Bindings();
  for (const auto& [edit, value] : bindings.edits) ShowText(*edit, v.*value);
  for (const auto& [box, value] : bindings.boxes) box->setChecked(v.*value);
  for (const auto& [group, value] : bindings.groups) group->SetItemIndex(v.*value);
  // The blocker lasts to the end of the method, so it covers both the cell writes and the PanelNet
  // call.
  const QSignalBlocker quiet(StringGrid1);
  for (int row = 1; row <= kAccessEntries; ++row)
    for (int column = 1; column <= 2; ++column)
      StringGrid1->SetCell(row, column, QString::fromStdString(v.StringGrid1[row - 1][column - 1]));
  // Whether the access list is shown depends on the core's state, not on a control's value.
  PanelNet->setVisible(core_->GridPanelVisible());
}

// Controls and revert buttons are looked up by the object names the core reports. A name with no
// matching child is skipped silently, so the names set in the page builders must match the core's.
void TGkslESet::ShowChanges() {
  for (const TControlMark& mark : core_->Painted())
    if (auto* control = findChild<QWidget*>(Text(mark.name))) PaintChanged(*control, mark.on);
  for (const TControlMark& mark : core_->RevertButtons())
    if (auto* button = findChild<QToolButton*>(Text(mark.name))) button->setVisible(mark.on);
  for (int row = 1; row <= kAccessEntries; ++row)
    StringGrid1->SetRowChanged(row, core_->RowChanged(row));
}

// Reads every control into the core, runs the handler, then repaints controls and marks. The
// branch is chosen at compile time: a handler returning an optional string may yield a warning.
// The warning is shown last, so the dialog already shows the core's state behind the message box.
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

// Recomputes the changes from the current controls before asking the core. The marks are repainted
// even when OK is refused, so they match the warning shown; the dialog closes only when
// ok.accepted is set.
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

// Connects the member pointers, so it must run after every page has been built.
void TGkslESet::ConnectEvents() {
  const auto update = [this] { Handle([](TGkslESetCore& core) { core.EditTcpActivityChange(); }); };
  // EditTcpActivityChange: every edit box and most clicks recompute the changes.
  for (QLineEdit* edit : {EditIP, EditSubNetMask, EditGateway, EditMAC, EditText, EditLogin,
                          EditPassword, EditTcpActivity, EditBaudVal, EditSymbolGap})
    connect(edit, &QLineEdit::textChanged, this, update);
  // These boxes only recompute the changes; the other boxes have handlers of their own below.
  for (QCheckBox* box : {CheckBoxDebug, CheckBoxAddStop, CheckBoxRtsCts, CheckBoxDHCP})
    connect(box, &QCheckBox::clicked, this, update);
  for (TRadioGroup* group : {RGKind, RGParity, RadioGroupBaud})
    connect(group, &TRadioGroup::Click, this, update);
  // clicked is not emitted by setChecked, so the programmatic writes in ShowControls start no
  // handler here.
  connect(CheckBoxEnableUDP, &QCheckBox::clicked, this,
          [this] { Handle([](TGkslESetCore& core) { core.CheckBoxEnableUDPClick(); }); });
  connect(StringGrid1, &TAccessGrid::SetEditText, this,
          [this](int row, int column, const QString& text) {
            // The handler runs inside Handle before this lambda returns, so the references to row,
            // column and text stay valid.
            Handle([&](TGkslESetCore& core) {
              core.StringGrid1SetEditText(row, column, text.toStdString());
            });
          });

  // CheckBoxTelnetClick's result is returned, so Handle takes its warning branch.
  connect(CheckBoxTelnet, &QCheckBox::clicked, this,
          [this] { Handle([](TGkslESetCore& core) { return core.CheckBoxTelnetClick(); }); });
  // One handler serves both the broadcast box and the Disable4001 box.
  const auto broadcast = [this] {
    Handle([](TGkslESetCore& core) { return core.CheckBoxBroadCastClick(); });
  };
  connect(CheckBoxBroadCast, &QCheckBox::clicked, this, broadcast);
  connect(CheckBoxDisable4001, &QCheckBox::clicked, this, broadcast);
  connect(RadioGroupNet, &TRadioGroup::Click, this,
          [this] { Handle([](TGkslESetCore& core) { core.RadioGroupNetClick(); }); });
  connect(CheckBoxNet2, &QCheckBox::clicked, this,
          [this] { Handle([](TGkslESetCore& core) { core.CheckBoxNet2Click(); }); });
  connect(CheckBoxNet3, &QCheckBox::clicked, this,
          [this] { Handle([](TGkslESetCore& core) { core.CheckBoxNet3Click(); }); });

  // Each revert button is paired with its core method; the lambda captures the member-function
  // pointer by value, so each connection calls its own method.
  const std::pair<QToolButton*, void (TGkslESetCore::*)()> reverts[] = {
      {SpeedButtonIP, &TGkslESetCore::SpeedButtonIPClick},
      {SpeedButtonSubNet, &TGkslESetCore::SpeedButtonSubNetClick},
      {SpeedButtonGateway, &TGkslESetCore::SpeedButtonGatewayClick},
      {SpeedButtonMac, &TGkslESetCore::SpeedButtonMacClick},
      {SpeedButtonText, &TGkslESetCore::SpeedButtonTextClick},
      {SpeedButtonLogin, &TGkslESetCore::SpeedButtonLoginClick},
      {SpeedButtonPassword, &TGkslESetCore::SpeedButtonPasswordClick}};
  for (const auto& [button, click] : reverts)
    connect(button, &QToolButton::clicked, this,
            [this, click] { Handle([click](TGkslESetCore& core) { (core.*click)(); }); });
}
