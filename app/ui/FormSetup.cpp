/*
 * Builds the settings dialog as three tabs above an OK/Cancel row. It fills every control from
 * ReadSetupFields when constructed and reads them back through Fields only when the dialog closes
 * with OK. ShowFields and Fields mirror each other: each control maps to one member of
 * TSetupFields, so a new setting needs a control, a line in each of the two and a member in the
 * struct. Accept and reject both end in done, which saves the placement every time and, for OK
 * only, hands the fields to StoreSetupFields, whose result becomes RestartNeeded. The Find button
 * swaps the shared LocalAddress only while the finder runs.
 */
#include "app/ui/FormSetup.h"

#include "app/LinkControl.h"
#include "gateway/ui/FormFindGksl.h"
#include "support/Func.h"
#include "support/LocalInterfaces.h"
#include "support/ui/FormBounds.h"
#include "support/ui/TextView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Shorthand for QString::fromStdString, which reads the bytes as UTF-8; used by ShowFields and the
// interface list.
QString Text(const std::string& text) { return QString::fromStdString(text); }

// An up-down with its edit field, each named as the pair of controls it stands for.
QSpinBox* MakeUpDown(QWidget* parent, const char* upDownName, const char* editName, int minimum,
                     int maximum) {
  auto* upDown = new QSpinBox(parent);
  upDown->setObjectName(upDownName);
  // QSpinBox builds its editor as a child QLineEdit, so findChild reaches it and gives it a name
  // of its own, apart from the spin box.
  upDown->findChild<QLineEdit*>()->setObjectName(editName);
  // setRange makes later setValue calls clamp, so a stored value outside minimum..maximum is shown
  // at the nearest bound and stored back that way on OK.
  upDown->setRange(minimum, maximum);
  // Adds 16 pixels to the width the style asks for, as spare room for the digits.
  upDown->setMinimumWidth(upDown->sizeHint().width() + 16);
  return upDown;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  return edit;
}

// The buddy must already have its parent; the label goes into the same group box or tab, and
// setBuddy ties the label to the field it names.
QLabel* MakeLabel(const char* caption, QWidget* buddy) {
  auto* label = new QLabel(caption, buddy->parentWidget());
  label->setBuddy(buddy);
  return label;
}

}  // namespace

TFormSetup::TFormSetup(QWidget* owner) : QDialog(owner) {
  setObjectName("FormSetup");
  setWindowTitle("Настройки программы");
  setWindowModality(Qt::WindowModal);

  // Tabs are added in order, so index 0, the gateway tab, is the one shown on opening.
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  PageControl1->addTab(MakeMainTab(), " Основные ");
  PageControl1->addTab(MakeLiftTab(), " Лифт ");
  PageControl1->addTab(MakeDebugTab(), " Отладка ");
  PageControl1->setCurrentIndex(0);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1);
  layout->addWidget(MakeButtons());

  // Fields are filled only after all three tabs exist, because ShowFields touches controls on
  // every tab; ReadSetupFields also gets the program-wide LocalAddress and debug flag.
  ShowFields(ReadSetupFields(Settings, LocalAddress, DebugEnabled));
  // The natural size is set first, and RestoreFormBounds runs last, so any placement it applies is
  // not undone by the resize.
  resize(sizeHint());
  RestoreFormBounds(this);
}

