/*
 * Builds the finder window and keeps it in step with the core. The constructor lays out the panels
 * and status bar, then creates the report, the core and the table model in that order, since each
 * takes the one before it by reference, then starts the 50 ms timer and the broadcast search. Each
 * tick lets the core advance unless a check or configuration runs, and repaints only when the view
 * has been marked dirty. Refresh pushes the core's rows, selection, status text and button states
 * into the widgets; settings are read once at start and written back on close.
 */
#include "gateway/ui/FormFindGksl.h"

#include "gateway/FinderInput.h"
#include "gateway/ui/FinderGlyphs.h"
#include "gateway/ui/FinderGrid.h"
#include "gateway/ui/FinderReport.h"
#include "gateway/ui/FinderTableModel.h"
#include "support/Func.h"
#include "support/LocalInterfaces.h"
#include "support/NeighbourFlush.h"
#include "support/ui/FormBounds.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QResizeEvent>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr const char* kSection = kFinderSection;
constexpr int kClientWidth = 606;
constexpr int kClientHeight = 405;
constexpr int kTopPanelHeight = 170;
constexpr int kButtonSize = 44;
constexpr int kRowHeight = 22;
constexpr int kMinimumWidth = 200;
constexpr int kTickMs = 50;
// Column widths in per cent of the client width.
constexpr int kColumnPercent[kFinderColumns] = {8, 18, 18, 16, 10, 28};

QFont Tahoma(int pixelHeight) {
  QFont font("Tahoma");
  font.setPixelSize(pixelHeight);
  return font;
}

// Where the search goes: read from the settings (never written back) before the first search, so
// that a test or a demo can keep every datagram on loopback.
TZelvorOptions OptionsFromSettings() {
  TZelvorOptions options;
  options.localAddress = LocalAddress.empty() ? "0.0.0.0" : LocalAddress;
  // Without settings the broadcast address and port keep the values TZelvorOptions was built with.
  if (Settings == nullptr) return options;
  options.broadcastAddress = Settings->ReadString(kSection, "BroadcastAddress", kZelvorBroadcast);
  const int port = Settings->ReadInteger(kSection, "UdpPort", kZelvorPort);
  // A port outside 1..65535, such as 0 or 70000, is ignored and servicePort keeps its built value.
  if (port > 0 && port <= 65535) options.servicePort = static_cast<std::uint16_t>(port);
  return options;
}

}  // namespace

TFindGKSL::TFindGKSL(QWidget* owner, TNeighbourFlush* flush)
    : QDialog(owner),
      ownFlush_(flush ? nullptr : std::make_unique<TSystemNeighbourFlush>()),
      flush_(flush ? *flush : *ownFlush_),
      uiCall_(this) {
  setObjectName(kSection);
  setWindowTitle(QString("Поиск ") + kDeviceName);
  // A window of its own (task-bar button, maximise box), modal while it is open.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  QFont font("Tahoma");
  font.setPointSize(8);
  setFont(font);
  setMinimumWidth(kMinimumWidth);

  auto* splitter = new QSplitter(Qt::Vertical, this);
  splitter->setObjectName("Splitter1");
  splitter->setHandleWidth(2);
  splitter->setChildrenCollapsible(false);
  splitter->addWidget(MakeTopPanel());
  splitter->addWidget(MakeBottomPanel());
  splitter->setStretchFactor(0, 0);
  splitter->setStretchFactor(1, 1);
  // Client height 405 minus the 170-pixel top panel gives the table 235 pixels at first.
  splitter->setSizes({kTopPanelHeight, kClientHeight - kTopPanelHeight});

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* bar = new QMenuBar(this);
  bar->setObjectName("MainMenu1");
  layout->setMenuBar(bar);
  layout->addWidget(splitter, 1);
  MakeStatusBar();
  // MakeStatusBar parents its bar to the window, so it is found here by object name.
  layout->addWidget(findChild<QWidget*>("StatusBar1"));

  // Must follow MakeTopPanel and MakeStatusBar, which set ListBox1 and StatusPanel0; the callback
  // only sets dirty_, so reported changes are repainted on the next tick.
  report_ =
      std::make_unique<TFinderReport>(*ListBox1, *StatusPanel0, uiCall_, [this] { dirty_ = true; });
  // The broadcast address, port and local interface are read here; attempts and timeout are set
  // later by ReadSettings.
  finder_ = std::make_unique<TFinder>(*report_, OptionsFromSettings());
  model_ = new TFinderTableModel(*finder_, this);
  StringGrid1->setModel(model_);
  // A current-row change is turned into a grid row (model row + 1) and selects that gateway in the
  // core.
  connect(StringGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { StringGrid1Click(current.row() + 1); });

  // The menus must exist before Refresh below, because UpdateControls enables and disables their
  // actions.
  MakeMainMenu(*bar);
  MakeMessageMenu();
  MakeTableMenu();
  ConnectSetup();
  ConnectTest();
  // The menu bar's height is added so the area below it is 606 by 405 pixels.
  resize(kClientWidth, kClientHeight + bar->sizeHint().height());

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  connect(Timer1, &QTimer::timeout, this, &TFindGKSL::Timer1Timer);
  Timer1->start(kTickMs);

  // FormCreate: the search first, then the window's settings.
  finder_->StartBroadcastSearch();
  // A missing key keeps the core's current value, so a fresh settings file changes nothing.
  ReadSettings();
  SelectGridRow(finder_->SelectedRow());
  Refresh();
}

