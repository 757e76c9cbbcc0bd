// trevolk-headless: the simulated lift and its MODBUS-LIFT link without windows, for test benches.
// It reads the settings as the main window does at start-up, serves the lift until SIGINT or
// SIGTERM, prints the status bar's texts as lines, stops the link and leaves the settings unwritten.
// When the settings switch the automatic imitation on, its 50 ms timer drives the lift as in the window.
#include "app/SimulatorSession.h"
#include "support/Func.h"
#include "support/TickCount.h"
#include "support/UiCall.h"
#include "tools/headless/HeadlessOptions.h"
#include "tools/headless/HeadlessSettings.h"
#include "tools/headless/StatusPrinter.h"

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace {

constexpr int kExitSettings = 1;
constexpr int kExitUsage = 2;

void Complain(const std::string& line)
{
  std::fputs(("trevolk-headless: " + line + "\n").c_str(), stderr);
}

void PrintLine(const std::string& line)
{
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

sigset_t StopSignals()
{
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  return signals;
}

// SIGINT and SIGTERM are blocked before anything of this program runs, even before main: a stop
// request that comes while the options and the settings are read then waits, pending, for the
// serving loop instead of killing the program. Every thread inherits the mask (the link thread
// too), and the loop reads the signals from a signalfd, so nothing runs in a signal handler.
bool stopSignalsBlocked = false;

__attribute__((constructor(101))) void BlockStopSignalsFirst()
{
  const sigset_t signals = StopSignals();
  stopSignalsBlocked = sigprocmask(SIG_BLOCK, &signals, nullptr) == 0;
}

// The signalfd of the stop signals, pending ones included; -1 when they could not be blocked. A
// closed standard output must not end the program: its write fails instead.
int StopSignalFd()
{
  if (!stopSignalsBlocked) return -1;
  signal(SIGPIPE, SIG_IGN);
  const sigset_t signals = StopSignals();
  return signalfd(-1, &signals, SFD_CLOEXEC);
}

std::uint64_t NowMs()
{
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

// A timer: runs what is due and says in how many ms it wants to run again (nothing: never).
using TTimer = std::function<std::optional<std::uint64_t>()>;

// Waits for a stop signal, printing held-back request counts and running the timer when due.
void ServeUntilStopped(int signals, TStatusPrinter& printer, const TTimer& timer)
{
  for (;;) {
    auto due = printer.MsUntilDue();
    if (const auto next = timer(); next && (!due || *next < *due)) due = next;
    pollfd entry{signals, POLLIN, 0};
    const int ready = poll(&entry, 1, due ? static_cast<int>(*due) : -1);
    if (ready > 0) {
      signalfd_siginfo info{};
      if (read(signals, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) return;
    }
    printer.Flush();
  }
}

int Serve(int signals)
{
  TStatusPrinter printer(PrintLine, NowMs);
  TDirectUiCall ui;
  TSimulatorSession session(ui, &printer);
  session.Load(*Settings);
  const TLinkSettings linkSettings = ReadLinkSettings(Settings);
  Complain("настройки «" + Settings->FileName() + "», ГКСЛ-Е " + linkSettings.TcpAdr + ":" +
           std::to_string(linkSettings.TcpPort) + ", адрес SLAVE " + std::to_string(linkSettings.SlaveAdr));
  session.StartLink(linkSettings, WorkFolder());

  // The 50 ms timer as in the window: it runs from the start until the lift rests (at once, when
  // the settings leave the imitation off).
  session.ShaftDrawn(TickCount());
  std::uint32_t imitationDue = TickCount();
  const TTimer imitate = [&]() -> std::optional<std::uint64_t> {
    if (session.Resting()) return std::nullopt;
    const std::uint32_t now = TickCount();
    if (static_cast<std::int32_t>(now - imitationDue) >= 0) {
      session.Tick(now);
      imitationDue = now + TSimulatorSession::kTimerPeriodMs;
      if (session.Resting()) return std::nullopt;
    }
    return imitationDue - now;
  };
  ServeUntilStopped(signals, printer, imitate);
  session.StopLink();
  printer.Flush(true);
  return 0;
}

}  // namespace

int main(int argc, char** argv)
{
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const TParsedHeadlessOptions parsed = ParseHeadlessOptions(args);
  if (!parsed.Ok) {
    Complain(parsed.Error + " (--help: справка)");
    return kExitUsage;
  }
  if (parsed.Options.Help) {
    std::fputs(HeadlessUsage().c_str(), stdout);
    return 0;
  }
  const int signals = StopSignalFd();
  if (signals < 0) {
    Complain("не удалось перехватить SIGINT и SIGTERM");
    return kExitSettings;
  }
  if (const std::string error = OpenHeadlessSettings(parsed.Options.SettingsFile); !error.empty()) {
    Complain(error);
    return kExitSettings;
  }
  const int status = Serve(signals);
  // Nothing was written, so closing saves nothing.
  CloseSettings();
  close(signals);
  return status;
}