QWidget* TFormSetup::MakeMainTab() {
  auto* tab = new QWidget;

  auto* gateway = new QGroupBox("Блок ГКСЛ-E", tab);
  EditTcpAdr = MakeEdit(gateway, "EditTcpAdr");
  EditTcpAdr->setMinimumWidth(140);
  EditTcpPort = MakeEdit(gateway, "EditTcpPort");
  EditTcpPort->setMaximumWidth(70);
  ButtonFind = new QPushButton("Поиск", gateway);
  ButtonFind->setObjectName("ButtonFind");
  // The handler reads the combo box at click time, so it uses whatever interface is typed or
  // chosen then, not the one shown on opening.
  connect(ButtonFind, &QPushButton::clicked, this, &TFormSetup::ButtonFindClick);
  auto* gatewayLayout = new QHBoxLayout(gateway);
  gatewayLayout->addWidget(MakeLabel("Адрес:", EditTcpAdr));
  // Stretch factor 1 gives the address field all spare width, while the port stays at its 70-pixel
  // maximum.
  gatewayLayout->addWidget(EditTcpAdr, 1);
  gatewayLayout->addWidget(MakeLabel("Порт:", EditTcpPort));
  gatewayLayout->addWidget(EditTcpPort);
  gatewayLayout->addWidget(ButtonFind);

  auto* modbus = new QGroupBox("MODBUS", tab);
  EditSlaveAdr = MakeEdit(modbus, "EditSlaveAdr");
  EditSlaveAdr->setMaximumWidth(70);
  auto* modbusLayout = new QHBoxLayout(modbus);
  modbusLayout->addWidget(MakeLabel("Адрес Slave:", EditSlaveAdr));
  modbusLayout->addWidget(EditSlaveAdr);
  modbusLayout->addStretch();

  auto* local = new QGroupBox("Локальный сетевой интерфейс", tab);
  LocalNetInterfaceCB = new QComboBox(local);
  LocalNetInterfaceCB->setObjectName("LocalNetInterfaceCB");
  // Editable with NoInsert: an address not in the list can be typed, and Enter does not add it as
  // an item, so the list stays the interfaces found on opening.
  LocalNetInterfaceCB->setEditable(true);
  LocalNetInterfaceCB->setInsertPolicy(QComboBox::NoInsert);
  // The interface list is read once, when the dialog is built; interfaces that appear later show
  // only after reopening.
  for (const std::string& address : LocalInterfaceList())
    LocalNetInterfaceCB->addItem(Text(address));
  LocalNetInterfaceCB->setMinimumWidth(160);
  auto* localLayout = new QHBoxLayout(local);
  localLayout->addWidget(LocalNetInterfaceCB);
  localLayout->addStretch();

  auto* reconnect = new QGroupBox("Автоматическое переподключение к ГКСЛ-Е", tab);
  CheckBoxTimeout = new QCheckBox("Разрешить, если нет запросов в течении", reconnect);
  CheckBoxTimeout->setObjectName("CheckBoxTimeout");
  // The check box and the spin box do not depend on each other; Fields reads the timeout even
  // while reconnecting is off.
  UpDownTimeout =
      MakeUpDown(reconnect, "UpDownTimeout", "EditTimeout", kSetupTimeoutMin, kSetupTimeoutMax);
  auto* reconnectLayout = new QHBoxLayout(reconnect);
  reconnectLayout->addWidget(CheckBoxTimeout);
  reconnectLayout->addWidget(UpDownTimeout);
  reconnectLayout->addWidget(MakeLabel("сек", UpDownTimeout));
  reconnectLayout->addStretch();

  auto* layout = new QVBoxLayout(tab);
  layout->addWidget(gateway);
  layout->addWidget(modbus);
  layout->addWidget(local);
  layout->addWidget(reconnect);
  layout->addStretch();
  return tab;
}

QWidget* TFormSetup::MakeLiftTab() {
  auto* tab = new QWidget;
  UpDownProd = MakeUpDown(tab, "UpDownProd", "EditProd", kSetupIdentityMin, kSetupIdentityMax);
  UpDownType = MakeUpDown(tab, "UpDownType", "EditType", kSetupIdentityMin, kSetupIdentityMax);
  EditSerNum = MakeEdit(tab, "EditSerNum");
  EditSerNum->setMaximumWidth(160);

  // Each caption/field pair takes three grid rows: label, field, then a 6-pixel spacer. The third
  // pair starts at row 6, so the loop ends with row 9, which takes the stretch and keeps the rows
  // at the top.
  auto* layout = new QGridLayout(tab);
  const std::pair<const char*, QWidget*> rows[] = {
      {"Идентификатор производителя лифтового оборудования", UpDownProd},
      {"Идентификатор типа лифтового оборудования", UpDownType},
      {"Серийный номер лифтового оборудования", EditSerNum},
  };
  int row = 0;
  for (const auto& [caption, field] : rows) {
    layout->addWidget(MakeLabel(caption, field), row++, 0);
    layout->addWidget(field, row++, 0, Qt::AlignLeft);
    layout->setRowMinimumHeight(row++, 6);
  }
  layout->setRowStretch(row, 1);
  return tab;
}

QWidget* TFormSetup::MakeDebugTab() {
  auto* tab = new QWidget;
  auto* debug = new QGroupBox("Отладка приложения", tab);
  CheckBoxImitDebug = new QCheckBox("Разрешить отладку", debug);
  CheckBoxImitDebug->setObjectName("CheckBoxImitDebug");
  ButtonViewLog = new QPushButton("Просмотр журнала", debug);
  ButtonViewLog->setObjectName("ButtonViewLog");
  connect(ButtonViewLog, &QPushButton::clicked, this, &TFormSetup::ButtonViewLogClick);

  auto* debugLayout = new QVBoxLayout(debug);
  debugLayout->addWidget(CheckBoxImitDebug);
  debugLayout->addWidget(ButtonViewLog, 0, Qt::AlignLeft);

  auto* layout = new QVBoxLayout(tab);
  layout->addWidget(debug);
  layout->addStretch();
  return tab;
}

