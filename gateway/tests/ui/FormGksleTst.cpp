/*
 * Shows the gateway test window. The constructor builds the pages and the status bar and a 200 ms
 * timer. The first show starts both workers. Each tick the timer passes the visible page and the
 * links to the logic, then renders. Worker notifications and user actions change the logic's view
 * and then call Render, which copies that view into the widgets. Closing stops the timer and both
 * workers before saving the settings.
 */
#include "gateway/tests/ui/FormGksleTst.h"

#include "gateway/tests/ui/ClickLabel.h"
#include "gateway/tests/ui/LoopPlugPictures.h"
#include "support/Func.h"
#include "support/LocalInterfaces.h"
#include "support/TcpThd.h"
#include "support/ui/FormBounds.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr const char* kSection = "GksleTst";
constexpr int kClientWidth = 640;
constexpr int kClientHeight = 440;
// The timer interval; each tick runs the logic once.
constexpr int kTickMs = 200;
// Status panel widths in per cent of the client width.
constexpr int kPanelPercent[4] = {10, 30, 30, 30};

// Converts a TRgb colour to a QColor.
QColor Colour(TRgb rgb) { return {rgb.red, rgb.green, rgb.blue}; }

void SetText(QLabel* label, const std::string& text) {
  const QString shown = QString::fromStdString(text);
  // Skips setText when the text has not changed, so the render after every tick does not relayout
  // or repaint labels that stay the same.
  if (label->text() != shown) label->setText(shown);
}

void Paint(QLabel* label, TRgb rgb) {
  const QColor colour = Colour(rgb);
  // Same skip for the background colour; only a changed colour writes a new palette.
  if (label->palette().color(QPalette::Window) == colour) return;
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, colour);
  label->setPalette(palette);
}

}  // namespace

TGksleTst::TGksleTst(const TGatewayRecord& record, bool broadcast, const TZelvorOptions& options,
                     QWidget* owner, int tcpPort)
    : QDialog(owner),
      record_(record),
      broadcast_(broadcast),
      options_(options),
      logic_(record, LocalAddress),
      links_(IpToStr(RecordIp(record)), tcpPort),
      uiCall_(this) {
  setObjectName(kSection);
  setWindowTitle("Тесты ГКСЛ-Е");
  // A window of its own with a task-bar button, modal while it is open.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  QFont font("Tahoma");
  font.setPointSize(8);
  setFont(font);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  // Each Make*Page also fills the widget pointers that VisiblePage and the Render methods use
  // later, so the pages must be built before anything renders.
  PageControl1->addTab(TabSheetState = MakeStatePage(), "Состояние");
  PageControl1->addTab(TabSheetDinState = MakeDinStatePage(), " Состояние ");
  PageControl1->addTab(TabSheetEthernet = MakeEthernetPage(), "Тест-петля ETHERNET");
  PageControl1->addTab(TabSheetLoop = MakeLoopPage(),
                       QString::fromStdString(logic_.LoopPageCaption()));
  PageControl1->addTab(TabSheetTerminal = MakeTerminalPage(), "Терминал");
  // Only one of the two state pages shows: the DIN model hides TabSheetState, and the other model
  // hides the DIN page.
  PageControl1->setTabVisible(
      PageControl1->indexOf(logic_.Din() ? TabSheetState : TabSheetDinState), false);
  // The two radio groups exist only after MakeLoopPage and MakeTerminalPage have run, so these
  // lines must come after the tabs are added.
  RadioGroupLoop->setVisible(logic_.ViaShown());
  RadioGroupTerminal->setVisible(logic_.ViaShown());
  connect(PageControl1, &QTabWidget::currentChanged, this, &TGksleTst::PageControl1Change);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 0);
  layout->setSpacing(2);
  layout->addWidget(PageControl1, 1);
  MakeStatusBar();
  layout->addWidget(StatusBar1);

  // Created but not started here; showEvent starts it.
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(kTickMs);
  connect(Timer1, &QTimer::timeout, this, &TGksleTst::Timer1Timer);
  // The window previews the keys typed on any of its controls (the terminal takes them).
  for (QWidget* child : findChildren<QWidget*>())
    if (qobject_cast<QMenu*>(child) == nullptr) child->installEventFilter(this);

  // FormCreate: the placement and the terminal's packet text from the settings.
  resize(kClientWidth, kClientHeight);
  // Runs after the default 640×440 resize, so a stored placement replaces the default size.
  RestoreFormBounds(this);
  // The logic's current packet text is passed as the fallback when the setting is absent.
  if (Settings != nullptr)
    logic_.Terminal().packet = Settings->ReadString(kSection, "Packet", logic_.Terminal().packet);
  // Shows the logic's start view before any worker exists.
  Render();
}

