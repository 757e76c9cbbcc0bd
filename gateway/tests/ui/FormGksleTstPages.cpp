// The test window's pages, built once: captions, value labels in their colours, indicators,
// buttons, the loop plug pictures, the terminal and the status bar.
#include "gateway/tests/ui/FormGksleTst.h"

#include "gateway/tests/TestCaptions.h"
#include "gateway/tests/ui/ClickLabel.h"
#include "gateway/tests/ui/LoopPlugPictures.h"
#include "support/LocalInterfaces.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Minimum width of every value label; the DIN page also uses it, plus 16, for the gap between its
// channels.
constexpr int kValueWidth = 90;
constexpr int kLedWidth = 32;
constexpr int kLedHeight = 17;
// Background of the caption cells.
constexpr TRgb kCaptionGrey{212, 208, 200};

// Starting colours of the seven state values by row, indexed like view.state.values.
const TRgb kStateColours[7] = {kYellow,       kYellow,       kTestPaleYellow, kTestPaleYellow,
                               kTestLightRed, kTestLightRed, kTestLightRed};
// Object names in the TGkslStateView enum order: RTS, CTS, lid, jumper.
const char* const kLedNames[4] = {"Led_RTS", "Led_CTS", "Led_OPEN", "Led_JUMPER"};
void Fill(QWidget* widget, TRgb rgb) {
  // Without autoFillBackground a label does not paint its palette's Window colour. Paint in the
  // window relies on this flag being set once here.
  widget->setAutoFillBackground(true);
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, QColor(rgb.red, rgb.green, rgb.blue));
  widget->setPalette(palette);
}

QLabel* Caption(QWidget* parent, const char* text) {
  auto* label = new QLabel(text, parent);
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Fill(label, kCaptionGrey);
  return label;
}

// A wide centred label in large grey bold type.
void MakeBigGrey(QLabel* label) {
  QFont font("Tahoma");
  font.setPixelSize(32);
  font.setBold(true);
  label->setFont(font);
  label->setAlignment(Qt::AlignCenter);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor(128, 128, 128));
  label->setPalette(palette);
}

// autoDefault is off, so Enter in the dialog does not press the button.
QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

// A value label with a sunken frame, centred text and the given starting colour.
QLabel* TGksleTst::MakeValue(QWidget* parent, const char* name, TRgb colour) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setAlignment(Qt::AlignCenter);
  label->setMinimumWidth(kValueWidth);
  Fill(label, colour);
  return label;
}

QWidget* TGksleTst::MakeStatePage() {
  auto* page = new QWidget;
  page->setObjectName("TabSheetState");
  auto* grid = new QGridLayout;
  grid->setSpacing(3);
  for (int i = 0; i < 7; ++i) {
    grid->addWidget(Caption(page, TestCaption::kState[i]), i, 0);
    // The labels are named LabelState0 to LabelState6.
    stateValues_[i] =
        MakeValue(page, QString("LabelState%1").arg(i).toUtf8().constData(), kStateColours[i]);
    grid->addWidget(stateValues_[i], i, 1);
  }
  grid->setColumnStretch(0, 1);

  auto* leds = new QGridLayout;
  leds->setHorizontalSpacing(8);
  for (int i = 0; i < 4; ++i) {
    // Only the RTS indicator is a TClickLabel, so it can be pressed; the static_cast below depends
    // on this.
    auto* led = i == TGkslStateView::kRts ? new TClickLabel(page) : new QLabel(page);
    led->setObjectName(kLedNames[i]);
    led->setFixedSize(kLedWidth, kLedHeight);
    led->setFrameStyle(QFrame::Box | QFrame::Plain);
    Fill(led, kYellow);
    leds_[i] = led;
    ledLabels_[i] = new QLabel(page);
    ledLabels_[i]->setObjectName(QString(kLedNames[i]) + "Label");
    // A 2×2 grid: indicators 0 and 1 sit in row 0 and indicators 2 and 3 in row 1. Each takes
    // column 0 or 2, with its text in the next column. The text columns 1 and 3 take the stretch.
    leds->addWidget(led, i / 2, (i % 2) * 2);
    leds->addWidget(ledLabels_[i], i / 2, (i % 2) * 2 + 1);
  }
  leds->setColumnStretch(1, 1);
  leds->setColumnStretch(3, 1);
  connect(static_cast<TClickLabel*>(leds_[TGkslStateView::kRts]), &TClickLabel::pressed, this,
          [this] { logic_.ToggleRts(links_); });
  leds_[TGkslStateView::kRts]->setCursor(Qt::PointingHandCursor);

  auto* clear = Button(page, "ButtonClearError", "Очистить ошибки");
  // Clearing the errors also waits for the next tick or notification to show.
  connect(clear, &QPushButton::clicked, this, [this] { logic_.ClearErrors(links_); });

  auto* layout = new QVBoxLayout(page);
  layout->addLayout(grid);
  layout->addSpacing(8);
  layout->addLayout(leds);
  layout->addStretch();
  layout->addWidget(clear, 0, Qt::AlignRight);
  return page;
}

