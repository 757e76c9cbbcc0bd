#include "tools/gksl/GkslTest.h"

#include <chrono>

#include "gateway/tests/TestCaptions.h"
#include "tools/gksl/Console.h"
#include "tools/gksl/GkslCommands.h"
#include "tools/gksl/GkslTestSession.h"

namespace {

using namespace std::chrono_literals;

// The window's tick period: the serial loop waits at most this long for an echo.
constexpr auto kTick = 200ms;
// A serial loop that sends nothing for this many ticks (no connection) has failed.
constexpr int kIdleTicks = 25;

std::string Trimmed(const char* caption) {
  std::string text = caption;
  return text.substr(text.find_first_not_of(' '));
}

// The caption and its value as one line.
void SayValue(const char* caption, const std::string& value) {
  std::string line = Trimmed(caption);
  if (!line.ends_with(':')) line += ":";
  Say(line + " " + value);
}

class TTestRun {
public:
  TTestRun(const TFinderRow& row, const TGkslTestRequest& request, const TZelvorOptions& options)
      : request_(request),
        timeOut_(std::chrono::milliseconds(options.timeOutUdp) + 2s),
        session_(row, options, request.TcpPort) {}

  int Run() {
    if (!session_.AwaitPort()) return kExitUsage;
    switch (request_.Kind) {
      case TGkslTestKind::State:
        return State();
      case TGkslTestKind::Ethernet:
        return Ethernet();
      case TGkslTestKind::Serial:
        return Serial();
      case TGkslTestKind::Rts:
        return Rts();
      case TGkslTestKind::Relay:
        return Relay();
      case TGkslTestKind::Terminal:
        break;
    }
    return kExitUsage;
  }

private:
  TGksleTstLogic& Logic() { return session_.Logic(); }
  const TTestView& View() { return session_.Logic().View(); }
  bool WorkerIdle() { return session_.Links().WorkerIdle(); }

  // One query as the state page's tick makes it; the page's values then.
  int State() {
    if (request_.ClearErrors) Logic().ClearErrors(session_.Links());
    Logic().Tick(Logic().FirstPage(), session_.Links());
    session_.ServeUntil([&] { return session_.StateReports() > 0; }, timeOut_);
    Say(View().panels[3]);
    if (Logic().Din())
      SayDinState();
    else
      SayGkslState();
    return session_.StateReports() > 0 && View().panels[3].starts_with("Состояние получено")
               ? kExitOk
               : kExitFailed;
  }

  void SayGkslState() {
    const TGkslStateView& state = View().state;
    for (std::size_t i = 0; i < state.values.size(); ++i)
      SayValue(TestCaption::kState[i], state.values[i]);
    for (const TTestLabel& led : state.leds) Say(led.text);
  }

  void SayDinState() {
    const TDinStateView& state = View().dinState;
    const std::array<const std::array<std::string, 6>*, 2> channels{&state.rs232, &state.rs485};
    for (std::size_t c = 0; c < channels.size(); ++c)
      for (std::size_t i = 0; i < TestCaption::kDinChannel.size(); ++i)
        Say(std::string(TestCaption::kDinChannels[c]) + " " + TestCaption::kDinChannel[i] + " " +
            (*channels[c])[i]);
    SayValue(TestCaption::kRelay, state.relay);
    SayValue(TestCaption::kEthernet, state.ethernet);
  }

  // Ticks as fast as the worker answers; the last tick shows the figures without a new block.
  int Ethernet() {
    session_.Links().LimitBlocks(request_.Blocks);
    const TTestPage page = TTestPage::EthernetLoop;
    do {
      Logic().Tick(page, session_.Links());
      session_.ServeUntil([&] { return WorkerIdle(); }, timeOut_);
    } while (session_.Worker().BlocksSent() < request_.Blocks);
    Logic().Tick(page, session_.Links());
    const TEthernetLoopView& view = View().ethernetLoop;
    SayValue(TestCaption::kEthernetLoop[0], view.block);
    SayValue(TestCaption::kEthernetLoop[1], view.errBlock.text);
    SayValue(TestCaption::kEthernetLoop[2], view.goodBlock.text);
    Say(View().panels[3]);
    const TLoopCounters counters = session_.Links().Counters();
    return counters.good == request_.Blocks && counters.lost == 0 ? kExitOk : kExitFailed;
  }

  // The loop page's ticks: the next one as soon as the echo is in (over TCP) or the worker is
  // idle again (over UDP), at the latest after the window's tick period.
  int Serial() {
    const TSerialVia via = request_.ViaUdp ? TSerialVia::Udp : TSerialVia::Tcp;
    Logic().LoopPageShown();
    Logic().ChooseLoopVia(via, session_.Links());
    session_.Links().LimitChars(request_.Chars);
    int idleTicks = 0;
    std::uint32_t sent = 0;
    while (Logic().BytesSent() <= request_.Chars && idleTicks < kIdleTicks) {
      Logic().Tick(TTestPage::SerialLoop, session_.Links());
      idleTicks = Logic().BytesSent() == sent ? idleTicks + 1 : 0;
      sent = Logic().BytesSent();
      session_.ServeUntil([&] { return EchoReady(via); }, kTick);
    }
    Say(View().serialLoop.result.text);
    Say(View().serialLoop.percent);
    Say(View().panels[3]);
    return Logic().GoodAnswers() == request_.Chars ? kExitOk : kExitFailed;
  }

  bool EchoReady(TSerialVia via) {
    TBoundedLinks& links = session_.Links();
    if (via == TSerialVia::Udp) return links.WorkerIdle();
    return links.TcpConnected() && links.TcpWaiting() > 0 && links.WorkerIdle();
  }

  // The RTS value has the state answer's sense: 1 passive, 0 active.
  int Rts() {
    session_.Links().RequestRts(request_.On ? 0 : 1);
    return Acknowledged(request_.On ? "RTS=0" : "RTS=1");
  }

  int Relay() {
    Logic().SwitchRelay(request_.On, session_.Links());
    return Acknowledged(request_.On ? "RELE=1" : "RELE=0");
  }

  int Acknowledged(const std::string& good) {
    session_.ServeUntil([&] { return session_.WorkerMessages() > 0; }, timeOut_);
    Say(View().panels[3]);
    return View().panels[3] == good ? kExitOk : kExitFailed;
  }

  const TGkslTestRequest& request_;
  const std::chrono::milliseconds timeOut_;
  TTestSession session_;
};

}  // namespace

int RunTest(const TFinderRow& row, const TGkslTestRequest& request, const TZelvorOptions& options) {
  return TTestRun(row, request, options).Run();
}
