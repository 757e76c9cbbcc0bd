#include "gateway/ui/FinderScreenshots.h"

#include "gateway/settings/ui/FormGkslESet.h"
#include "gateway/ui/FormFindGksl.h"
#include "support/Func.h"
#include "support/LocalInterfaces.h"
#include "support/NeighbourFlush.h"
#include "support/ui/Screenshots.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>

#include <functional>

namespace {

// Every datagram stays on loopback: the search goes to the loopback broadcast address from
// 127.0.0.1, on a port of the pictures' own.
constexpr int kPort = 41800;
const char* const kSettings[] = {"[SETUP]",       "LocalNetInterface=127.0.0.1",
                                 "[FindGKSL]",    "BroadcastAddress=127.255.255.255",
                                 "UdpPort=41800", "IP=127.0.0.12"};

class TNoFlush : public TNeighbourFlush {
public:
  void Start() override {}
};

QString SimulatorPath() {
  const QString given = qEnvironmentVariable("TREVOLK_GKSL_SIM");
  if (!given.isEmpty()) return given;
  return QCoreApplication::applicationDirPath() + "/../../tools/gksl-sim/gksl-sim";
}

// Virtual gateways that end with the program (or when deleted).
QProcess* StartGateways(const QStringList& options, int tcpPort) {
  auto* process = new QProcess(qApp);
  process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process->start(SimulatorPath(), QStringList{"--port", QString::number(kPort), "--tcp-port",
                                              QString::number(tcpPort)} +
                                      options);
  QElapsedTimer clock;
  clock.start();
  while (process->state() != QProcess::NotRunning && clock.elapsed() < 5000) {
    process->waitForReadyRead(100);
    if (process->readAll().contains("Готово")) break;
  }
  return process;
}

// The gateways that answer in every picture: five of the Ethernet model, one with the old
// firmware and one of the DIN model.
void StartLastingGateways() {
  static bool started = false;
  if (started) return;
  started = true;
  StartGateways({"--address", "127.0.0.10", "--count", "5", "--text", "Подъезд 1"}, kPort + 1);
  StartGateways({"--address", "127.0.0.20", "--mac", "00-1A-2B-3C-5E-20", "--firmware", "1.0"},
                kPort + 2);
  StartGateways({"--address", "127.0.0.30", "--mac", "00-1A-2B-3C-5E-30", "--model", "din"},
                kPort + 3);
}

void UseLoopbackSettings(int timeOutUdp) {
  static QTemporaryDir folder;
  SetWorkFolder(folder.path().toStdString());
  QFile file(folder.filePath("Trevolk.ini"));
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    for (const char* line : kSettings) file.write(QByteArray(line) + "\r\n");
    file.write(QByteArray("TimeOutUdp=") + QByteArray::number(timeOutUdp) + "\r\n");
    file.close();
  }
  OpenSettings("Trevolk.ini");
  LocalAddress = "127.0.0.1";
}

void SpinUntil(const std::function<bool()>& done, int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < milliseconds) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
}

void Trigger(TFindGKSL& finder, const char* action) {
  if (auto* found = finder.findChild<QAction*>(action)) found->trigger();
}

void SelectRow(TFindGKSL& finder, int gridRow) {
  auto* grid = finder.findChild<QTableView*>("StringGrid1");
  grid->setCurrentIndex(grid->model()->index(gridRow - 1, 1));
}

void AddressByIp(TFindGKSL& finder, int gridRow) {
  SelectRow(finder, gridRow);
  Trigger(finder, "pmByIP");
}

// A window that has listed every gateway, one of which (the last on loopback) is then switched off.
std::unique_ptr<TFindGKSL> FinderWithGatewayOff(int timeOutUdp) {
  static TNoFlush noFlush;
  StartLastingGateways();
  QProcess* leaving =
      StartGateways({"--address", "127.0.0.40", "--mac", "00-1A-2B-3C-5E-40"}, kPort + 4);
  UseLoopbackSettings(timeOutUdp);
  auto finder = std::make_unique<TFindGKSL>(nullptr, &noFlush);
  finder->show();
  SpinUntil([&] { return finder->Finder().Rows().size() >= 8; }, 3000);
  leaving->kill();
  leaving->waitForFinished(2000);
  delete leaving;
  // The second row, and the row of the gateway switched off, are addressed by their IP addresses
  // from now on: a check through the broadcast address counts any gateway's answer.
  AddressByIp(*finder, 2);
  const auto& rows = finder->Finder().Rows();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (IpToStr(RecordIp(rows[i].record)) == "127.0.0.40")
      AddressByIp(*finder, static_cast<int>(i) + 1);
  SelectRow(*finder, 1);
  return finder;
}

std::unique_ptr<QWidget> MakeCheckedFinder() {
  auto finder = FinderWithGatewayOff(300);
  Trigger(*finder, "pmCheck");
  SpinUntil([&] { return !finder->Checking(); }, 10000);
  SelectRow(*finder, 1);
  finder->findChild<QTableView*>("StringGrid1")->scrollToTop();
  return finder;
}

std::unique_ptr<QWidget> MakeCheckingFinder() {
  auto finder = FinderWithGatewayOff(3000);
  Trigger(*finder, "pmCheck");
  // Every row answers at once but the one switched off, which the check then waits for.
  SpinUntil([&] { return false; }, 600);
  return finder;
}

// Answers the settings dialog once it is shown: a new text identifier and the Telnet permission.
void AnswerSettingsDialog() {
  auto* timer = new QTimer(qApp);
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer] {
    auto* dialog = qobject_cast<TGkslESet*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    timer->deleteLater();
    timer->stop();
    dialog->findChild<QLineEdit*>("EditText")->setText("Подъезд 5");
    dialog->findChild<QCheckBox*>("CheckBoxTelnet")->click();
    dialog->findChild<QPushButton*>("BitBtnOK")->click();
  });
  timer->start();
}

// A gateway of its own configured through its dialog: the messages of the writes and the restart.
std::unique_ptr<QWidget> MakeConfiguredFinder() {
  static TNoFlush noFlush;
  StartLastingGateways();
  // Its transparent port shares a number with others': each listens on its own address.
  static const QProcess* const configured =
      StartGateways({"--address", "127.0.0.50", "--mac", "00-1A-2B-3C-5E-50"}, kPort + 1);
  Q_UNUSED(configured);
  UseLoopbackSettings(3000);
  auto finder = std::make_unique<TFindGKSL>(nullptr, &noFlush);
  finder->show();
  SpinUntil([&] { return finder->Finder().Rows().size() >= 8; }, 3000);
  const auto& rows = finder->Finder().Rows();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (IpToStr(RecordIp(rows[i].record)) == "127.0.0.50")
      SelectRow(*finder, static_cast<int>(i) + 1);
  finder->findChild<QListWidget*>("ListBox1")->clear();
  AnswerSettingsDialog();
  Trigger(*finder, "mSetup");
  SpinUntil([&] { return !finder->Configuring(); }, 10000);
  return finder;
}

}  // namespace

void AddFinderWindow(TScreenshotList& list) {
  list.Add("FindGKSL", MakeCheckedFinder);
  list.Add("FindGKSL-checking", MakeCheckingFinder);
  list.Add("FindGKSL-configured", MakeConfiguredFinder);
}
