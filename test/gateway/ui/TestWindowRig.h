// What the test window tests share: a shown window for a virtual gateway of either model on loopback
// with ports of the test's own, and the window's controls by name.
#pragma once

#include "gateway/tests/ui/FormGksleTst.h"
#include "support/Ipadr.h"
#include "test/gateway/LoopbackOptions.h"
#include "test/gateway/TestGateway.h"
#include "support/LocalInterfaces.h"
#include "test/gateway/ui/FinderRig.h"
#include "test/gateway/ui/VirtualGateways.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>

#include <memory>
#include <string>
#include <vector>

// Settings in a temporary folder and the local interface on loopback for the length of a test.
class TTestWindowSettings {
public:
  TTestWindowSettings() : formerLocal_(LocalAddress) {
    TestApp();
    LocalAddress = "127.0.0.1";
  }
  ~TTestWindowSettings() { LocalAddress = formerLocal_; }

private:
  TTestSettings settings_;
  std::string formerLocal_;
};

// A virtual gateway and a shown test window for it.
class TTestWindowRig {
public:
  explicit TTestWindowRig(const TTestGateway& gateway, std::vector<std::string> simOptions = {},
                          int windowTcpPort = 0, int timeOutUdp = 200)
      : gateway_(gateway) {
    std::vector<std::string> options{"--address", gateway.address, "--mac", gateway.mac};
    if (gateway.din) options.insert(options.end(), {"--model", "din"});
    options.insert(options.end(), simOptions.begin(), simOptions.end());
    sim_ = std::make_unique<TVirtualGateways>(gateway.servicePort, gateway.tcpPort, options);
    window_ = std::make_unique<TGksleTst>(GatewayRecord(gateway), false,
                                          LoopbackOptions(gateway.servicePort, timeOutUdp), nullptr,
                                          windowTcpPort != 0 ? windowTcpPort : gateway.tcpPort);
    window_->show();
  }
  ~TTestWindowRig() { window_.reset(); }

  bool Ready() const { return sim_->Ready(); }
  TGksleTst& Window() { return *window_; }
  void StopGateway() { sim_->Stop(); }

private:
  TTestWindowSettings settings_;
  TTestGateway gateway_;
  std::unique_ptr<TVirtualGateways> sim_;
  std::unique_ptr<TGksleTst> window_;
};

inline QString LabelText(QWidget& window, const char* name) {
  return Child<QLabel>(window, name)->text();
}

inline QString Panel(QWidget& window, int panel) {
  return LabelText(window, QString("StatusPanel%1").arg(panel).toUtf8().constData());
}

inline QColor Background(QWidget& window, const char* name) {
  return Child<QWidget>(window, name)->palette().color(QPalette::Window);
}

inline void ShowPage(QWidget& window, const char* page) {
  Child<QTabWidget>(window, "PageControl1")->setCurrentWidget(Child<QWidget>(window, page));
}

inline void ChooseVia(QWidget& window, const char* group, int item) {
  Child<QGroupBox>(window, group)->findChild<QButtonGroup*>()->button(item)->click();
}

inline void TypeKey(QWidget& window, QChar key) {
  QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
  QApplication::sendEvent(Child<QListWidget>(window, "ListBoxTerminal"), &press);
}
