// How the gateway test window runs against a virtual gateway on loopback (not a test; scripts or
// people run it):
//
//   test-window-bench [SECONDS]     (default 10)
//
// The Ethernet loop page for SECONDS: loop blocks a second (the window's 200 ms tick asks for one
// block at a time), and the longest time the window's thread was busy without serving its events.
// The serial loop over TCP and over the serial channel likewise, in characters a second. Then the
// idle window on its state page, the gateway answering, for SECONDS: the processor time of the
// whole program (window and both workers) per second of wall time. Last, how long closing takes
// while the worker waits out the default UDP time-out (3000 ms) for a gateway that never answers.
#include "TestWindowRig.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Ports of the pictures' range on addresses of their own: the benchmark and the pictures are run by hand.
constexpr int kServicePort = 42132;
constexpr int kTcpPort = 42133;

// Serves events for `milliseconds`, timing each turn of the loop; the longest turn is the longest
// stall of the window.
qint64 ServeFor(int milliseconds) {
  qint64 longest = 0;
  QElapsedTimer clock;
  clock.start();
  QElapsedTimer turn;
  while (clock.elapsed() < milliseconds) {
    turn.start();
    QApplication::processEvents(QEventLoop::AllEvents);
    longest = std::max(longest, turn.elapsed());
    QThread::usleep(200);
  }
  return longest;
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void EthernetLoop(TGksleTst& window, int seconds) {
  ShowPage(window, "TabSheetEthernet");
  ServeFor(1000);  // the first figures
  const int sentBefore = LabelText(window, "LabelBlock").toInt();
  const qint64 stall = ServeFor(seconds * 1000);
  const int sent = LabelText(window, "LabelBlock").toInt() - sentBefore;
  std::printf(
      "Ethernet loop: %.1f blocks/s (%d in %d s), lost %s, quality %s, longest stall of the window "
      "%lld ms\n",
      static_cast<double>(sent) / seconds, sent, seconds,
      LabelText(window, "LabelErrBlock").toUtf8().constData(),
      LabelText(window, "LabelEthProc").toUtf8().constData(), static_cast<long long>(stall));
}

void SerialLoop(TGksleTst& window, int seconds, int via) {
  ShowPage(window, "TabSheetLoop");
  ChooseVia(window, "RadioGroupLoop", via);
  ServeFor(1000);
  const std::uint32_t goodBefore = window.Logic().GoodAnswers();
  const qint64 stall = ServeFor(seconds * 1000);
  const std::uint32_t good = window.Logic().GoodAnswers() - goodBefore;
  std::printf("serial loop over %s: %.1f characters/s, %s, longest stall of the window %lld ms\n",
              via == 0 ? "TCP" : "the serial channel", static_cast<double>(good) / seconds,
              Panel(window, 3).toUtf8().constData(), static_cast<long long>(stall));
}

void IdleStatePage(TGksleTst& window, int seconds) {
  ShowPage(window, "TabSheetState");
  ServeFor(1000);
  const double cpuBefore = CpuSeconds();
  QElapsedTimer clock;
  clock.start();
  QEventLoop loop;
  QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
  loop.exec();
  const double cpu = CpuSeconds() - cpuBefore;
  std::printf("idle state page: %.2f %% of a core (%.3f s of processor time in %.1f s), %s\n",
              100.0 * cpu / (clock.elapsed() / 1000.0), cpu, clock.elapsed() / 1000.0,
              Panel(window, 3).toUtf8().constData());
}

void CloseWhileWaiting(int seconds) {
  TTestWindowRig rig({"127.0.0.134", kServicePort, kTcpPort}, {"--silent"}, 0, 3000);
  TGksleTst& window = rig.Window();
  ShowPage(window, "TabSheetEthernet");
  ServeFor(std::min(seconds, 2) * 1000);
  QElapsedTimer clock;
  clock.start();
  window.done(0);
  std::printf("closing while a loop block waits for a silent gateway: %lld ms\n",
              static_cast<long long>(clock.elapsed()));
}

}  // namespace

int main(int argc, char* argv[]) {
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  TTestWindowRig rig({"127.0.0.133", kServicePort, kTcpPort});
  if (!rig.Ready()) {
    std::fprintf(stderr, "gksl-sim did not start\n");
    return 1;
  }
  TGksleTst& window = rig.Window();
  EthernetLoop(window, seconds);
  SerialLoop(window, seconds, 0);
  SerialLoop(window, seconds, 1);
  IdleStatePage(window, seconds);
  CloseWhileWaiting(seconds);
  return 0;
}