// Stops a running check before the members go; runner_, declared last, is destroyed first.
TFindGKSL::~TFindGKSL() { StopCheck(); }

QToolButton* TFindGKSL::MakeButton(const char* name, const char* hint, const QIcon& icon) {
  auto* button = new QToolButton(this);
  button->setObjectName(name);
  button->setToolTip(hint);
  button->setIcon(icon);
  button->setIconSize(QSize(32, 32));
  button->setFixedSize(kButtonSize, kButtonSize);
  button->setAutoRaise(true);
  return button;
}

QWidget* TFindGKSL::MakeTopPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName("Panel1");
  SpeedButtonFind = MakeButton("SpeedButtonFind", "Новый поиск", SearchGlyph());
  SpeedButtonIP = MakeButton("SpeedButtonIP", "Поиск по IP адресу...", WebGlyph());
  SpeedButton1 = MakeButton("SpeedButton1", "Очистить окно сообщений", TrashGlyph());
  connect(SpeedButtonFind, &QToolButton::clicked, this, &TFindGKSL::pmNewFindClick);
  connect(SpeedButtonIP, &QToolButton::clicked, this, &TFindGKSL::mFindByIpClick);
  connect(SpeedButton1, &QToolButton::clicked, this, &TFindGKSL::pmClearClick);

  ListBox1 = new QListWidget(panel);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setFont(Tahoma(15));
  ListBox1->setUniformItemSizes(true);
  // Fixes each message line at 18 pixels so uniform item sizes hold.
  ListBox1->setStyleSheet("QListWidget::item { height: 18px; }");
  ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);

  auto* buttons = new QVBoxLayout;
  buttons->setSpacing(0);
  for (QToolButton* button : {SpeedButtonFind, SpeedButtonIP, SpeedButton1})
    buttons->addWidget(button);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(panel);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addLayout(buttons);
  layout->addWidget(ListBox1, 1);
  return panel;
}

QWidget* TFindGKSL::MakeBottomPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName("Panel2");
  SpeedButtonSetup = MakeButton("SpeedButtonSetup", "Настройка", ConfigureGlyph());
  SpeedButtonTest = MakeButton("SpeedButtonTest", "Тестирование", ApplicationsGlyph());
  SpeedButtonReload = MakeButton("SpeedButtonReload", "Проверить доступность", RotateRightGlyph());
  SpeedButtonClose = MakeButton("SpeedButtonClose", "Закрыть", CloseGlyph());
  connect(SpeedButtonReload, &QToolButton::clicked, this, &TFindGKSL::SpeedButtonReloadClick);
  connect(SpeedButtonClose, &QToolButton::clicked, this, &QDialog::reject);

  StringGrid1 = new QTableView(panel);
  StringGrid1->setObjectName("StringGrid1");
  StringGrid1->setFont(Tahoma(13));
  StringGrid1->setHorizontalHeader(new TFinderHeader(StringGrid1));
  StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  StringGrid1->horizontalHeader()->setMinimumSectionSize(4);
  StringGrid1->verticalHeader()->hide();
  StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  StringGrid1->verticalHeader()->setMinimumSectionSize(1);
  // Rows are 23 pixels: the 22-pixel row plus one for the grid line.
  StringGrid1->verticalHeader()->setDefaultSectionSize(kRowHeight + 1);
  StringGrid1->setItemDelegate(new TFinderCellDelegate(StringGrid1));
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->setWordWrap(false);
  StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);

  auto* buttons = new QVBoxLayout;
  buttons->setSpacing(0);
  for (QToolButton* button :
       {SpeedButtonSetup, SpeedButtonTest, SpeedButtonReload, SpeedButtonClose})
    buttons->addWidget(button);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(panel);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addLayout(buttons);
  layout->addWidget(StringGrid1, 1);
  return panel;
}

