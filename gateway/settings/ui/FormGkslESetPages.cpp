// The three pages of the "ГКСЛ-Е" settings dialog and the events of their controls.
#include "gateway/settings/ui/FormGkslESet.h"

#include "gateway/settings/ui/AccessGrid.h"
#include "gateway/settings/ui/RadioGroup.h"
#include "gateway/settings/ui/SettingsWidgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Horizontal gap between the access grid and the "Использовать" boxes beside it.
constexpr int kGridGap = 8;
// Width of the edits in groups without a revert button, which hold numbers.
constexpr int kNumberWidth = 90;

// A read-only line shown in blue, set through the label's WindowText palette colour.
QLabel* InformationLine(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::blue);
  label->setPalette(palette);
  return label;
}

// A titled group holding one edit box (and its revert button when it has one).
QGroupBox* EditGroup(QWidget* parent, const char* name, const QString& caption, QLineEdit* edit,
                     QToolButton* revert) {
  // The edit and the optional button were created elsewhere; setParent moves them into this group,
  // whose layout then places them.
  auto* group = new QGroupBox(caption, parent);
  group->setObjectName(name);
  edit->setParent(group);
  auto* layout = new QHBoxLayout(group);
  layout->setSpacing(2);
  // Stretch factor 1 lets the edit take all the width the button leaves.
  layout->addWidget(edit, 1);
  if (revert) {
    revert->setParent(group);
    layout->addWidget(revert);
    // The edit keeps its width whether the button shows or not.
    QSizePolicy policy = revert->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    revert->setSizePolicy(policy);
  } else {
    // A number: a short box.
    edit->setFixedWidth(kNumberWidth);
    layout->addStretch();
  }
  return group;
}

}  // namespace

// The edit and revert button are first made on the dialog, then EditGroup reparents them into the
// group. The reference parameters write the new pointers straight into the members.
QGroupBox* TGkslESet::MakeAddressGroup(const char* name, const QString& caption, QLineEdit*& edit,
                                       QToolButton*& revert, const char* editName,
                                       const char* revertName) {
  edit = MakeEdit(this, editName);
  revert = MakeRevertButton(this, revertName);
  return EditGroup(this, name, caption, edit, revert);
}

