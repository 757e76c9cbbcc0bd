// How the finder window copes with many gateways (not a test; scripts or people run it):
//
//   finder-window-bench [COUNT]     (default 1000)
//
// COUNT virtual gateways (one gksl-sim) answer one broadcast search on loopback: how long until
// the table lists them all, and the longest time the window's thread was busy without serving its
// events meanwhile. Then 20 gateways answer an availability check (20 round trips through the
// exchange runner): how long it takes, and the longest stall of the window's thread during it.
#include "FinderRig.h"
#include "VirtualGateways.h"

#include <QAction>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

struct TServed {
  qint64 elapsedMs = 0;
  qint64 longestStallMs = 0;
  bool done = false;
};

// Serves events until done holds, timing each turn of the loop (a turn that handled a tick of
// the search or a check step is a stall of the window).
TServed Serve(const std::function<bool()>& done, int limitMs) {
  TServed served;
  QElapsedTimer clock;
  clock.start();
  QElapsedTimer turn;
  while (!(served.done = done()) && clock.elapsed() < limitMs) {
    turn.start();
    QApplication::processEvents(QEventLoop::AllEvents);
    served.longestStallMs = std::max(served.longestStallMs, turn.elapsed());
    QThread::usleep(200);
  }
  served.elapsedMs = clock.elapsed();
  return served;
}

void Report(const char* what, const TServed& served) {
  std::printf("%-52s %6lld ms   longest stall of the window %4lld ms%s\n", what,
              static_cast<long long>(served.elapsedMs),
              static_cast<long long>(served.longestStallMs), served.done ? "" : "   (NOT DONE)");
}

TServed SearchOf(int count) {
  constexpr int kPort = 41700;
  TLoopbackFinderSettings settings(kPort, 3000);
  TVirtualGateways gateways(kPort, kPort + 1,
                            {"--address", "127.0.4.1", "--count", std::to_string(count)});
  if (!gateways.Ready()) std::fprintf(stderr, "gksl-sim did not start\n");
  TCountingFlush flush;
  QElapsedTimer clock;
  clock.start();
  TFindGKSL finder(nullptr, &flush);
  finder.show();
  const qint64 opening = clock.elapsed();
  // Listed: the core has every row and the window's model shows them (it refreshes on a tick).
  TServed served = Serve(
      [&] {
        return static_cast<int>(finder.Finder().Rows().size()) == count &&
               Grid(finder).model()->index(count - 1, 3).data().toString() != "";
      },
      20000);
  served.elapsedMs += opening;
  served.longestStallMs = std::max(served.longestStallMs, opening);
  return served;
}

TServed CheckOf(int count) {
  constexpr int kPort = 41710;
  TLoopbackFinderSettings settings(kPort, 3000);
  TVirtualGateways gateways(kPort, kPort + 1,
                            {"--address", "127.0.5.1", "--count", std::to_string(count)});
  TCountingFlush flush;
  TFindGKSL finder(nullptr, &flush);
  finder.show();
  Serve([&] { return static_cast<int>(finder.Finder().Rows().size()) == count; }, 10000);
  // Each row by its own address, so that each check is one round trip with its own gateway.
  for (int row = 1; row <= count; ++row) {
    SelectGridRow(finder, row);
    Child<QAction>(finder, "pmByIP")->trigger();
  }
  Child<QAction>(finder, "pmCheck")->trigger();
  return Serve([&] { return !finder.Checking(); }, 60000);
}

}  // namespace

int main(int argc, char* argv[]) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
  TestApp();
  char title[80];
  std::snprintf(title, sizeof title, "search, %d gateways listed", count);
  Report(title, SearchOf(count));
  Report("availability check, 20 gateways by IP", CheckOf(20));
  return 0;
}
