/*
 * Builds the simulator's main window around one TSimulatorSession. The menu, three status panels,
 * the lift panel and four tabs read or change the session's state; each hand change on the panel,
 * alarm, fault and display controls becomes a ControlsChanged call carrying the register groups it
 * feeds. Session calls that can change the picture return a TImitationResult, and ApplyImitation
 * is the one place that pushes such a result into the widgets and decides whether Timer1 runs.
 * Settings load in the constructor, while the link and the timer start only at the first show.
 * SaveAndCloseSettings, guarded by settingsClosed_, stops both and writes everything back once.
 */
#include "app/ui/FormTrevolkMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QLocale>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

#include <array>
#include <functional>

#include "app/ImitationTexts.h"
#include "app/SettingsFile.h"
#include "app/ui/AlarmPage.h"
#include "app/ui/FormAbout.h"
#include "app/ui/FormSetup.h"
#include "app/ui/ImitationPage.h"
#include "app/ui/LiftBreakPage.h"
#include "app/ui/LiftPanel.h"
#include "app/ui/MainMenu.h"
#include "app/ui/RegisterView.h"
#include "app/ui/ShaftView.h"
#include "app/ui/StatusPanel.h"
#include "support/Func.h"
#include "support/LocalInterfaces.h"
#include "support/TickCount.h"
#include "support/ui/FormBounds.h"

namespace {

constexpr const char* kCaption = "Лифт по последовательному каналу (протокол MODBUS-LIFT)";
constexpr int kPanelWidths[] = {200, 200, 50};  // the last panel also takes what is left
// Delay between RequestClose attempts while a modal dialog is still closing.
constexpr int kRetryCloseMs = 20;

// The system's decimal separator as the speed field shows it.
char DecimalSeparator() {
  const QString point = QLocale().decimalPoint();
  // Any separator other than a comma is treated as a point.
  return point == QLatin1String(",") ? ',' : '.';
}

// The folder "Skins" beside the program, and whether it is there.
TSkinFolders SkinFolders() {
  const QString folder = QCoreApplication::applicationDirPath() + "/Skins";
  const std::string withSlash = (folder + "/").toStdString();
  // The first member is empty when the folder is missing; the second always holds the path with a
  // trailing slash. For example, a program in /opt/t gives {"/opt/t/Skins/", "/opt/t/Skins/"} or
  // {"", "/opt/t/Skins/"}.
  return {QDir(folder).exists() ? withSlash : std::string(), withSlash};
}

}  // namespace

TFormTrevolkMain::TFormTrevolkMain(QWidget* parent)
    : QMainWindow(parent), uiCall_(this), session_(uiCall_, this) {
  setObjectName("FormTrevolkMain");
  setWindowTitle(QString::fromUtf8(kCaption));
  // A work folder chosen earlier is kept; only an empty one is set up here.
  if (WorkFolder().empty()) InitWorkFolder(kWorkFolderName);

  // Widgets must exist before ConnectControls and LoadSettings, which both use the page pointers.
  CreateMenu();
  CreateStatusBar();
  setCentralWidget(CreateCentre());
  ConnectControls();
  resize(960, 660);

  // The timer is created stopped; KeepTimer1Running starts it only once the window has been shown.
  Timer1 = new QTimer(this);
  Timer1->setInterval(static_cast<int>(TSimulatorSession::kTimerPeriodMs));
  connect(Timer1, &QTimer::timeout, this, &TFormTrevolkMain::Timer1Timer);

  // Loading comes last, once every widget it fills exists.
  LoadSettings();
}

// Covers a window destroyed without a closeEvent; after a normal close the settingsClosed_ guard
// makes this call do nothing.
TFormTrevolkMain::~TFormTrevolkMain() { SaveAndCloseSettings(); }