// StopWorkers checks each pointer, so after done has already stopped the workers this call only
// stops the timer again.
TGksleTst::~TGksleTst() { StopWorkers(); }

void TGksleTst::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // FormShow: the first page whose tab is shown, and the workers once.
  if (!WorkersRunning()) {
    PageControl1->setCurrentWidget(logic_.Din() ? TabSheetDinState : TabSheetState);
    StartWorkers();
  }
  // The timer is restarted on every show, because done stops it.
  Timer1->start();
}

// Creates each worker only if it is missing and hands its pointer to links_ before resuming it.
void TGksleTst::StartWorkers() {
  if (worker_ == nullptr) {
    // The window passes itself as the TEthernetDisplay it privately implements, so the worker's
    // notifications reach the Show* overrides below.
    TEthernetDisplay& display = *this;
    worker_ = std::make_unique<TEthernetThread>(record_, broadcast_, options_, uiCall_, display);
    links_.SetWorker(worker_.get());
    worker_->Resume();
  }
  if (tcp_ == nullptr) {
    tcp_ = std::make_unique<TTcpClientThread>(true, uiCall_, options_.localAddress);
    // The TCP client's status text goes to status panel 2.
    tcp_->OnStatus = [this](const std::string& text) {
      logic_.ShowPanel(2, text);
      Render();
    };
    links_.SetTcp(tcp_.get());
    tcp_->Resume();
  }
}

// Both stop requests first, so that the two workers end side by side; a notification that either
// of them still waits for is given up rather than served.
void TGksleTst::StopWorkers() {
  // The timer stops first so that no tick drives the logic into workers that are being torn down.
  Timer1->stop();
  if (worker_ != nullptr) worker_->Terminate();
  if (tcp_ != nullptr) tcp_->Terminate();
  if (worker_ != nullptr) worker_->WaitFor();
  if (tcp_ != nullptr) tcp_->WaitFor();
  // The links are nulled before the threads are destroyed, so later calls through them become
  // no-ops instead of touching freed threads.
  links_.SetWorker(nullptr);
  links_.SetTcp(nullptr);
  worker_.reset();
  tcp_.reset();
}

void TGksleTst::done(int result) {
  // FormClose.
  StopWorkers();
  // Settings are saved only after both workers have stopped.
  SaveFormBounds(this);
  if (Settings != nullptr) Settings->WriteString(kSection, "Packet", logic_.Terminal().packet);
  QDialog::done(result);
}

// Maps the current tab to its page; any widget not matched counts as the terminal.
TTestPage TGksleTst::VisiblePage() const {
  QWidget* page = PageControl1->currentWidget();
  if (page == TabSheetState) return TTestPage::State;
  if (page == TabSheetDinState) return TTestPage::DinState;
  if (page == TabSheetEthernet) return TTestPage::EthernetLoop;
  if (page == TabSheetLoop) return TTestPage::SerialLoop;
  return TTestPage::Terminal;
}

// The logic works on the visible page through the links, then the view is drawn.
void TGksleTst::Timer1Timer() {
  logic_.Tick(VisiblePage(), links_);
  Render();
}

void TGksleTst::PageControl1Change() {
  // Tells the logic when the loop page or the terminal page comes up. The terminal list also takes
  // the focus.
  if (PageControl1->currentWidget() == TabSheetLoop) logic_.LoopPageShown();
  if (PageControl1->currentWidget() == TabSheetTerminal) {
    logic_.TerminalPageShown();
    ListBoxTerminal->setFocus();
  }
  Render();
}

