// "gksl terminal": the test window's terminal page fed from standard input.
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <deque>

#include "tools/gksl/Console.h"
#include "tools/gksl/GkslCommands.h"
#include "tools/gksl/GkslTest.h"
#include "tools/gksl/GkslTestSession.h"

namespace {

using namespace std::chrono_literals;

// Keys go out one per tick, as typed on the page; the command line ticks faster than the window.
constexpr auto kTick = 20ms;
// After the end of the input: how long the rest may take to go, and how long answers are awaited.
constexpr auto kFlushLimit = 5s;
constexpr auto kLastAnswers = 500ms;

volatile std::sig_atomic_t g_interrupted = 0;

extern "C" void OnInterrupt(int) { g_interrupted = 1; }

// Standard input without blocking: what is there now, and whether it has ended.
class TInput {
public:
  void Read() {
    pollfd entry{STDIN_FILENO, POLLIN, 0};
    while (!ended_ && ::poll(&entry, 1, 0) == 1) {
      char buffer[256];
      const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
      if (got <= 0) {
        ended_ = true;
        return;
      }
      bytes_.insert(bytes_.end(), buffer, buffer + got);
    }
  }
  bool Ended() const { return ended_; }
  bool Empty() const { return bytes_.empty(); }
  char Take() {
    const char byte = bytes_.front();
    bytes_.pop_front();
    return byte;
  }

private:
  std::deque<char> bytes_;
  bool ended_ = false;
};

class TTerminalRun {
public:
  TTerminalRun(const TFinderRow& row, const TGkslTestRequest& request,
               const TZelvorOptions& options)
      : request_(request), session_(row, options, request.TcpPort) {}

  int Run() {
    if (!session_.AwaitPort()) return kExitUsage;
    TGksleTstLogic& logic = session_.Logic();
    logic.ChooseTerminalVia(request_.ViaUdp ? TSerialVia::Udp : TSerialVia::Tcp, session_.Links());
    logic.TerminalPageShown();
    logic.Terminal().showHex = request_.Hex;

    const auto previous = std::signal(SIGINT, OnInterrupt);
    const bool flushed = Loop();
    std::signal(SIGINT, previous);
    PrintLines(true);
    return flushed ? kExitOk : kExitFailed;
  }

private:
  // Ticks until the input has ended and gone out, or until SIGINT; true when every key went out.
  bool Loop() {
    std::optional<std::chrono::steady_clock::time_point> flushEnd;
    std::optional<std::chrono::steady_clock::time_point> answersEnd;
    TTestTerminal& terminal = session_.Logic().Terminal();
    while (!g_interrupted) {
      input_.Read();
      if (terminal.PendingKey() == 0 && !input_.Empty()) terminal.KeyPressed(input_.Take());
      session_.Logic().Tick(TTestPage::Terminal, session_.Links());
      PrintLines(false);
      const auto now = std::chrono::steady_clock::now();
      const bool allSent = input_.Ended() && input_.Empty() && terminal.PendingKey() == 0;
      if (allSent && !answersEnd) answersEnd = now + kLastAnswers;
      if (answersEnd && now >= *answersEnd) return true;
      if (input_.Ended() && !flushEnd) flushEnd = now + kFlushLimit;
      if (flushEnd && now >= *flushEnd && !allSent) return false;
      session_.ServeFor(kTick);
    }
    // Interrupted: fine when nothing typed is still waiting to go.
    return input_.Empty() && terminal.PendingKey() == 0;
  }

  // The lines the terminal will not change any more (all but the last), or every line at the end.
  void PrintLines(bool all) {
    const std::vector<std::string>& lines = session_.Logic().Terminal().Lines();
    std::size_t complete = lines.empty() ? 0 : lines.size() - 1;
    if (all && !lines.empty() && !lines.back().empty()) complete = lines.size();
    for (; printed_ < complete; ++printed_) Say(lines[printed_]);
  }

  const TGkslTestRequest& request_;
  TTestSession session_;
  TInput input_;
  std::size_t printed_ = 0;
};

}  // namespace

int RunTerminal(const TFinderRow& row, const TGkslTestRequest& request,
                const TZelvorOptions& options) {
  return TTerminalRun(row, request, options).Run();
}