void TFormTrevolkMain::CreateMenu() {
  // Handlers are matched to kMainMenuItems by position: setup, connect, exit, about. The array
  // size is tied to the table's size at compile time, but the order is not.
  const std::array<std::function<void()>, kMainMenuItems.size()> handlers = {
      [this] { MenuSetupClick(); }, [this] { MenuConnectClick(); }, [this] { close(); },
      [this] { MenuAboutClick(); }};
  QMenu* menu = nullptr;
  for (std::size_t i = 0; i < kMainMenuItems.size(); ++i) {
    const TMainMenuItem& item = kMainMenuItems[i];
    // A new menu starts whenever the item's MenuName differs from the current menu's, so the items
    // of one menu must be adjacent in the table, or a second menu of that name appears.
    if (!menu || menu->objectName() != item.MenuName) {
      menu = menuBar()->addMenu(QString::fromUtf8(item.Menu));
      menu->setObjectName(item.MenuName);
    }
    if (item.SeparatorBefore) menu->addSeparator();
    QAction* action = menu->addAction(QString::fromUtf8(item.Caption), this, handlers[i]);
    action->setObjectName(item.Name);
    // Key_unknown in the table means the item has no shortcut.
    if (item.Shortcut != Qt::Key_unknown) action->setShortcut(item.Shortcut);
  }
}

void TFormTrevolkMain::CreateStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName("StatusBar1");
  bar->setSizeGripEnabled(true);
  // Panel 0 shows the link state, panel 1 link info and errors, panel 2 the imitation status; only
  // the last gets stretch 1 and takes the extra width.
  for (int i = 0; i < 3; ++i) {
    const std::string name = "StatusPanel" + std::to_string(i);
    const bool last = i == 2;
    statusPanels_[i] = new TStatusPanel(name.c_str(), kPanelWidths[i], last, bar);
    bar->addPermanentWidget(statusPanels_[i], last ? 1 : 0);
  }
}

QWidget* TFormTrevolkMain::CreateCentre() {
  auto* centre = new QWidget(this);
  // The panel and pages are given parts of the session's state and register image, which last as
  // long as the window because session_ is a member.
  TSimulatorState& state = session_.State();
  panel_ = new TLiftPanel(state.Controls, centre);
  panel_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

  PageControl1 = new QTabWidget(centre);
  PageControl1->setObjectName("PageControl1");
  alarmPage_ = new TAlarmPage(state.Controls);
  liftBreakPage_ = new TLiftBreakPage(state.Controls);
  imitationPage_ = new TImitationPage(state);
  registerView_ = new TRegisterView(session_.Registers());
  PageControl1->addTab(alarmPage_, " Аварии ");
  PageControl1->addTab(liftBreakPage_, " Неисправность ");
  PageControl1->addTab(imitationPage_, QString::fromUtf8(kImitTabCaption));
  PageControl1->addTab(registerView_, " Регистры ");

  auto* layout = new QHBoxLayout(centre);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(panel_);
  layout->addWidget(PageControl1, 1);
  return centre;
}

void TFormTrevolkMain::ConnectControls() {
  // registersOf makes a slot that passes a fixed group mask to ControlsChanged, so each signal
  // recomputes only the register groups it feeds; display flags count as the state group.
  const auto registersOf = [this](unsigned groups) {
    return [this, groups] { session_.ControlsChanged(groups); };
  };
  connect(panel_, &TLiftPanel::ModeChanged, this, registersOf(kModeGroup));
  connect(panel_, &TLiftPanel::FloorChanged, this, registersOf(kFloorGroup));
  connect(panel_, &TLiftPanel::StateChanged, this, registersOf(kStateGroup));
  connect(alarmPage_, &TAlarmPage::AlarmsChanged, this, registersOf(kAlarmGroup));
  connect(liftBreakPage_, &TLiftBreakPage::LiftBreaksChanged, this, registersOf(kLiftBreakGroup));
  connect(imitationPage_, &TImitationPage::DispChanged, this, registersOf(kStateGroup));

  connect(imitationPage_, &TImitationPage::ImitEnableClicked, this,
          [this](bool ticked) { ApplyImitation(session_.ImitEnableClicked(ticked)); });
  connect(imitationPage_, &TImitationPage::LiftOkClicked, this,
          [this] { ApplyImitation(session_.LiftOkClicked()); });
  connect(imitationPage_, &TImitationPage::ApplyClicked, this, [this] {
    // The typed texts are parsed with the system's decimal separator, and the fields are then
    // replaced by the texts the session returns.
    const TLiftSetupResult applied =
        session_.ApplyLiftSetup(TickCount(), imitationPage_->SetupTexts(), DecimalSeparator());
    imitationPage_->ShowSetupTexts(applied.Shown);
    ApplyImitation(applied.View);
  });
  connect(&imitationPage_->Shaft(), &TShaftView::Clicked, this, [this](int y) {
    // A shaft click may give the lift somewhere to go, so the timer is woken even though no result
    // is applied here.
    session_.ShaftClicked(TickCount(), y);
    KeepTimer1Running();
  });
}

