/*
 * Registers screenshots of the test window for each page of both gateway models. Before the first
 * shot, three simulator processes are started once, one per loopback address, all on one service
 * port but each with its own TCP port. Each shot builds a gateway record whose address and MAC
 * match one simulator and opens the window against that simulator's TCP port. It then switches to
 * the requested page, runs an optional setup step, and spins the event loop so live exchanges fill
 * in the figures.
 */
#include "gateway/tests/ui/TestWindowScreenshots.h"

#include "gateway/tests/ui/FormGksleTst.h"
#include "support/LocalInterfaces.h"
#include "support/ui/Screenshots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QTabWidget>
#include <QThread>

#include <functional>

namespace {

// Every datagram and connection stays on loopback, on ports of the pictures' own.
constexpr int kServicePort = 42130;
constexpr int kEthernetTcpPort = 42131;
constexpr int kDinTcpPort = 42132;
constexpr int kUnpluggedTcpPort = 42133;
const char* const kEthernetAddress = "127.0.0.110";
const char* const kDinAddress = "127.0.0.111";
const char* const kUnpluggedAddress = "127.0.0.112";
// Each MAC and address here must agree with the record Record builds for the same simulator.
const char* const kEthernetMac = "00-1A-2B-3C-6E-10";
const char* const kDinMac = "00-1A-2B-3C-6E-11";
const char* const kUnpluggedMac = "00-1A-2B-3C-6E-12";

// Rs232 and Rs485 both use the Ethernet simulator and differ only in the record's flags.
enum class TModel { Rs232, Rs485, Din, Unplugged };

QString SimulatorPath() {
  // The environment variable, when set, replaces the path relative to the program's directory.
  const QString given = qEnvironmentVariable("TREVOLK_GKSL_SIM");
  if (!given.isEmpty()) return given;
  return QCoreApplication::applicationDirPath() + "/../../tools/gksl-sim/gksl-sim";
}

// A virtual gateway that ends with the program.
void StartGateway(const QStringList& options) {
  // Parented to the application object, so the process is destroyed with it, and QProcess kills a
  // process still running at destruction.
  auto* process = new QProcess(qApp);
  // The simulator's stderr goes straight to this program's stderr, and only stdout is read for the
  // ready word.
  process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process->start(SimulatorPath(), QStringList{"--port", QString::number(kServicePort)} + options);
  QElapsedTimer clock;
  clock.start();
  // Waits until the ready word appears, the process exits, or 5 seconds pass. After any of these
  // it carries on without checking which one happened.
  while (process->state() != QProcess::NotRunning && clock.elapsed() < 5000) {
    process->waitForReadyRead(100);
    if (process->readAll().contains("Готово")) break;
  }
}

void StartGateways() {
  // Every Window call lands here, so the static flag makes the simulators start only for the first
  // shot.
  static bool started = false;
  if (started) return;
  started = true;
  StartGateway({"--address", kEthernetAddress, "--mac", kEthernetMac, "--tcp-port",
                QString::number(kEthernetTcpPort)});
  StartGateway({"--address", kDinAddress, "--mac", kDinMac, "--model", "din", "--tcp-port",
                QString::number(kDinTcpPort)});
  StartGateway({"--address", kUnpluggedAddress, "--mac", kUnpluggedMac, "--serial", "pty",
                "--tcp-port", QString::number(kUnpluggedTcpPort)});
}

TGatewayRecord Record(TModel model) {
  if (model == TModel::Din) {
    ZEL_FIND_INFO_GKSL_DIN din;
    din.bytes[0] = ZEL_FIND_INFO_GKSL_DIN::kKind;
    din.SetIp(StrToIp(kDinAddress));
    din.SetMac(StrToMac(kDinMac));
    din.SetVersion(1, 7);
    return din;
  }
  ZEL_FIND_INFO_GKSL gksl;
  gksl.bytes[0] = ZEL_FIND_INFO_GKSL::kKind;
  const bool unplugged = model == TModel::Unplugged;
  gksl.SetIp(StrToIp(unplugged ? kUnpluggedAddress : kEthernetAddress));
  gksl.SetMac(StrToMac(unplugged ? kUnpluggedMac : kEthernetMac));
  // Flag bit 0x01 marks the RS-485 variant; the DIN record sets no flags at all.
  gksl.SetFlags(model == TModel::Rs485 ? 0x01 : 0x00);
  gksl.SetVersion(1, 7);
  return gksl;
}

int TcpPort(TModel model) {
  switch (model) {
    case TModel::Din:
      return kDinTcpPort;
    case TModel::Unplugged:
      return kUnpluggedTcpPort;
    default:
      return kEthernetTcpPort;
  }
}

void SpinFor(int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < milliseconds) {
    // Handles events for up to 20 ms per pass and then sleeps 5 ms, so the total wait is at least
    // milliseconds, without a busy loop.
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
}

// A shown window on `page`, after `milliseconds` of live ticks.
std::unique_ptr<TGksleTst> Window(TModel model, const char* page, int milliseconds,
                                  const std::function<void(TGksleTst&)>& before = {}) {
  StartGateways();
  LocalAddress = "127.0.0.1";
  TZelvorOptions options;
  options.localAddress = "127.0.0.1";
  // The loopback broadcast address keeps discovery datagrams on loopback, where the simulators
  // listen.
  options.broadcastAddress = "127.255.255.255";
  options.servicePort = kServicePort;
  options.timeOutUdp = 300;
  auto window = std::make_unique<TGksleTst>(Record(model), false, options, nullptr, TcpPort(model));
  window->show();
  if (auto* tabs = window->findChild<QTabWidget*>("PageControl1"))
    tabs->setCurrentWidget(window->findChild<QWidget*>(page));
  // Runs after the window is shown and on its page, and before the spin, so its effects appear in
  // the shot.
  if (before) before(*window);
  SpinFor(milliseconds);
  return window;
}

void ChooseUdp(TGksleTst& window, const char* group) {
  auto* box = window.findChild<QWidget*>(group);
  // Clicks the button with id 1 in the box's button group; a missing box or group makes this do
  // nothing.
  if (auto* buttons = box ? box->findChild<QButtonGroup*>() : nullptr) buttons->button(1)->click();
}

void Type(TGksleTst& window, const QString& text) {
  auto* list = window.findChild<QListWidget*>("ListBoxTerminal");
  for (QChar c : text) {
    // Key code 0 with the character as text. sendEvent delivers it synchronously to the terminal
    // list.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(list, &press);
    SpinFor(450);  // one key per tick goes out; the echo comes back on a later one
  }
}

void TypeBothWays(TGksleTst& window) {
  // Four keys at 450 ms each take 1.8 s; both calls together spin about 3.6 s before the window's
  // own 600 ms.
  Type(window, "ATZ\r");
  window.findChild<QCheckBox*>("CheckBoxHex")->setChecked(true);
  Type(window, "OK\r");
}

}  // namespace