QWidget* TGkslESet::MakeNetworkPage() {
  auto* page = new QWidget;
  page->setObjectName("TabSheetNet");
  GroupBoxIp =
      MakeAddressGroup("GroupBoxIp", "IP адрес", EditIP, SpeedButtonIP, "EditIP", "SpeedButtonIP");
  GroupSubNetMask = MakeAddressGroup("GroupSubNetMask", "Маска подсети", EditSubNetMask,
                                     SpeedButtonSubNet, "EditSubNetMask", "SpeedButtonSubNet");
  GroupBoxGateway = MakeAddressGroup("GroupBoxGateway", "IP адрес шлюза", EditGateway,
                                     SpeedButtonGateway, "EditGateway", "SpeedButtonGateway");
  GroupBoxMac = MakeAddressGroup("GroupBoxMac", "MAC адрес", EditMAC, SpeedButtonMac, "EditMAC",
                                 "SpeedButtonMac");
  GroupBoxText = MakeAddressGroup("GroupBoxText", "Текстовый идентификатор", EditText,
                                  SpeedButtonText, "EditText", "SpeedButtonText");
  GroupBoxLogin = MakeAddressGroup("GroupBoxLogin", "Логин", EditLogin, SpeedButtonLogin,
                                   "EditLogin", "SpeedButtonLogin");
  GroupBoxPassword = MakeAddressGroup("GroupBoxPassword", "Пароль", EditPassword,
                                      SpeedButtonPassword, "EditPassword", "SpeedButtonPassword");

  // Row 0 of the grid holds the login and password groups; the Telnet check box spans both columns
  // in row 1.
  auto* telnet = new QGroupBox("Доступ через Telnet", page);
  telnet->setObjectName("GroupBoxTelnet");
  CheckBoxTelnet =
      MakeCheckBox(telnet, "CheckBoxTelnet", "Разрешить конфигурирование через Telnet");
  auto* telnetLayout = new QGridLayout(telnet);
  telnetLayout->addWidget(GroupBoxLogin, 0, 0);
  telnetLayout->addWidget(GroupBoxPassword, 0, 1);
  telnetLayout->addWidget(CheckBoxTelnet, 1, 0, 1, 2);

  CheckBoxDisable4001 =
      MakeCheckBox(page, "CheckBoxDisable4001", "Запретить TCP доступ к последовательному порту ");
  CheckBoxEnableUDP =
      MakeCheckBox(page, "CheckBoxEnableUDP", "Разрешить UDP доступ к последовательному порту ");
  // It starts hidden, like CheckBoxDHCP below; LoadDeviceRecord later sets both from the core's
  // Shown().
  CheckBoxEnableUDP->hide();
  CheckBoxBroadCast = MakeCheckBox(page, "CheckBoxBroadCast", "Разрешить Broadcast поиск");
  CheckBoxDebug = MakeCheckBox(page, "CheckBoxDebug", "Отладочный режим");
  CheckBoxDHCP = MakeCheckBox(page, "CheckBoxDHCP", "Разрешить DHCP");
  CheckBoxDHCP->hide();

  auto* addresses = new QVBoxLayout;
  // These groups were created with the dialog as parent and are moved onto this page.
  for (QWidget* group : {GroupBoxIp, GroupSubNetMask, GroupBoxGateway, GroupBoxMac}) {
    group->setParent(page);
    addresses->addWidget(group);
  }
  auto* identity = new QVBoxLayout;
  GroupBoxText->setParent(page);
  identity->addWidget(GroupBoxText);
  identity->addWidget(telnet);
  auto* boxes = new QVBoxLayout;
  boxes->setSpacing(2);
  for (QWidget* box :
       {CheckBoxDisable4001, CheckBoxEnableUDP, CheckBoxBroadCast, CheckBoxDebug, CheckBoxDHCP})
    boxes->addWidget(box);
  identity->addLayout(boxes);
  identity->addStretch();

  auto* columns = new QHBoxLayout;
  // With stretch factors 2 and 3, the address column gets two fifths of any extra width and the
  // identity column three fifths.
  columns->addLayout(addresses, 2);
  columns->addLayout(identity, 3);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(columns);
  layout->addStretch();
  layout->addWidget(
      InformationLine(page, "Label1",
                      "Доступ к последовательному порту по протоколу TCP/IP осуществляется через "
                      "порт 4001 (прозрачный канал)"));
  layout->addWidget(
      InformationLine(page, "Label2",
                      "Доступ к последовательному порту по протоколу UDP осуществляется через "
                      "порт 1030 (протокол ZelvorUDP)"));
  return page;
}