// Start-up: the settings file fills every control and the registers; then the imitation starts.
void TFormTrevolkMain::LoadSettings() {
  OpenSettings(kSettingsFileName);
  // Settings is dereferenced right after OpenSettings, so OpenSettings must leave it set.
  const TFastIniFile& ini = *Settings;

  windowSettings_ = ReadMainWindowSettings(ini, SkinFolders());
  PageControl1->setCurrentIndex(windowSettings_.Page);
  // The program-wide LocalAddress takes the interface stored for the main window; FormSetup passes
  // it on to ReadSetupFields and StoreSetupFields.
  LocalAddress = windowSettings_.LocalNetInterface;

  // The session loads first and each page then shows what it holds. Start's result is applied
  // before the register view refreshes, so the list shows the registers after start-up. shown_ is
  // still false here, so the timer stays stopped.
  session_.Load(ini);
  panel_->ShowAll();
  alarmPage_->ShowAll();
  liftBreakPage_->ShowAll();
  imitationPage_->ShowSetupTexts(LiftSetupTexts(session_.State().Lift, DecimalSeparator()));
  imitationPage_->ShowDisp();
  imitationPage_->ShowImitEnable();
  ApplyImitation(session_.Start());
  registerView_->Refresh();
}

void TFormTrevolkMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Only the first show runs FirstShow; showing again after minimising does nothing, and a window
  // already closed never starts.
  if (shown_ || settingsClosed_) return;
  shown_ = true;
  FirstShow();
}

void TFormTrevolkMain::FirstShow() {
  // shown_ is already set, so the KeepTimer1Running reached through DrawShaft's ApplyImitation may
  // now start the timer.
  RestoreFormBounds(this);
  DrawShaft();
  StartLink();
}

void TFormTrevolkMain::StartLink() {
  // Once closed, nothing restarts the link, so a late menu or setup action cannot revive it.
  if (settingsClosed_) return;
  session_.StartLink();
}

void TFormTrevolkMain::StopLink() { session_.StopLink(); }

void TFormTrevolkMain::ShowLinkState(const std::string& text) {
  statusPanels_[0]->SetText(QString::fromStdString(text));
}

void TFormTrevolkMain::ShowLinkInfo(const std::string& text) {
  statusPanels_[1]->SetText(QString::fromStdString(text));
}

void TFormTrevolkMain::ShowLinkError(const std::string& text) {
  // Errors share panel 1 with link info; whichever came last stays shown.
  statusPanels_[1]->SetText(QString::fromStdString(text));
}

QString TFormTrevolkMain::PanelText(int panel) const {
  // Any index outside 0..2 gives an empty text instead of touching a panel.
  if (panel < 0 || panel >= 3) return {};
  return statusPanels_[panel]->Text();
}

void TFormTrevolkMain::DrawShaft() {
  // The picture is redrawn for the current floor count first; ShaftDrawn then tells the session,
  // with the current tick.
  imitationPage_->Shaft().DrawShaft(session_.State().Lift.FloorCount);
  ApplyImitation(session_.ShaftDrawn(TickCount()));
}

void TFormTrevolkMain::Timer1Timer() {
  const TImitationResult result = session_.Tick(TickCount());
  // An empty result skips the widget updates, but KeepTimer1Running still runs, so the timer stops
  // once the session rests.
  if (!result.Empty()) ApplyImitation(result);
  KeepTimer1Running();
}

bool TFormTrevolkMain::Timer1Running() const { return Timer1->isActive(); }