void AddTestWindow(TScreenshotList& list) {
  // Terminal shots spin only 600 ms because typing has already spun for seconds; the other pages
  // wait 1.5 to 3 s of live ticks.
  list.Add("GksleTst-state", [] { return Window(TModel::Rs232, "TabSheetState", 1500); });
  list.Add("GksleTst-ethernet", [] { return Window(TModel::Rs232, "TabSheetEthernet", 3000); });
  list.Add("GksleTst-loop", [] { return Window(TModel::Rs232, "TabSheetLoop", 3000); });
  list.Add("GksleTst-loop-udp", [] {
    return Window(TModel::Rs232, "TabSheetLoop", 3000,
                  [](TGksleTst& w) { ChooseUdp(w, "RadioGroupLoop"); });
  });
  list.Add("GksleTst-loop-rs485", [] { return Window(TModel::Rs485, "TabSheetLoop", 2000); });
  list.Add("GksleTst-loop-unplugged",
           [] { return Window(TModel::Unplugged, "TabSheetLoop", 2000); });
  list.Add("GksleTst-terminal",
           [] { return Window(TModel::Rs232, "TabSheetTerminal", 600, TypeBothWays); });
  list.Add("GksleTstDin-state", [] { return Window(TModel::Din, "TabSheetDinState", 1500); });
  list.Add("GksleTstDin-ethernet", [] { return Window(TModel::Din, "TabSheetEthernet", 3000); });
  list.Add("GksleTstDin-loop", [] { return Window(TModel::Din, "TabSheetLoop", 3000); });
  list.Add("GksleTstDin-terminal", [] {
    return Window(TModel::Din, "TabSheetTerminal", 600, [](TGksleTst& w) {
      ChooseUdp(w, "RadioGroupTerminal");
      TypeBothWays(w);
    });
  });
}
