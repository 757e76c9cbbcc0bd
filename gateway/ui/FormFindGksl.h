// The gateway finder window ("Поиск ГКСЛ-Е", component name "FindGKSL"): finds gateways by
// broadcast or by address, lists them in the table StringGrid1, reports every step in the message
// list ListBox1, checks whether the listed gateways still answer, and keeps their description and
// list files.
//
// A thin adapter over TFinder: the core holds the table and drives the search on the window's
// 50 ms timer; the window shows the core's rows, messages, status texts and buttons.
//
// The availability check runs through the exchange runner, off the window's thread: the steps
// that touch the table run here, the exchange with each gateway on the runner's thread, and its
// messages come back in order. Meanwhile the search timer stays idle, every action that would
// touch the table or the endpoint is disabled, the row being checked is framed, and the button
// "Проверить доступность" turns into a stop sign that cancels the check. Closing the window
// cancels a running check and waits for it.
#pragma once

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "gateway/ExchangeRunner.h"
#include "gateway/Finder.h"
#include "support/ui/QtUiCall.h"

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QMenuBar;
class QTableView;
class QTimer;
class QToolButton;
class TFinderReport;
class TFinderTableModel;
class TNeighbourFlush;
class TRemoteConfig;
struct TDescribedRow;

class TFindGKSL : public QDialog {
  Q_OBJECT

public:
  // Starts a broadcast search at once, with the broadcast address, service port and local
  // interface of the program's settings. The neighbour-cache flush is the system's unless one is
  // given (the window does not own a given one).
  explicit TFindGKSL(QWidget* owner = nullptr, TNeighbourFlush* flush = nullptr);
  ~TFindGKSL() override;

  const TFinder& Finder() const { return *finder_; }
  const TZelvorOptions& Options() const { return finder_->Options(); }
  bool EndpointOpen() const { return finder_->Channel().Endpoint().Opened; }
  // An availability check is running (or its end has not been shown yet).
  bool Checking() const { return checking_; }
  // A configuration or restart is running (or its end has not been shown yet).
  bool Configuring() const { return configuring_; }

  // Closing in any way cancels a running check and saves the window's settings.
  void done(int result) override;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  // Building (FormFindGksl.cpp, FormFindGkslMenus.cpp).
  QWidget* MakeTopPanel();
  QWidget* MakeBottomPanel();
  void MakeStatusBar();
  QToolButton* MakeButton(const char* name, const char* hint, const QIcon& icon);
  QAction* MakeAction(const char* name, const char* caption);
  void MakeMainMenu(QMenuBar& bar);
  void MakeMessageMenu();
  void MakeTableMenu();
  void ReadSettings();
  void WriteSettings();

  // What the window shows of the core.
  void Refresh();
  void UpdateControls();
  void Timer1Timer();
  void StringGrid1Click(int gridRow);
  void SelectGridRow(int gridRow);

  // Actions (FormFindGkslActions.cpp).
  void pmNewFindClick();
  void mFindByIpClick();
  void mTestCurClick();
  void pmClearClick();
  void mClearListClick();
  void PopupMenu1Popup();
  void PopupMenu2Popup();
  void pmByIPClick();
  void pmByMACClick();
  void mAttemptsClick();
  void mTimeOutClick();
  void pmARPDClick();
  void mSaveAsClick();
  void pmCompareClick();
  void pmCompareAllClick();
  void mSaveListClick();
  void mLoadListClick();
  std::optional<TDescribedRow> SelectedDescribedRow() const;
  std::vector<TDescribedRow> DescribedRows() const;

  // The availability check through the runner (FormFindGkslCheck.cpp).
  void pmCheckClick();
  void SpeedButtonReloadClick();
  void StartCheck();
  void RunCheck(std::vector<TFinder::TCheckStep>& steps, std::stop_token stop);
  void BeginRowCheck(TFinder::TCheckStep& step);
  void EndRowCheck(const TFinder::TCheckStep& step, TFinder::TCheckResult result);
  void FinishCheck();
  void StopCheck();

  // The test window for the selected gateway (FormFindGkslTest.cpp).
  void ConnectTest();
  void pmTestClick();

  // Settings and restart of the selected gateway through the runner (FormFindGkslSetup.cpp).
  bool Busy() const { return checking_ || configuring_; }
  void ConnectSetup();
  void StringGrid1DblClick();
  void mRestartClick();
  void SetupGksl(int row, ZEL_FIND_INFO_GKSL record);
  void SetupDin(int row, ZEL_FIND_INFO_GKSL_DIN record);
  std::optional<std::string> AskDinPassword(std::stop_token stop);
  using TConfigurationWork = std::function<void(TRemoteConfig&, std::stop_token)>;
  void RunConfiguration(TConfigurationWork work);
  void RunConfigurationJob(const TConfigurationWork& work, std::stop_token stop);
  void FinishConfiguration();

  QListWidget* ListBox1;
  QTableView* StringGrid1;
  TFinderTableModel* model_;
  QLabel* StatusPanel0;
  QLabel* StatusPanel1;
  QLabel* StatusPanel2;
  QTimer* Timer1;

  QToolButton* SpeedButtonFind;
  QToolButton* SpeedButtonIP;
  QToolButton* SpeedButton1;
  QToolButton* SpeedButtonSetup;
  QToolButton* SpeedButtonTest;
  QToolButton* SpeedButtonReload;
  QToolButton* SpeedButtonClose;

  QMenu* PopupMenu1;  // the table's
  QMenu* PopupMenu2;  // the message list's
  QAction* mSaveList;
  QAction* mLoadList;
  QAction* mExit;
  QAction* mFind;
  QAction* mFindByIp;
  QAction* mClear;
  QAction* mClearList;
  QAction* mAttempts;
  QAction* mTimeOut;
  QAction* pmNewFind;
  QAction* pmClear;
  QAction* pmUnknown;
  QAction* pmShowBlock;
  QAction* mSetup;
  QAction* pmTest;
  QAction* mTestCur;
  QAction* mRestart;
  QAction* pmByIP;
  QAction* pmByMAC;
  QAction* mSaveAs;
  QAction* pmCompare;
  QAction* pmCompareAll;
  QAction* pmCheck;
  QAction* pmClearList;
  QAction* pmARPD;

  std::unique_ptr<TNeighbourFlush> ownFlush_;
  TNeighbourFlush& flush_;
  TQtUiCall uiCall_;
  std::unique_ptr<TFinderReport> report_;
  std::unique_ptr<TFinder> finder_;
  bool dirty_ = true;
  bool checking_ = false;
  bool configuring_ = false;
  // The row whose check has begun and not ended on this thread.
  std::optional<TFinder::TCheckStep> pendingStep_;
  // Last: destroyed first, so no job outlives what it uses.
  TExchangeRunner runner_;
};