QWidget* TGksleTst::MakeDinStatePage() {
  auto* page = new QWidget;
  page->setObjectName("TabSheetDinState");
  auto* grid = new QGridLayout;
  grid->setSpacing(3);
  // Name patterns that each get the row number 0 to 5.
  const char* const names[2] = {"LabelRs232_%1", "LabelRs485_%1"};
  for (int channel = 0; channel < 2; ++channel) {
    auto* head = new QLabel(TestCaption::kDinChannels[channel], page);
    QFont bold = head->font();
    bold.setBold(true);
    head->setFont(bold);
    head->setAlignment(Qt::AlignCenter);
    // Each channel heading spans two columns: channel 0 columns 0 and 1, channel 1 columns 2 and
    // 3.
    grid->addWidget(head, 0, channel * 2, 1, 2);
    for (int i = 0; i < 6; ++i) {
      // Values take rows 1 to 6. Row 7 is kept as a 10 px gap, and the relay and Ethernet values
      // sit in row 8.
      grid->addWidget(new QLabel(TestCaption::kDinChannel[i], page), i + 1, channel * 2);
      dinValues_[channel][i] =
          MakeValue(page, QString(names[channel]).arg(i).toUtf8().constData(), kTestPaleYellow);
      grid->addWidget(dinValues_[channel][i], i + 1, channel * 2 + 1, Qt::AlignLeft);
    }
  }
  grid->addWidget(new QLabel(TestCaption::kRelay, page), 8, 0);
  grid->addWidget(LabelRele = MakeValue(page, "LabelRele", kYellow), 8, 1);
  grid->addWidget(new QLabel(TestCaption::kEthernet, page), 8, 2);
  grid->addWidget(LabelEthernet = MakeValue(page, "LabelEthernet", kYellow), 8, 3);
  grid->setRowMinimumHeight(7, 10);
  grid->setColumnMinimumWidth(1, kValueWidth + 16);  // a gap between the two channels

  auto* on = Button(page, "ButtonReleOn", "Включить");
  auto* off = Button(page, "ButtonReleOf", "Выключить");
  // The relay buttons ask the logic for on or off; the view shows the result on a later render.
  connect(on, &QPushButton::clicked, this, [this] { logic_.SwitchRelay(true, links_); });
  connect(off, &QPushButton::clicked, this, [this] { logic_.SwitchRelay(false, links_); });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(on);
  buttons->addWidget(off);

  auto* layout = new QVBoxLayout(page);
  layout->addLayout(grid);
  layout->addStretch();
  layout->addLayout(buttons);
  return page;
}

QWidget* TGksleTst::MakeEthernetPage() {
  auto* page = new QWidget;
  page->setObjectName("TabSheetEthernet");
  auto* grid = new QGridLayout;
  grid->setSpacing(3);
  grid->addWidget(Caption(page, TestCaption::kEthernetLoop[0]), 0, 0);
  grid->addWidget(LabelBlock = MakeValue(page, "LabelBlock", kYellow), 0, 1);
  grid->addWidget(Caption(page, TestCaption::kEthernetLoop[1]), 1, 0);
  grid->addWidget(LabelErrBlock = MakeValue(page, "LabelErrBlock", kTestSilver), 1, 1);
  grid->addWidget(Caption(page, TestCaption::kEthernetLoop[2]), 2, 0);
  grid->addWidget(LabelGoodBlock = MakeValue(page, "LabelGoodBlock", kTestSilver), 2, 1);
  grid->setColumnStretch(0, 1);

  LabelEthProc = new QLabel(page);
  LabelEthProc->setObjectName("LabelEthProc");
  // The large grey text of the Ethernet loop's progress.
  MakeBigGrey(LabelEthProc);

  auto* layout = new QVBoxLayout(page);
  layout->addLayout(grid);
  layout->addWidget(LabelEthProc, 1);
  return page;
}

// Builds the choice of TCP or UDP. The button ids 0 and 1 are later cast to TSerialVia. The box is
// made without a parent, so the caller must set one.
QGroupBox* TGksleTst::MakeViaGroup(const char* name, QButtonGroup*& group) {
  auto* box = new QGroupBox("Подключение");
  box->setObjectName(name);
  group = new QButtonGroup(box);
  auto* layout = new QHBoxLayout(box);
  const char* const items[2] = {"TCP : 4001", "UDP : 1030"};
  for (int item = 0; item < 2; ++item) {
    auto* radio = new QRadioButton(items[item], box);
    group->addButton(radio, item);
    layout->addWidget(radio);
  }
  // TCP, id 0, is checked at first.
  group->button(0)->setChecked(true);
  return box;
}

