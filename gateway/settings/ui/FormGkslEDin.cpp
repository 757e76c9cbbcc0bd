/*
 * Builds the "ГКСЛ-Е-DIN" settings window as five tabs around a TGkslEDinCore and moves values
 * between its widgets and the core. LoadDeviceRecord hands the record to the core, then sets the
 * title and copies the core's values into every widget. OK reads every widget back, lets the core
 * build the settings block, and closes. Edit boxes and check boxes of the main and relay pages go
 * through one binding table, each serial channel through its own controls, and the access rows
 * through their frames. The window's bounds are restored when it is built and saved whenever it
 * closes.
 */
#include "gateway/settings/ui/FormGkslEDin.h"

#include "gateway/settings/GkslEDinCore.h"
#include "gateway/settings/ui/FrameAllowedNet.h"
#include "gateway/settings/ui/RadioGroup.h"
#include "gateway/settings/ui/SettingsWidgets.h"
#include "support/ui/FormBounds.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr int kButtonWidth = 75;

}  // namespace

TFormGkslEDin::TFormGkslEDin(QWidget* owner)
    : QDialog(owner), core_(std::make_unique<TGkslEDinCore>()) {
  setObjectName("FormGkslEDin");
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  UseDialogFont(*this);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  PageControl1->addTab(MakeMainPage(), " Основные ");
  PageControl1->addTab(MakeAccessPage(), " Список доступа ");
  PageControl1->addTab(MakeChannelPage("232", true, channel232_), " RS-232 ");
  PageControl1->addTab(MakeChannelPage("485", false, channel485_), " RS-485 ");
  PageControl1->addTab(MakeRelayPage(), " Реле ");
  PageControl1->setCurrentIndex(0);

  Button1 = MakeButton(this, "Button1", "OK");
  Button1->setDefault(true);
  Button2 = MakeButton(this, "Button2", "Oтмена");
  for (QPushButton* button : {Button1, Button2})
    button->setFixedWidth(std::max(kButtonWidth, button->sizeHint().width()));
  connect(Button1, &QPushButton::clicked, this, &TFormGkslEDin::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  // Esc closes the window as Cancel does, also from inside any control that lets the key through.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addSpacing(8);
  buttons->addWidget(Button2);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 8);
  layout->addWidget(PageControl1, 1);
  layout->addLayout(buttons);

  // The window is sized to its content first, so that RestoreFormBounds can then override it with
  // the saved bounds.
  resize(sizeHint());
  RestoreFormBounds(this);
}

TFormGkslEDin::~TFormGkslEDin() = default;

void TFormGkslEDin::done(int result) {
  // done runs on OK, Cancel, Esc and the close button alike, so the bounds are saved on every way
  // out.
  SaveFormBounds(this);
  QDialog::done(result);
}

const ZEL_FIND_INFO_GKSL_DIN& TFormGkslEDin::EditedRecord() const { return core_->EditedRecord(); }

void TFormGkslEDin::LoadDeviceRecord(const ZEL_FIND_INFO_GKSL_DIN& record) {
  core_->LoadDeviceRecord(record);
  // The core is loaded before the title and the widgets are set, because both read from it.
  setWindowTitle(QString::fromStdString(core_->Caption()));
  ShowControls();
}

namespace {

void ShowText(QLineEdit& edit, const std::string& text) {
  edit.setText(QString::fromStdString(text));
}
std::string TextOf(const QLineEdit& edit) { return edit.text().toStdString(); }

}  // namespace

// Each edit box and check box of the main and relay pages, and the value of the core it stands for.
struct TFormGkslEDin::TBindings {
  // Pointers to members of TGkslEDinValues, so ShowControls and ReadControls walk the same pairs
  // in opposite directions; a control added here is covered both ways.
  std::vector<std::pair<QLineEdit*, std::string TGkslEDinValues::*>> edits;
  std::vector<std::pair<QCheckBox*, bool TGkslEDinValues::*>> boxes;
};

TFormGkslEDin::TBindings TFormGkslEDin::Bindings() const {
  using V = TGkslEDinValues;
  return {{{EditText, &V::EditText},
           {EditSerNum, &V::EditSerNum},
           {EditIP, &V::EditIP},
           {EditSubNetMask, &V::EditSubNetMask},
           {EditGateway, &V::EditGateway},
           {EditMAC, &V::EditMAC}},
          {{CheckBoxDHCP, &V::CheckBoxDHCP},
           {CheckBoxZelFind, &V::CheckBoxZelFind},
           {CheckBoxRele, &V::CheckBoxRele}}};
}

void TFormGkslEDin::ShowControls() {
  const TGkslEDinValues& v = core_->Values();
  const TBindings bindings = Bindings();
  for (const auto& [edit, value] : bindings.edits) ShowText(*edit, v.*value);
  for (const auto& [box, value] : bindings.boxes) box->setChecked(v.*value);
  // The frames and the core's array are both indexed from 0, one frame per access row.
  for (std::size_t row = 0; row < FrameAllowedNet.size(); ++row)
    FrameAllowedNet[row]->ShowValues(v.FrameAllowedNet[row]);
  ShowChannel(channel232_, v.Rs232);
  ShowChannel(channel485_, v.Rs485);
}

void TFormGkslEDin::ReadControls() {
  TGkslEDinValues& v = core_->Values();
  const TBindings bindings = Bindings();
  for (const auto& [edit, value] : bindings.edits) v.*value = TextOf(*edit);
  for (const auto& [box, value] : bindings.boxes) v.*value = box->isChecked();
  for (std::size_t row = 0; row < FrameAllowedNet.size(); ++row)
    v.FrameAllowedNet[row] = FrameAllowedNet[row]->Values();
  ReadChannel(channel232_, v.Rs232);
  ReadChannel(channel485_, v.Rs485);
}

void TFormGkslEDin::ShowChannel(const TChannelControls& c, const TDinChannelValues& v) {
  c.type->SetItemIndex(v.RadioGroupType);
  ShowText(*c.baud, v.EditBaud);
  ShowText(*c.port, v.EditPort);
  c.parity->SetItemIndex(v.RadioGroupParity);
  c.flow->SetItemIndex(v.RadioGroupFlow);
  // Data bits and stop bits are radio indices, not counts: 0 means 8 bits or 1 stop bit, and 1
  // means 7 bits or 2 stop bits.
  c.dataBits->SetItemIndex(v.RadioGroupLen7);
  c.stopBits->SetItemIndex(v.RadioGroupStop);
  ShowText(*c.delay, v.EditDelay);
}

void TFormGkslEDin::ReadChannel(const TChannelControls& c, TDinChannelValues& v) {
  v.RadioGroupType = c.type->ItemIndex();
  v.EditBaud = TextOf(*c.baud);
  v.EditPort = TextOf(*c.port);
  v.RadioGroupParity = c.parity->ItemIndex();
  v.RadioGroupFlow = c.flow->ItemIndex();
  v.RadioGroupLen7 = c.dataBits->ItemIndex();
  v.RadioGroupStop = c.stopBits->ItemIndex();
  v.EditDelay = TextOf(*c.delay);
}

// OK: the whole settings block from what the controls hold.
void TFormGkslEDin::Button1Click() {
  // The widgets are read first because the core builds the block from Values(). accept then closes
  // through done, which saves the bounds.
  ReadControls();
  core_->Button1Click();
  accept();
}