// Three panels side by side at fixed places, 200, 200 and 50 pixels wide; a narrow window cuts them
// off at its edge instead of squeezing them.
void TFindGKSL::MakeStatusBar() {
  auto* bar = new QWidget(this);
  bar->setObjectName("StatusBar1");
  // Each label is 2 pixels narrower than its slot, so with slots at 0, 200 and 400 a small gap
  // separates neighbours.
  const std::pair<QLabel**, int> panels[] = {
      {&StatusPanel0, 200}, {&StatusPanel1, 200}, {&StatusPanel2, 50}};
  int index = 0;
  int left = 0;
  int height = 0;
  for (const auto& [panel, width] : panels) {
    *panel = new QLabel(bar);
    (*panel)->setObjectName(QString("StatusPanel%1").arg(index++));
    (*panel)->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The bar takes the last label's height plus 2; the labels share one font.
    height = (*panel)->sizeHint().height() + 2;
    (*panel)->setGeometry(left, 1, width - 2, height - 2);
    left += width;
  }
  bar->setFixedHeight(height);
  // A zero minimum lets the window shrink past the panels, which are then cut off.
  bar->setMinimumWidth(0);
}

void TFindGKSL::ReadSettings() {
  if (Settings == nullptr) return;
  ReadBounds(*Settings, *this);
  // The current last search address is the default, so without an IP key it stays as it is.
  const std::string ip =
      Settings->ReadString(kSection, "IP", IpToStr(finder_->LastSearchAddress()));
  finder_->SetLastSearchAddress(StrToIp(ip));
  finder_->Options().attempts = Settings->ReadInteger(kSection, "Attempts", kDefaultAttempts);
  finder_->Options().timeOutUdp = Settings->ReadInteger(kSection, "TimeOutUdp", kDefaultTimeOutUdp);
}

void TFindGKSL::WriteSettings() {
  if (Settings == nullptr) return;
  WriteBounds(*Settings, *this);
  Settings->WriteString(kSection, "IP", IpToStr(finder_->LastSearchAddress()));
  Settings->WriteInteger(kSection, "Attempts", finder_->Options().attempts);
  Settings->WriteInteger(kSection, "TimeOutUdp", finder_->Options().timeOutUdp);
}

void TFindGKSL::done(int result) {
  // The check and the configuration end before settings are saved and the dialog closes, so no job
  // writes into a closing window.
  StopCheck();
  FinishConfiguration();
  WriteSettings();
  QDialog::done(result);
}

void TFindGKSL::Timer1Timer() {
  // While a check runs the finder is idle anyway; the tick is not even asked.
  if (!Busy()) finder_->Tick();
  // Repaints at most once per 50 ms tick, however many changes the report marked meanwhile.
  if (dirty_) Refresh();
}

void TFindGKSL::Refresh() {
  // Cleared first, so a mark made while refreshing survives for the next tick.
  dirty_ = false;
  model_->Refresh();
  // The view's selection moves only when it differs, because setCurrentIndex fires
  // currentRowChanged and would select the row in the core again.
  if (StringGrid1->currentIndex().row() + 1 != finder_->SelectedRow())
    SelectGridRow(finder_->SelectedRow());
  StatusPanel1->setText(QString::fromStdString(finder_->Status1()));
  UpdateControls();
}

void TFindGKSL::UpdateControls() {
  const bool free = !Busy();
  const TFinderButtons buttons = finder_->Buttons();
  SpeedButtonSetup->setEnabled(free && buttons.setup);
  SpeedButtonTest->setEnabled(free && buttons.test);
  pmTest->setEnabled(free && buttons.test);
  // Stays enabled during a check, when the button serves to stop it.
  SpeedButtonReload->setEnabled(checking_ || (free && buttons.check));
  for (QWidget* button :
       {static_cast<QWidget*>(SpeedButtonFind), static_cast<QWidget*>(SpeedButtonIP)})
    button->setEnabled(free);
  for (QAction* action :
       {mSaveList, mLoadList, mFind, mFindByIp, mClearList, mAttempts, mTimeOut, mTestCur, mSetup,
        mRestart, pmByIP, pmByMAC, mSaveAs, pmCompare, pmCompareAll, pmCheck, pmClearList})
    action->setEnabled(free);
}

void TFindGKSL::SelectGridRow(int gridRow) {
  // Grid row 0 is the header and has no model row; rows past the grid are ignored as well.
  if (gridRow < 1 || gridRow >= finder_->GridRows()) return;
  // Column 1 is used, as the selection covers whole rows anyway.
  StringGrid1->setCurrentIndex(model_->index(gridRow - 1, 1));
}

void TFindGKSL::StringGrid1Click(int gridRow) {
  finder_->SelectRow(gridRow);
  StatusPanel1->setText(QString::fromStdString(finder_->Status1()));
  UpdateControls();
}

void TFindGKSL::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // FormResize: headers, plain row numbers, column widths by per cent of the client width.
  model_->NumberRows();
  // Widths follow the window's width: at 606 pixels the text column gets 18 * 606 / 100 = 109.
  const int clientWidth = width();
  for (int column = 0; column < kFinderColumns; ++column)
    StringGrid1->setColumnWidth(column, kColumnPercent[column] * clientWidth / 100);
}