void TGksleTst::ShowPortStatus(const std::string& text) {
  // Status panels: 1 holds the port status, 2 the TCP status (set in StartWorkers), 3 the test
  // messages.
  logic_.ShowPanel(1, text);
  Render();
}

void TGksleTst::ShowTestStatus(const std::string& text) {
  logic_.ShowPanel(3, text);
  Render();
}

void TGksleTst::ShowGkslState(const TGkslState& state) {
  logic_.ShowState(state);
  Render();
}

void TGksleTst::ShowDinState(const TGkslDinState& state) {
  logic_.ShowDinState(state);
  Render();
}

void TGksleTst::ShowNoState() {
  logic_.ShowNoState();
  Render();
}

// Copies the whole view each time; SetText and Paint leave unchanged widgets alone.
void TGksleTst::Render() {
  const TTestView& view = logic_.View();
  for (int panel = 0; panel < 4; ++panel) SetText(statusPanels_[panel], view.panels[panel]);
  RenderStatePages();
  RenderLoopPages();
  RenderTerminal();
}

void TGksleTst::RenderStatePages() {
  const TTestView& view = logic_.View();
  // Index i is the same in stateValues_ and in view.state.values; likewise for the four
  // indicators.
  for (int i = 0; i < 7; ++i) SetText(stateValues_[i], view.state.values[i]);
  for (int i = 0; i < 4; ++i) {
    Paint(leds_[i], view.state.leds[i].colour);
    SetText(ledLabels_[i], view.state.leds[i].text);
  }
  for (int i = 0; i < 6; ++i) {
    SetText(dinValues_[0][i], view.dinState.rs232[i]);
    SetText(dinValues_[1][i], view.dinState.rs485[i]);
  }
  SetText(LabelRele, view.dinState.relay);
  SetText(LabelEthernet, view.dinState.ethernet);
}

void TGksleTst::RenderLoopPages() {
  const TEthernetLoopView& ethernet = logic_.View().ethernetLoop;
  SetText(LabelBlock, ethernet.block);
  SetText(LabelErrBlock, ethernet.errBlock.text);
  Paint(LabelErrBlock, ethernet.errBlock.colour);
  SetText(LabelGoodBlock, ethernet.goodBlock.text);
  Paint(LabelGoodBlock, ethernet.goodBlock.colour);
  SetText(LabelEthProc, ethernet.ethProc);

  const TSerialLoopView& loop = logic_.View().serialLoop;
  SetText(LabelRS232, loop.result.text);
  Paint(LabelRS232, loop.result.colour);
  SetText(LabelRpocRS, loop.percent);
  // When pictures is false the whole connector is hidden. The RTS marks show only when rtsBridge
  // is set. Exactly one of the two TXD marks is visible.
  connector_->setVisible(loop.pictures);
  connector_->RtsOk()->setVisible(loop.rtsBridge && loop.rtsConfirmed);
  connector_->RtsError()->setVisible(loop.rtsBridge && !loop.rtsConfirmed);
  connector_->TxdOk()->setVisible(loop.txdConfirmed);
  connector_->TxdError()->setVisible(!loop.txdConfirmed);
}

void TGksleTst::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // FormResize: panel 0 takes a tenth of the client width, the other three three tenths each.
  const int clientWidth = width();
  int left = 0;
  for (int panel = 0; panel < 4; ++panel) {
    // For a width of 640, panel 0 gets 64 px and each of the others 192, placed at left 0, 64, 256
    // and 448. Each label is 2 px narrower than its share and sits 1 px down.
    const int panelWidth = kPanelPercent[panel] * clientWidth / 100;
    statusPanels_[panel]->setGeometry(left, 1, panelWidth - 2, StatusBar1->height() - 2);
    left += panelWidth;
  }
}

bool TGksleTst::eventFilter(QObject* watched, QEvent* event) {
  // Only key presses on the terminal page are taken; every other event goes on as usual.
  if (event->type() != QEvent::KeyPress || PageControl1->currentWidget() != TabSheetTerminal)
    return QDialog::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  // Esc closes the window and Tab moves the focus; every other character goes to the gateway.
  if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
      key->text().isEmpty())
    return QDialog::eventFilter(watched, event);
  // Returning true consumes the key, so the focused control never sees it.
  FormKeyPress(key->text());
  return true;
}