QWidget* TGkslESet::MakeAccessPage() {
  auto* page = new QWidget;
  page->setObjectName("TabSheetAccess");
  RadioGroupNet = new TRadioGroup(
      "RadioGroupNet", "Настройка",
      {"Разрешить доступ с любого IP адреса", "Разрешить доступ только с адресов списка доступа"},
      1, page);

  PanelNet = new QWidget(page);
  PanelNet->setObjectName("PanelNet");
  // No layout is used in the panel: the grid sits at its top-left corner and the boxes are placed
  // by explicit geometry.
  StringGrid1 = new TAccessGrid(PanelNet);
  StringGrid1->move(0, 0);
  CheckBoxNet2 = MakeCheckBox(PanelNet, "CheckBoxNet2", "Использовать");
  CheckBoxNet3 = MakeCheckBox(PanelNet, "CheckBoxNet3", "Использовать");
  CheckBoxNet4 = MakeCheckBox(PanelNet, "CheckBoxNet4", "Использовать");
  // Each box beside its row of the grid.
  int widest = 0;
  QCheckBox* const rows[] = {CheckBoxNet2, CheckBoxNet3, CheckBoxNet4};
  // Box i sits beside grid row i + 2, so CheckBoxNet2 is beside row 2 and CheckBoxNet4 beside row
  // 4. Each is centred in a 24-pixel band from the row's top: a box 18 pixels high lands at rowTop
  // + 3.
  for (int i = 0; i < 3; ++i) {
    QCheckBox* box = rows[i];
    const QSize size = box->sizeHint();
    const int rowTop = StringGrid1->RowTop(i + 2);
    box->setGeometry(StringGrid1->width() + kGridGap, rowTop + (24 - size.height()) / 2,
                     size.width(), size.height());
    widest = std::max(widest, size.width());
  }
  // The panel is exactly as wide as the grid plus the gap plus the widest box, and as tall as the
  // grid.
  PanelNet->setFixedSize(StringGrid1->width() + kGridGap + widest, StringGrid1->height());
  // The panel stays hidden until ShowControls sets it from the core's GridPanelVisible().
  PanelNet->hide();

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(RadioGroupNet);
  layout->addWidget(PanelNet);
  layout->addStretch();
  return page;
}

QWidget* TGkslESet::MakeSerialPage() {
  auto* page = new QWidget;
  page->setObjectName("TabSheetSerial");
  // The edit is made on the dialog and moved into its group by EditGroup. With no revert button,
  // it gets the fixed number width and a trailing stretch.
  EditTcpActivity = MakeEdit(this, "EditTcpActivity");
  GroupBoxTCPAct =
      EditGroup(page, "GroupBoxTCPAct", "Таймаут TCP соединения (мин)", EditTcpActivity, nullptr);
  RGKind =
      new TRadioGroup("RGKind", "Вид последовательного интерфейса", {"RS-232", "RS-485"}, 1, page);
  RGParity = new TRadioGroup("RGParity", "Вид четности", {"None", "Odd", "Even", "Space"}, 1, page);
  CheckBoxAddStop = MakeCheckBox(page, "CheckBoxAddStop", "Два стоп-бита");
  CheckBoxRtsCts = MakeCheckBox(page, "CheckBoxRtsCts", "Протокол RTS/CTS");
  RadioGroupBaud = new TRadioGroup("RadioGroupBaud", "Cкорость (бит/c)",
                                   {"100", "150", "300", "600", "1200", "2400", "4800", "9600",
                                    "19200", "38400", "57600", "115200", "Другая"},
                                   2, page);
  // The edit is a child of the baud group. The 12 passed below is the index of "Другая", the last
  // of the 13 items.
  EditBaudVal = MakeEdit(RadioGroupBaud, "EditBaudVal");
  EditBaudVal->setFixedWidth(70);
  RadioGroupBaud->PlaceBeside(12, EditBaudVal);
  EditSymbolGap = MakeEdit(this, "EditSymbolGap");
  GroupBoxSymbolGap = EditGroup(page, "GroupBoxSymbolGap", "Межблочный интервал (символов)",
                                EditSymbolGap, nullptr);

  auto* left = new QVBoxLayout;
  left->addWidget(GroupBoxTCPAct);
  left->addWidget(RGKind);
  left->addWidget(RGParity);
  left->addWidget(CheckBoxAddStop);
  left->addWidget(CheckBoxRtsCts);
  left->addStretch();
  auto* right = new QVBoxLayout;
  right->addWidget(RadioGroupBaud);
  right->addWidget(GroupBoxSymbolGap);
  right->addStretch();
  auto* layout = new QHBoxLayout(page);
  // Equal stretch factors split extra width evenly between the two columns.
  layout->addLayout(left, 1);
  layout->addLayout(right, 1);
  return page;
}