// A resting lift needs no ticks: the timer sleeps until a call that can move something wakes it.
// It only runs once the window was shown, as it always did.
void TFormTrevolkMain::KeepTimer1Running() {
  const bool wanted = shown_ && !settingsClosed_ && !session_.Resting();
  // Start or stop only on a change, because QTimer::start restarts a running timer; calling it
  // each time would reset the period on every click.
  if (wanted == Timer1->isActive()) return;
  if (wanted)
    Timer1->start();
  else
    Timer1->stop();
}

// The widgets follow what the session changed; its registers are up to date already.
void TFormTrevolkMain::ApplyImitation(const TImitationResult& result) {
  // Each optional part is applied only when set.
  if (result.ChangedGroups != 0) ShowChangedGroups(result.ChangedGroups);
  if (result.StatusText) statusPanels_[2]->SetText(QString::fromStdString(*result.StatusText));
  if (result.LiftOkVisible) imitationPage_->ShowLiftOk(*result.LiftOkVisible);
  TShaftView& shaft = imitationPage_->Shaft();
  // The shaft is redrawn before the target mark and the cab, so both are shown on the new picture.
  if (result.ShaftRedraw) shaft.DrawShaft(session_.State().Lift.FloorCount);
  if (result.TargetMark) shaft.ShowTargetMark(*result.TargetMark);
  if (result.Cab) {
    shaft.ShowCab(*result.Cab);
    // Scrolling to the cab is skipped while the imitation tab is hidden.
    if (imitationPage_->isVisible()) imitationPage_->KeepCabInView();
  }
  KeepTimer1Running();
}

void TFormTrevolkMain::ShowChangedGroups(unsigned groups) {
  // The mode, floor and state groups refresh the left panel, alarms the alarm page; the fault
  // group refreshes only the fault page's ticks.
  if (groups & kModeGroup) panel_->ShowMode();
  if (groups & kFloorGroup) panel_->ShowFloor();
  if (groups & kStateGroup) panel_->ShowState();
  if (groups & kAlarmGroup) alarmPage_->ShowAll();
  if (groups & kLiftBreakGroup) liftBreakPage_->ShowTicks();
}

void TFormTrevolkMain::MenuSetupClick() {
  if (settingsClosed_) return;
  TFormSetup dialog(this);
  // settingsClosed_ is checked again after exec, because a close request can close the settings
  // while the dialog is running.
  if (dialog.exec() != QDialog::Accepted || settingsClosed_) return;
  if (Settings) session_.ReloadIdentity(*Settings);
  // The identity is reloaded after every OK, but the link restarts only when the dialog reports a
  // changed link setting.
  if (dialog.RestartNeeded()) StartLink();
}

void TFormTrevolkMain::MenuConnectClick() { StartLink(); }

void TFormTrevolkMain::MenuAboutClick() {
  TFormAbout about(this);
  about.exec();
}

// Closing, once: the timer and the link stop, then the state is saved and the file written.
void TFormTrevolkMain::SaveAndCloseSettings() {
  if (settingsClosed_) return;
  settingsClosed_ = true;
  // The timer and the link stop before saving, so nothing changes the state while it is written;
  // CloseSettings comes last.
  Timer1->stop();
  StopLink();
  SaveSettings();
  CloseSettings();
}

// A load cut short holds only part of the file: nothing is written back over it.
void TFormTrevolkMain::SaveSettings() {
  if (!Settings || Settings->LoadStopped()) return;
  // The placement is saved only if the window was ever shown, so a window closed before showing
  // keeps the stored bounds.
  if (shown_) SaveFormBounds(this);
  windowSettings_.Page = PageControl1->currentIndex();
  SaveMainWindowSettings(*Settings, windowSettings_);
  session_.Save(*Settings);
}

void TFormTrevolkMain::closeEvent(QCloseEvent* event) {
  SaveAndCloseSettings();
  QMainWindow::closeEvent(event);
}

void TFormTrevolkMain::RequestClose() {
  // A modal dialog's own loop must end before the window goes, or its caller would carry on
  // with closed settings.
  if (QWidget* modal = QApplication::activeModalWidget()) {
    modal->close();
    // Tries again every kRetryCloseMs until no modal widget is active, and only then closes the
    // window.
    QTimer::singleShot(kRetryCloseMs, this, &TFormTrevolkMain::RequestClose);
    return;
  }
  close();
}
