// The five pages of the "ГКСЛ-Е-DIN" settings dialog.
#include "gateway/settings/ui/FormGkslEDin.h"

#include "gateway/settings/ui/FrameAllowedNet.h"
#include "gateway/settings/ui/RadioGroup.h"
#include "gateway/settings/ui/SettingsWidgets.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Every edit on the main page gets this fixed width, so the name, serial number and address boxes
// line up in one column whatever text they hold.
constexpr int kAddressWidth = 150;
// Width of the short number boxes (baud, port, delay) that NumberGroup places inside their titled
// groups.
constexpr int kNumberWidth = 90;

// Builds a per-channel object name by appending the page's suffix, e.g. Named("EditBaud", "X")
// gives "EditBaudX", so the two channel pages built by MakeChannelPage never share an object name.
std::string Named(const char* stem, const char* suffix) { return std::string(stem) + suffix; }

// The edit is created earlier by MakeEdit with the page as parent; this moves it into a new titled
// group, fixes its width and keeps it at the left edge.
QGroupBox* NumberGroup(QWidget* parent, const std::string& name, const QString& caption,
                       QLineEdit* edit) {
  auto* group = new QGroupBox(caption, parent);
  group->setObjectName(QString::fromStdString(name));
  // Reparenting is needed because the edit was made on the page; from here on the group's layout
  // places it.
  edit->setParent(group);
  edit->setFixedWidth(kNumberWidth);
  auto* layout = new QHBoxLayout(group);
  layout->addWidget(edit);
  // Without the stretch the fixed-width box would be centred in the group instead of sitting at
  // its left edge.
  layout->addStretch();
  return group;
}

}  // namespace

// The main page's member pointers are assigned only here, so this page must be built before
// anything reads EditText, EditIP or the two check boxes.
QWidget* TFormGkslEDin::MakeMainPage() {
  auto* page = new QWidget;
  page->setObjectName("TabSheetMain");
  EditText = MakeEdit(page, "EditText");
  EditSerNum = MakeEdit(page, "EditSerNum");
  EditIP = MakeEdit(page, "EditIP");
  EditSubNetMask = MakeEdit(page, "EditSubNetMask");
  EditGateway = MakeEdit(page, "EditGateway");
  EditMAC = MakeEdit(page, "EditMAC");
  CheckBoxDHCP = MakeCheckBox(page, "CheckBoxDHCP", "Разрешить DHCP");
  CheckBoxZelFind = MakeCheckBox(page, "CheckBoxZelFind", "Сетевое обнаружение");

  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // With FieldsStayAtSizeHint and the fixed widths below, the fields keep their width when the
  // dialog grows.
  form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  // Each caption is paired with its edit; the order of this table is the top-to-bottom order of
  // the rows on screen.
  const std::pair<const char*, QLineEdit*> rows[] = {
      {"Имя:", EditText},         {"Сер.номер:", EditSerNum}, {"IP:", EditIP},
      {"Маска:", EditSubNetMask}, {"Шлюз:", EditGateway},     {"MAC:", EditMAC}};
  for (const auto& [caption, edit] : rows) {
    edit->setFixedWidth(kAddressWidth);
    form->addRow(caption, edit);
  }
  // An empty label puts each check box in the field column, under the edits.
  form->addRow(QString(), CheckBoxDHCP);
  form->addRow(QString(), CheckBoxZelFind);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(form);
  layout->addStretch();
  return page;
}

// FrameAllowedNet is indexed 0 to 3, but the object names and captions count from 1: index 0 is
// "FrameAllowedNet1" with caption "Сеть 1".
QWidget* TFormGkslEDin::MakeAccessPage() {
  auto* page = new QWidget;
  page->setObjectName("TabSheetAccess");
  auto* layout = new QVBoxLayout(page);
  // Zero spacing stacks the four frames with no gap between them.
  layout->setSpacing(0);
  for (int row = 0; row < 4; ++row) {
    auto* frame = new TFrameAllowedNet(page);
    frame->setObjectName(QString("FrameAllowedNet%1").arg(row + 1));
    frame->SetCaption(QString("Сеть ") + QString::number(row + 1));
    FrameAllowedNet[static_cast<std::size_t>(row)] = frame;
    layout->addWidget(frame);
  }
  layout->addStretch();
  return page;
}

// Fills the caller's TChannelControls, so one builder serves both channel pages. Only when console
// is true does the type group get a fourth item, "Консоль", at index 3.
QWidget* TFormGkslEDin::MakeChannelPage(const char* suffix, bool console, TChannelControls& c) {
  auto* page = new QWidget;
  page->setObjectName(QString("TabSheet") + suffix);
  QStringList types{"TCP", "UDP", "Zelvor UDP"};
  if (console) types << "Консоль";
  c.type = new TRadioGroup(Named("RadioGroupType", suffix).c_str(), "Тип сервера", types, 1, page);
  c.baud = MakeEdit(page, Named("EditBaud", suffix).c_str());
  c.port = MakeEdit(page, Named("EditPort", suffix).c_str());
  c.delay = MakeEdit(page, Named("EditDelay", suffix).c_str());
  c.parity = new TRadioGroup(Named("RadioGroupParity", suffix).c_str(), "Чётность",
                             {"None", "Even", "Odd", "Space", "Mark"}, 1, page);
  c.flow = new TRadioGroup(Named("RadioGroupFlow", suffix).c_str(), "Управление  потоком",
                           {"None", "RTS/CTS", "XON-XOFF"}, 1, page);
  // The items are "8" then "7", so index 0 means 8 data bits and index 1 means 7.
  c.dataBits =
      new TRadioGroup(Named("RadioGroupLen7_", suffix).c_str(), "Бит данных", {"8", "7"}, 2, page);
  c.stopBits =
      new TRadioGroup(Named("RadioGroupStop", suffix).c_str(), "Стоп-битов", {"1", "2"}, 2, page);

  // Three columns: first the server type, baud and port; second parity and flow control; third
  // data bits, stop bits and delay.
  auto* first = new QVBoxLayout;
  first->addWidget(c.type);
  first->addWidget(NumberGroup(page, Named("GroupBoxBaud", suffix), "Скорость (бод)", c.baud));
  first->addWidget(NumberGroup(page, Named("GroupBoxPort", suffix), "Сетевой порт", c.port));
  first->addStretch();
  auto* second = new QVBoxLayout;
  second->addWidget(c.parity);
  second->addWidget(c.flow);
  second->addStretch();
  auto* third = new QVBoxLayout;
  third->addWidget(c.dataBits);
  third->addWidget(c.stopBits);
  third->addWidget(NumberGroup(page, Named("GroupBoxDelay", suffix), "Задержка (мс)", c.delay));
  third->addStretch();
  auto* layout = new QHBoxLayout(page);
  layout->addLayout(first);
  layout->addLayout(second);
  layout->addLayout(third);
  return page;
}

QWidget* TFormGkslEDin::MakeRelayPage() {
  auto* page = new QWidget;
  page->setObjectName("TabSheetRele");
  CheckBoxRele = MakeCheckBox(page, "CheckBoxRele", "   Реле включено");
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(CheckBoxRele);
  layout->addStretch();
  return page;
}