QWidget* TFormSetup::MakeButtons() {
  // Zero margins on this row because the dialog's own layout already supplies them.
  auto* row = new QWidget(this);
  ButtonOk = new QPushButton("OK", row);
  ButtonOk->setObjectName("ButtonOk");
  // As the default button, OK is pressed by Enter from any field.
  ButtonOk->setDefault(true);
  ButtonCancel = new QPushButton("Отмена", row);
  ButtonCancel->setObjectName("ButtonCancel");
  // accept and reject both end in the overridden done, so OK and Cancel pass through the same
  // closing path.
  connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addStretch();
  layout->addWidget(ButtonOk);
  layout->addWidget(ButtonCancel);
  return row;
}

void TFormSetup::ShowFields(const TSetupFields& fields) {
  EditTcpAdr->setText(Text(fields.TcpAdr));
  EditTcpPort->setText(Text(fields.TcpPort));
  EditSlaveAdr->setText(Text(fields.SlaveAdr));
  // On an editable combo setCurrentText sets the edit text even when the value is not one of the
  // listed interfaces, so a stored address always shows.
  LocalNetInterfaceCB->setCurrentText(Text(fields.LocalNetInterface));
  CheckBoxImitDebug->setChecked(fields.Debug);
  UpDownProd->setValue(fields.Prod);
  UpDownType->setValue(fields.Type);
  EditSerNum->setText(Text(fields.SerNum));
  CheckBoxTimeout->setChecked(fields.EnableTimeout);
  UpDownTimeout->setValue(fields.Timeout);
}

// Nothing is checked here: the text fields are handed on exactly as typed, and any parsing is left
// to StoreSetupFields.
TSetupFields TFormSetup::Fields() const {
  TSetupFields fields;
  fields.TcpAdr = EditTcpAdr->text().toStdString();
  fields.TcpPort = EditTcpPort->text().toStdString();
  fields.SlaveAdr = EditSlaveAdr->text().toStdString();
  fields.LocalNetInterface = LocalNetInterfaceCB->currentText().toStdString();
  fields.EnableTimeout = CheckBoxTimeout->isChecked();
  fields.Timeout = UpDownTimeout->value();
  fields.Prod = UpDownProd->value();
  fields.Type = UpDownType->value();
  fields.SerNum = EditSerNum->text().toStdString();
  fields.Debug = CheckBoxImitDebug->isChecked();
  return fields;
}

void TFormSetup::StoreFields() {
  // Without open settings nothing is stored and RestartNeeded stays false.
  if (!Settings) return;
  // The program-wide LocalAddress and DebugEnabled go to StoreSetupFields with the fields; its
  // result decides whether the caller restarts the link.
  restartNeeded_ = StoreSetupFields(*Settings, Fields(), LocalAddress, DebugEnabled);
}

void TFormSetup::done(int result) {
  // Saved for every result, so Cancel and the close box also keep the dialog's placement.
  SaveFormBounds(this);
  // Stored before QDialog::done ends the modal loop, so RestartNeeded is already set when exec
  // returns to the caller.
  if (result == QDialog::Accepted) StoreFields();
  QDialog::done(result);
}

// The finder works on the interface chosen here, for as long as it is open; nothing found in it
// comes back into the dialog.
void TFormSetup::ButtonFindClick() {
  // The shared address is replaced only while the finder runs and is put back afterwards, so
  // closing the settings with Cancel leaves the program's address as it was.
  const std::string former = LocalAddress;
  LocalAddress = LocalNetInterfaceCB->currentText().toStdString();
  {
    // The inner block destroys the finder before LocalAddress is restored.
    TFindGKSL finder(this);
    finder.exec();
  }
  LocalAddress = former;
}

void TFormSetup::ButtonViewLogClick() {
  // The viewer stays open after the dialog has closed, as long as the main window lives.
  QWidget* owner = parentWidget() ? parentWidget()->window() : this;
  // Each click opens another viewer on the link log in the work folder; show returns at once, so
  // the settings dialog stays usable beside it.
  auto* viewer = new TTextViewForm(owner, false, WorkFolder() + kLinkLogName, "Протокол работы");
  viewer->show();
}
