/*
 * Benchmark mode waits for the lift, then sends one prebuilt read request back to back. The first
 * rounds are warm-up: they are checked but their latencies are thrown away. The counted rounds
 * follow, and each one's latency is kept. Any reply that is not a whole, well-formed answer ends
 * the run with the no-answer status. The wall time covers only the counted rounds and gives the
 * requests-per-second figure.
 */
#include "tools/liftpoll/Console.h"
#include "tools/liftpoll/LatencyStats.h"
#include "tools/liftpoll/PollModes.h"

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

struct TExchange {
  bool Whole = false;  // a reply of the expected length with a good CRC
  double Microseconds = 0;
};

TExchange Ask(TGatewayPort& port, const TReadRequest& request, const TRequestFrame& frame) {
  const auto start = Clock::now();
  port.Send(frame);
  const auto received = port.ReadReply(request);
  // The clock stops before CheckReply runs, so checking the reply is not part of the latency.
  const std::chrono::duration<double, std::micro> latency = Clock::now() - start;
  const TReplyKind kind = CheckReply(request, received).Kind;
  return {kind == TReplyKind::Normal, latency.count()};
}

}  // namespace

int RunBench(TGatewayPort& port, const TPollOptions& options) {
  if (!AwaitLift(port, options)) return kExitNoAnswer;
  // The frame is built once and reused by every round, so none of the rounds pays for building it.
  const auto frame = MakeReadRequest(options.Request);
  for (long i = 0; i < options.Warmup; ++i) {
    if (!Ask(port, options.Request, frame).Whole) {
      Say("Прогрев: нет правильного ответа на запрос " + std::to_string(i + 1));
      return kExitNoAnswer;
    }
  }
  std::vector<double> latencies;
  // Reserving up front keeps push_back from reallocating inside the timed loop.
  latencies.reserve(static_cast<std::size_t>(options.BenchCount));
  const auto start = Clock::now();
  for (long i = 0; i < options.BenchCount; ++i) {
    const TExchange exchange = Ask(port, options.Request, frame);
    if (!exchange.Whole) {
      Say("Нет правильного ответа на запрос " + std::to_string(i + 1));
      return kExitNoAnswer;
    }
    latencies.push_back(exchange.Microseconds);
  }
  const std::chrono::duration<double> elapsed = Clock::now() - start;
  Say("Запросов: " + std::to_string(options.BenchCount) +
      ", прогрев: " + std::to_string(options.Warmup));
  Say(FormatSummary(Summarize(std::move(latencies), elapsed.count())));
  return kExitAnswered;
}