QWidget* TGksleTst::MakeLoopPage() {
  auto* page = new QWidget;
  page->setObjectName("TabSheetLoop");
  LabelRS232 = new QLabel(page);
  LabelRS232->setObjectName("LabelRS232");
  LabelRS232->setAlignment(Qt::AlignCenter);
  LabelRS232->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  LabelRS232->setMinimumHeight(24);
  Fill(LabelRS232, kWhite);

  // The loop plug pictures; RenderLoopPages decides which of them are visible.
  connector_ = new TConnectorPicture(page);

  LabelRpocRS = new TClickLabel(page);
  LabelRpocRS->setObjectName("LabelRpocRS");
  MakeBigGrey(LabelRpocRS);
  // Pressing the percentage resets the loop counters and redraws at once.
  connect(LabelRpocRS, &TClickLabel::pressed, this, [this] {
    logic_.ResetLoopCounters();
    Render();
  });

  RadioGroupLoop = MakeViaGroup("RadioGroupLoop", loopVia_);
  // Gives the parentless group box to the loop page.
  RadioGroupLoop->setParent(page);
  connect(loopVia_, &QButtonGroup::idClicked, this, [this](int id) {
    logic_.ChooseLoopVia(static_cast<TSerialVia>(id), links_);
    Render();
  });

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(LabelRS232);
  layout->addWidget(connector_, 0, Qt::AlignHCenter);
  layout->addWidget(LabelRpocRS, 1);
  layout->addWidget(RadioGroupLoop);
  return page;
}

QWidget* TGksleTst::MakeTerminalPage() {
  auto* page = new QWidget;
  page->setObjectName("TabSheetTerminal");
  ListBoxTerminal = new QListWidget(page);
  ListBoxTerminal->setObjectName("ListBoxTerminal");
  ListBoxTerminal->setUniformItemSizes(true);
  ListBoxTerminal->setContextMenuPolicy(Qt::CustomContextMenu);
  // The menu's parent is the window, not the page; the constructor's event filter leaves menus
  // out, so keys typed in the menu are not sent to the gateway.
  PopupMenuTerminal = new QMenu(this);
  PopupMenuTerminal->setObjectName("PopupMenuTerminal");
  QAction* clear = PopupMenuTerminal->addAction("Очистить");
  clear->setObjectName("pmClear");
  QAction* copy = PopupMenuTerminal->addAction("Копировать");
  copy->setObjectName("pmCopy");
  connect(clear, &QAction::triggered, this, &TGksleTst::pmClearClick);
  connect(copy, &QAction::triggered, this, &TGksleTst::pmCopyClick);
  connect(ListBoxTerminal, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // The request position is in viewport coordinates, so it is mapped from the viewport to place
    // the popup.
    PopupMenuTerminal->popup(ListBoxTerminal->viewport()->mapToGlobal(at));
  });

  auto* send = Button(page, "ButtonSend", "Послать HEX блок");
  auto* clearButton = Button(page, "ButtonClear", "Очистить");
  connect(send, &QPushButton::clicked, this, &TGksleTst::ButtonSendClick);
  connect(clearButton, &QPushButton::clicked, this, &TGksleTst::pmClearClick);
  CheckBoxHex = new QCheckBox("Показывать HEX значения", page);
  CheckBoxHex->setObjectName("CheckBoxHex");
  connect(CheckBoxHex, &QCheckBox::toggled, this,
          [this](bool on) { logic_.Terminal().showHex = on; });

  RadioGroupTerminal = MakeViaGroup("RadioGroupTerminal", terminalVia_);
  RadioGroupTerminal->setParent(page);
  connect(terminalVia_, &QButtonGroup::idClicked, this, [this](int id) {
    logic_.ChooseTerminalVia(static_cast<TSerialVia>(id), links_);
    Render();
  });
  auto* local = new QGroupBox("Локальный сетевой интерфейс", page);
  local->setObjectName("GroupBoxLocal");
  // The local address is shown once as it stands when the page is built.
  auto* address = new QLabel(QString::fromStdString(LocalAddress), local);
  address->setObjectName("LabelLocal");
  (new QHBoxLayout(local))->addWidget(address);

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(send);
  buttons->addWidget(clearButton);
  buttons->addWidget(CheckBoxHex);
  auto* bottom = new QHBoxLayout;
  bottom->addLayout(buttons);
  bottom->addWidget(RadioGroupTerminal);
  bottom->addWidget(local);
  bottom->addStretch();

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(ListBoxTerminal, 1);
  layout->addLayout(bottom);
  return page;
}

void TGksleTst::MakeStatusBar() {
  StatusBar1 = new QWidget(this);
  StatusBar1->setObjectName("StatusBar1");
  int height = 0;
  for (int panel = 0; panel < 4; ++panel) {
    statusPanels_[panel] = new QLabel(StatusBar1);
    statusPanels_[panel]->setObjectName(QString("StatusPanel%1").arg(panel));
    statusPanels_[panel]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Every panel gets the same hint, so the last one sets the height. With a hint of h the bar is
    // h + 2, and resizeEvent gives each panel h px at y 1.
    height = statusPanels_[panel]->sizeHint().height() + 2;
  }
  StatusBar1->setFixedHeight(height);
  // The bar sets no minimum width, so the window can shrink below the panels' combined width.
  StatusBar1->setMinimumWidth(0);
}
