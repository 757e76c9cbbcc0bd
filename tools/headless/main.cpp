// trevolk-headless: the simulated lift and its MODBUS-LIFT link without windows, for test benches.
// It reads the settings as the main window does at start-up, serves the lift until SIGINT or
// SIGTERM, prints the status bar's texts as lines, stops the link and leaves the settings unwritten.
// A stop request while a long settings file is read ends the program there, with exit status 0.
// When the settings switch the automatic imitation on, its 50 ms timer drives the lift as in the window.
#include "app/SimulatorSession.h"
#include "support/Func.h"
#include "support/TickCount.h"
#include "support/UiCall.h"
#include "tools/headless/HeadlessOptions.h"
#include "tools/headless/HeadlessSettings.h"
#include "tools/headless/StatusPrinter.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace {

constexpr int kExitSettings = 1;
constexpr int kExitUsage = 2;

void Complain(const std::string& line) {
  std::fputs(("trevolk-headless: " + line + "\n").c_str(), stderr);
}

void PrintLine(const std::string& line) {
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

sigset_t StopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  return signals;
}

// SIGINT and SIGTERM are blocked before anything of this program runs, even before main, and every
// thread it starts inherits that (the link thread too): a stop request that comes while the options
// and the settings are read waits, pending, for the serving loop instead of killing the program.
// The loop lets them in only while it waits (ppoll), and their handler just writes a byte to a
// pipe. A thread that was running before this (a sanitizer's runtime thread) takes them with the
// same handler.
int stopPipe[2] = {-1, -1};
bool stopSignalsHeld = false;

void OnStopSignal(int) {
  const int savedErrno = errno;
  const char byte = 1;
  // A full pipe already holds a stop request.
  [[maybe_unused]] const ssize_t written = write(stopPipe[1], &byte, 1);
  errno = savedErrno;
}

__attribute__((constructor(101))) void HoldStopSignalsFirst() {
  const sigset_t signals = StopSignals();
  if (sigprocmask(SIG_BLOCK, &signals, nullptr) != 0) return;
  if (pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  struct sigaction action = {};
  action.sa_handler = OnStopSignal;
  action.sa_mask = signals;
  action.sa_flags = SA_RESTART;
  stopSignalsHeld =
      sigaction(SIGINT, &action, nullptr) == 0 && sigaction(SIGTERM, &action, nullptr) == 0;
}

// The pipe's end that a stop request makes readable; -1 when the signals could not be held. A
// closed standard output must not end the program: its write fails instead.
int StopRequests() {
  if (!stopSignalsHeld) return -1;
  signal(SIGPIPE, SIG_IGN);
  return stopPipe[0];
}

// True once a stop request waits: a stop signal still pending, or one that a thread not holding
// them took, whose byte is in the pipe. Neither is taken here, so the serving loop still sees it.
// Long loads ask this to end early.
bool StopPending(int stopRequests) {
  sigset_t pending;
  if (sigpending(&pending) == 0 &&
      (sigismember(&pending, SIGINT) == 1 || sigismember(&pending, SIGTERM) == 1)) {
    return true;
  }
  pollfd entry{stopRequests, POLLIN, 0};
  return poll(&entry, 1, 0) > 0;
}

std::uint64_t NowMs() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

// A timer: runs what is due and says in how many ms it wants to run again (nothing: never).
using TTimer = std::function<std::optional<std::uint64_t>()>;

// Waits for a stop request, printing held-back request counts and running the timer when due. The
// stop signals come in only during the wait; one that was pending comes at the first wait.
void ServeUntilStopped(int stopRequests, TStatusPrinter& printer, const TTimer& timer) {
  sigset_t waiting;
  pthread_sigmask(SIG_SETMASK, nullptr, &waiting);
  sigdelset(&waiting, SIGINT);
  sigdelset(&waiting, SIGTERM);
  for (;;) {
    auto due = printer.MsUntilDue();
    if (const auto next = timer(); next && (!due || *next < *due)) due = next;
    pollfd entry{stopRequests, POLLIN, 0};
    timespec wait{};
    if (due) wait = {static_cast<time_t>(*due / 1000), static_cast<long>(*due % 1000) * 1000000};
    ppoll(&entry, 1, due ? &wait : nullptr, &waiting);
    char byte = 0;
    if (read(stopRequests, &byte, 1) == 1) return;
    printer.Flush();
  }
}

// A stop during the load ends the program at once: the link never starts.
int Serve(int stopRequests, const TStopCheck& stopPending) {
  TStatusPrinter printer(PrintLine, NowMs);
  TDirectUiCall ui;
  TSimulatorSession session(ui, &printer);
  if (!session.Load(*Settings, stopPending)) return 0;
  const TLinkSettings linkSettings = ReadLinkSettings(Settings);
  Complain("настройки «" + Settings->FileName() + "», ГКСЛ-Е " + linkSettings.TcpAdr + ":" +
           std::to_string(linkSettings.TcpPort) + ", адрес SLAVE " +
           std::to_string(linkSettings.SlaveAdr));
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
  ServeUntilStopped(stopRequests, printer, imitate);
  session.StopLink();
  printer.Flush(true);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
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
  const int stopRequests = StopRequests();
  if (stopRequests < 0) {
    Complain("не удалось перехватить SIGINT и SIGTERM");
    return kExitSettings;
  }
  const TStopCheck stopPending = [stopRequests] { return StopPending(stopRequests); };
  if (const std::string error = OpenHeadlessSettings(parsed.Options.SettingsFile, stopPending);
      !error.empty()) {
    Complain(error);
    return kExitSettings;
  }
  const int status = Settings->LoadStopped() ? 0 : Serve(stopRequests, stopPending);
  // Nothing was written, so closing saves nothing (and a load cut short is never saved).
  CloseSettings();
  return status;
}
