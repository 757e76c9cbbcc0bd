/*
 * Handles one-shot mode and the wait for the lift shared by the one-shot, raw and benchmark modes.
 * A single request is sent, its reply is checked and reported, and the outcome becomes the exit
 * status.
 */
#include "tools/liftpoll/Console.h"
#include "tools/liftpoll/PollModes.h"
#include "tools/liftpoll/PollReport.h"

#include <chrono>

bool AwaitLift(TGatewayPort& port, const TPollOptions& options) {
  if (port.Accept(options.WaitMs, options.TimeoutMs)) {
    Say("Лифт подключился: " + port.PeerText());
    return true;
  }
  // A time-out alone prints only the message below; Complain runs only when the port holds an
  // error text.
  if (!port.Error().empty()) Complain(port.Error());
  Say("Лифт не подключился за " + std::to_string(options.WaitMs) + " мс");
  return false;
}

int RunOnce(TGatewayPort& port, const TPollOptions& options) {
  if (!AwaitLift(port, options)) return kExitNoAnswer;
  const auto frame = MakeReadRequest(options.Request);
  const auto start = std::chrono::steady_clock::now();
  port.Send(frame);
  const auto received = port.ReadReply(options.Request);
  const std::chrono::duration<double, std::milli> latency =
      std::chrono::steady_clock::now() - start;
  const TReplyCheck check = CheckReply(options.Request, received);
  Say(ReportPoll(1, options.Request, check, received, latency.count(), options.TimeoutMs));
  if (check.Kind == TReplyKind::Normal) return kExitAnswered;
  // An incomplete reply gives status 1. An exception, a CRC error or a mismatch gives status 3.
  return check.Kind == TReplyKind::Incomplete ? kExitNoAnswer : kExitBadAnswer;
}
