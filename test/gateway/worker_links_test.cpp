// The test window's logic on the real workers, without a window: the workers' notifications wait
// in a queue that the test's thread serves between ticks, as a program without windows does.
// Against a virtual gateway on loopback: the Ethernet loop, the serial loop over TCP and over the
// serial channel, and the terminal's echo.
#include <gtest/gtest.h>

#include "gateway/tests/EthernetThread.h"
#include "gateway/tests/GksleTstLogic.h"
#include "gateway/tests/WorkerLinks.h"
#include "support/QueuedUiCall.h"
#include "support/TcpThd.h"
#include "test/gateway/LoopbackOptions.h"
#include "test/gateway/TestGateway.h"
#include "test/gateway/ui/VirtualGateways.h"

#include <functional>
#include <memory>

namespace {

const TTestGateway kGateway{"127.0.0.135", 42138, 42139, false, "00-1A-2B-3C-7E-35"};

// The logic, both workers and the queue their notifications wait in.
class TSession : private TEthernetDisplay {
public:
  TSession()
      : logic_(GatewayRecord(kGateway), "127.0.0.1"),
        links_(kGateway.address, kGateway.tcpPort),
        worker_(GatewayRecord(kGateway), false, LoopbackOptions(kGateway.servicePort, 200), ui_,
                *this),
        tcp_(true, ui_, "127.0.0.1") {
    links_.SetWorker(&worker_);
    links_.SetTcp(&tcp_);
    tcp_.OnStatus = [this](const std::string& text) { logic_.ShowPanel(2, text); };
    worker_.Resume();
    tcp_.Resume();
  }
  ~TSession() override {
    worker_.Terminate();
    tcp_.Terminate();
    worker_.WaitFor();
    tcp_.WaitFor();
  }

  TGksleTstLogic& Logic() { return logic_; }
  TWorkerLinks& Links() { return links_; }

  // Ticks every 200 ms on `page`, serving the notifications in between, until done holds.
  bool TickUntil(TTestPage page, const std::function<bool()>& done, int ticks = 50) {
    for (int tick = 0; tick < ticks; ++tick) {
      ui_.ServeUntil(TQueuedUiCall::TClock::now() + std::chrono::milliseconds(200));
      logic_.Tick(page, links_);
      if (done()) return true;
    }
    return false;
  }

private:
  void ShowPortStatus(const std::string& text) override { logic_.ShowPanel(1, text); }
  void ShowTestStatus(const std::string& text) override { logic_.ShowPanel(3, text); }
  void ShowGkslState(const TGkslState& state) override { logic_.ShowState(state); }
  void ShowDinState(const TGkslDinState& state) override { logic_.ShowDinState(state); }
  void ShowNoState() override { logic_.ShowNoState(); }

  TQueuedUiCall ui_;
  TGksleTstLogic logic_;
  TWorkerLinks links_;
  TEthernetThread worker_;
  TTcpClientThread tcp_;
};

void EthernetLoopAndState() {
  TSession session;
  TGksleTstLogic& logic = session.Logic();
  ASSERT_TRUE(
      session.TickUntil(TTestPage::State, [&] { return logic.View().state.values[2] == "1024"; }));
  EXPECT_EQ(logic.View().panels[1], "UDP порт 1030 открыт...");
  ASSERT_TRUE(session.TickUntil(TTestPage::EthernetLoop,
                                [&] { return logic.View().ethernetLoop.goodBlock.text == "5"; }));
  EXPECT_EQ(logic.View().ethernetLoop.errBlock.text, "0");
  EXPECT_EQ(logic.View().ethernetLoop.ethProc, "100 %");
}

void SerialLoopOverTcpThenOverTheChannel() {
  TSession session;
  TGksleTstLogic& logic = session.Logic();
  logic.LoopPageShown();
  ASSERT_TRUE(session.TickUntil(TTestPage::SerialLoop, [&] { return logic.GoodAnswers() >= 5; }));
  EXPECT_EQ(logic.BytesSent() - logic.GoodAnswers(), 1u)
      << "only the first character found nothing to check";
  EXPECT_EQ(logic.View().panels[2], "Подключены TCP (127.0.0.135 : 42139)");

  logic.ChooseLoopVia(TSerialVia::Udp, session.Links());
  logic.ResetLoopCounters();
  ASSERT_TRUE(session.TickUntil(TTestPage::SerialLoop, [&] { return logic.GoodAnswers() >= 3; }));
  EXPECT_EQ(logic.View().serialLoop.result.text, "OK");
  EXPECT_FALSE(session.Links().TcpConnected());
}

void TerminalEchoOverTheChannel() {
  TSession session;
  TGksleTstLogic& logic = session.Logic();
  logic.ChooseTerminalVia(TSerialVia::Udp, session.Links());
  logic.Terminal().KeyPressed('q');
  ASSERT_TRUE(session.TickUntil(TTestPage::Terminal,
                                [&] { return logic.Terminal().Lines().front() == "qq"; }));
  EXPECT_EQ(logic.View().panels[3], "Получен символ: 0x71");
}

}  // namespace

// One test with one gateway, so that nothing else uses its ports meanwhile.
TEST(WorkerLinks, LoopsAndTerminalOnTheRealWorkers) {
  TVirtualGateways gateway(kGateway.servicePort, kGateway.tcpPort,
                           {"--address", kGateway.address, "--mac", kGateway.mac});
  ASSERT_TRUE(gateway.Ready());
  {
    SCOPED_TRACE("Ethernet loop and state");
    EthernetLoopAndState();
  }
  {
    SCOPED_TRACE("serial loop");
    SerialLoopOverTcpThenOverTheChannel();
  }
  {
    SCOPED_TRACE("terminal");
    TerminalEchoOverTheChannel();
  }
}
