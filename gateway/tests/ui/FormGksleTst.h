// The gateway test window ("Тесты ГКСЛ-Е", component name "GksleTst"): the state of one gateway's
// buffers and lines, the Ethernet loop, the serial loop through a loop plug, and a terminal on the
// gateway's serial port.
//
// A thin adapter over TGksleTstLogic: its 200 ms timer hands the visible page to the logic, which
// drives the two workers (the test worker on the service port, the TCP client on the serial port)
// and returns what to show. The workers start when the window is first shown; their notifications
// come back on this thread. Closing stops both: a notification still waiting for this thread is
// given up, so the close never waits on one.
#pragma once

#include <QDialog>

#include <memory>

#include "gateway/FinderRow.h"
#include "gateway/ZelvorChannel.h"
#include "gateway/tests/EthernetThread.h"
#include "gateway/tests/GksleTstLogic.h"
#include "gateway/tests/WorkerLinks.h"
#include "support/ui/QtUiCall.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;
class QTimer;
class TClickLabel;
class TConnectorPicture;
class TTcpClientThread;

class TGksleTst : public QDialog, private TEthernetDisplay {
  Q_OBJECT

public:
  // The gateway by its record; broadcast: reached through the broadcast address of the options
  // instead of its own IP address. The options carry the service port, the local interface and
  // TimeOutUdp; `tcpPort` is the gateway's transparent serial port.
  TGksleTst(const TGatewayRecord& record, bool broadcast, const TZelvorOptions& options,
            QWidget* owner = nullptr, int tcpPort = kSerialTcpPort);
  ~TGksleTst() override;

  const TGksleTstLogic& Logic() const { return logic_; }
  bool Broadcast() const { return broadcast_; }
  // Both workers run.
  bool WorkersRunning() const { return worker_ != nullptr && tcp_ != nullptr; }

  // Closing in any way stops both workers and saves the window's settings.
  void done(int result) override;

protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // Building (FormGksleTstPages.cpp).
  QWidget* MakeStatePage();
  QWidget* MakeDinStatePage();
  QWidget* MakeEthernetPage();
  QWidget* MakeLoopPage();
  QWidget* MakeTerminalPage();
  QGroupBox* MakeViaGroup(const char* name, QButtonGroup*& group);
  void MakeStatusBar();
  QLabel* MakeValue(QWidget* parent, const char* name, TRgb colour);

  // The workers' notifications, on this thread.
  void ShowPortStatus(const std::string& text) override;
  void ShowTestStatus(const std::string& text) override;
  void ShowGkslState(const TGkslState& state) override;
  void ShowDinState(const TGkslDinState& state) override;
  void ShowNoState() override;

  void StartWorkers();
  void StopWorkers();
  TTestPage VisiblePage() const;
  void Timer1Timer();
  void PageControl1Change();
  void Render();
  void RenderStatePages();
  void RenderLoopPages();
  void RenderTerminal();

  // Terminal (FormGksleTstTerminal.cpp).
  void FormKeyPress(const QString& text);
  void ButtonSendClick();
  void pmClearClick();
  void pmCopyClick();

  const TGatewayRecord record_;
  const bool broadcast_;
  const TZelvorOptions options_;
  TGksleTstLogic logic_;
  TWorkerLinks links_;
  TQtUiCall uiCall_;

  QTabWidget* PageControl1;
  QWidget* TabSheetState;
  QWidget* TabSheetDinState;
  QWidget* TabSheetEthernet;
  QWidget* TabSheetLoop;
  QWidget* TabSheetTerminal;
  QLabel* stateValues_[7];
  QLabel* leds_[4];
  QLabel* ledLabels_[4];
  QLabel* dinValues_[2][6];
  QLabel* LabelRele;
  QLabel* LabelEthernet;
  QLabel* LabelBlock;
  QLabel* LabelErrBlock;
  QLabel* LabelGoodBlock;
  QLabel* LabelEthProc;
  QLabel* LabelRS232;
  TClickLabel* LabelRpocRS;
  TConnectorPicture* connector_;
  QGroupBox* RadioGroupLoop;
  QButtonGroup* loopVia_;
  QListWidget* ListBoxTerminal;
  QMenu* PopupMenuTerminal;
  QCheckBox* CheckBoxHex;
  QGroupBox* RadioGroupTerminal;
  QButtonGroup* terminalVia_;
  QLabel* statusPanels_[4];
  QWidget* StatusBar1;
  QTimer* Timer1;
  int shownCurrentLine_ = -1;

  // Last: stopped and destroyed first.
  std::unique_ptr<TEthernetThread> worker_;
  std::unique_ptr<TTcpClientThread> tcp_;
};
