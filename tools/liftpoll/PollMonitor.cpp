/*
 * Monitor mode accepts one lift connection at a time and polls it on a fixed period, printing each
 * poll and the running totals. The counters live in RunMonitor and carry over reconnections, so
 * the poll budget and the final status cover all connections. When a lift disconnects, the mode
 * goes back to waiting for the next one.
 */
#include "tools/liftpoll/Console.h"
#include "tools/liftpoll/PollModes.h"
#include "tools/liftpoll/PollReport.h"

#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Polls the connected lift until it goes away or the poll budget is spent; true when spent.
bool PollLift(TGatewayPort& port, const TPollOptions& options, TPollCounters& counters) {
  const auto frame = MakeReadRequest(options.Request);
  const auto period = std::chrono::milliseconds(options.PeriodMs);
  auto next = Clock::now();
  for (;;) {
    port.Drain();
    if (port.PeerClosed()) {
      Say("Лифт отключился");
      return false;
    }
    const auto start = Clock::now();
    port.Send(frame);
    const auto received = port.ReadReply(options.Request);
    const std::chrono::duration<double, std::milli> latency = Clock::now() - start;
    const TReplyCheck check = CheckReply(options.Request, received);
    counters.Count(check.Kind);
    Say(ReportPoll(counters.Polls, options.Request, check, received, latency.count(),
                   options.TimeoutMs));
    Say(counters.Line());
    // A Polls value of 0 means there is no budget, so the loop then ends only when the lift
    // disconnects.
    if (options.Polls > 0 && counters.Polls >= options.Polls) return true;
    if (port.PeerClosed()) {
      Say("Лифт отключился");
      return false;
    }
    // next advances by whole periods from the first poll, so a slow reply shortens the following
    // sleep instead of shifting the schedule. If a poll overruns, sleep_until returns at once.
    next += period;
    std::this_thread::sleep_until(next);
  }
}

}  // namespace

int RunMonitor(TGatewayPort& port, const TPollOptions& options) {
  TPollCounters counters;
  for (;;) {
    Say("Жду подключения лифта ...");
    // Unlike AwaitLift, the wait passed here is -1 rather than WaitMs. A failure is reported with
    // the usage status, which the help text also gives for socket errors.
    if (!port.Accept(-1, options.TimeoutMs)) {
      Complain(port.Error());
      return kExitUsage;
    }
    Say("Лифт подключился: " + port.PeerText());
    if (PollLift(port, options, counters))
      return counters.Answers > 0 ? kExitAnswered : kExitNoAnswer;
  }
}
