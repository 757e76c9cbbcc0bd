// The test worker against virtual gateways on loopback, and against a gateway of the test's own
// that answers every command wrongly in its own way.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "gateway/tests/EthernetThread.h"
#include "support/UiCall.h"
#include "test/Eventually.h"
#include "test/gateway/LoopbackOptions.h"
#include "test/UdpPeer.h"
#include "test/tools/ChildProcess.h"

using namespace std::chrono_literals;

namespace {

using Bytes = std::vector<std::uint8_t>;
using Texts = std::vector<std::string>;

const MacAddress kMac{{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}};

TGatewayRecord Record(const char* ip, bool din) {
  if (din) {
    ZEL_FIND_INFO_GKSL_DIN record;
    record.bytes[0] = ZEL_FIND_INFO_GKSL_DIN::kKind;
    record.SetIp(StrToIp(ip));
    record.SetMac(kMac);
    return record;
  }
  ZEL_FIND_INFO_GKSL record;
  record.bytes[0] = ZEL_FIND_INFO_GKSL::kKind;
  record.SetIp(StrToIp(ip));
  record.SetMac(kMac);
  return record;
}

// What the window would show, collected from the worker's thread.
class Display : public TEthernetDisplay {
public:
  // Every display call takes the same mutex because the worker's thread writes these fields while
  // the test thread reads them. Port and test texts are appended in order, so the tests can
  // compare whole lists.
  void ShowPortStatus(const std::string& text) override { Add(port_, text); }
  // A missing state is logged as a test text, not a state, so tests can wait for it through
  // AwaitTexts alongside the failure texts.
  void ShowTestStatus(const std::string& text) override { Add(test_, text); }
  void ShowGkslState(const TGkslState& state) override {
    std::lock_guard lock(mutex_);
    gksl_ = state;
  }
  void ShowDinState(const TGkslDinState& state) override {
    std::lock_guard lock(mutex_);
    din_ = state;
  }
  void ShowNoState() override { Add(test_, "(no state)"); }

  // Each getter returns a copy made under the lock, so a caller's list cannot change while it is
  // being compared.
  Texts Port() const { return Copy(port_); }
  Texts Test() const { return Copy(test_); }
  // The test texts since the last call.
  Texts TakeTest() {
    // Swapping with an empty list hands over the texts and leaves test_ empty. Later waits then
    // count only texts that arrive afterwards.
    std::lock_guard lock(mutex_);
    Texts texts;
    texts.swap(test_);
    return texts;
  }
  std::optional<TGkslState> Gksl() const {
    std::lock_guard lock(mutex_);
    return gksl_;
  }
  std::optional<TGkslDinState> Din() const {
    std::lock_guard lock(mutex_);
    return din_;
  }

private:
  void Add(Texts& texts, const std::string& text) {
    std::lock_guard lock(mutex_);
    texts.push_back(text);
  }
  Texts Copy(const Texts& texts) const {
    std::lock_guard lock(mutex_);
    return texts;
  }

  // The mutex is mutable so the const getters can lock it.
  mutable std::mutex mutex_;
  Texts port_;
  Texts test_;
  std::optional<TGkslState> gksl_;
  std::optional<TGkslDinState> din_;
};

// A worker for the gateway at `ip`, started, its endpoint open.
class Worker {
public:
  // broadcast: the gateway is reached through the broadcast address of the options.
  Worker(const char* ip, bool din, TZelvorOptions options, bool broadcast = false)
      : thread_(Record(ip, din), broadcast, std::move(options), ui_, display_) {
    // The thread is resumed as soon as the worker is built. The tests then only wait for the port,
    // and never start it themselves.
    thread_.Resume();
  }

  bool Opened() {
    // This returns false if the port has not opened by the time Eventually gives up.
    return Eventually([&] { return thread_.PortOpen(); });
  }
  // Requests the operation and waits until it is over.
  void Run(int operation) {
    // A failed ASSERT inside this void helper returns from Run only, so the calling test goes on.
    // Its later expectations then fail instead.
    thread_.Request(operation);
    ASSERT_TRUE(Eventually([&] { return thread_.Idle(); }));
  }
  // Waits for `count` test texts and takes them.
  Texts AwaitTexts(std::size_t count) {
    // The result of the wait is ignored. If fewer texts come, whatever did arrive is taken, and
    // the caller's comparison reports the difference.
    Eventually([&] { return display_.Test().size() >= count; });
    return display_.TakeTest();
  }

  // ui_ and display_ are declared before thread_. They are therefore constructed before thread_
  // receives references to them, and destroyed after it.
  TDirectUiCall ui_;
  Display display_;
  TEthernetThread thread_;
};

// ---- Against virtual gateways -------------------------------------------------------------

class VirtualGatewayTest : public ::testing::Test {
protected:
  void Start(std::uint16_t port, const char* model, bool broadcast = false) {
    // The simulator listens for UDP on `port` and for TCP on port + 1, so tests using neighbouring
    // ports must leave a gap of two.
    sim_.emplace(std::vector<std::string>{GKSL_SIM_PATH, "--address", "127.0.9.10", "--port",
                                          std::to_string(port), "--tcp-port",
                                          std::to_string(port + 1), "--model", model});
    // The worker is built only after the simulator prints its ready line. The first datagrams
    // would otherwise go to a socket that is not yet listening.
    ASSERT_TRUE(sim_->ReadUntil([](const std::string& l) { return l.starts_with("Готово"); }, 10s));
    // Only the model name "din" selects the DIN record kind; every other model gets the plain
    // record.
    worker_.emplace("127.0.9.10", std::string(model) == "din", LoopbackOptions(port, 300),
                    broadcast);
    ASSERT_TRUE(worker_->Opened());
    // The expected port log is one failed open of port 1030 followed by a successful one. A change
    // in how the worker opens its endpoint changes this list.
    EXPECT_EQ(worker_->display_.Port(),
              (Texts{"Не удалось открыть UDP порт 1030...", "UDP порт 1030 открыт..."}));
  }

  // Both members are optionals so Start can build them with arguments. sim_ is declared first, so
  // worker_ is destroyed before the simulator process.
  std::optional<TChildProcess> sim_;
  std::optional<Worker> worker_;
};

TEST_F(VirtualGatewayTest, LoopBlocksAllAnsweredAndThePatternWrapsAfter256) {
  Start(42080, "e");
  TEthernetThread& thread = worker_->thread_;
  // Each answered block moves the pattern start by one, modulo 256. After 256 blocks it is back at
  // 0, and the 257th leaves it at 1.
  for (int block = 0; block < 256; ++block) worker_->Run(TEthernetThread::OpLoopBlock);
  EXPECT_EQ(thread.PatternStart(), 0);
  worker_->Run(TEthernetThread::OpLoopBlock);
  EXPECT_EQ(thread.PatternStart(), 1);
  EXPECT_EQ(thread.BlocksSent(), 257u);
  EXPECT_EQ(thread.GoodBlocks(), 257u);
  EXPECT_EQ(thread.BlocksLost(), 0u);
  // Good blocks produce no test text at all.
  EXPECT_TRUE(worker_->display_.Test().empty());
}

TEST_F(VirtualGatewayTest, AGatewayAddressedThroughTheBroadcastAddressAnswers) {
  // The worker reaches the gateway through the broadcast address from the options instead of its
  // unicast address.
  Start(42106, "e", true);
  worker_->Run(TEthernetThread::OpLoopBlock);
  worker_->Run(TEthernetThread::OpStateQuery);
  EXPECT_EQ(worker_->thread_.GoodBlocks(), 1u);
  EXPECT_TRUE(worker_->display_.Gksl());
}

TEST_F(VirtualGatewayTest, StateFollowsRtsThroughTheLoopPlug) {
  Start(42082, "e");
  // At start both lines read passive and the receive size is positive.
  worker_->Run(TEthernetThread::OpStateQuery);
  auto state = worker_->display_.Gksl();
  ASSERT_TRUE(state);
  EXPECT_TRUE(state->rtsPassive);
  EXPECT_TRUE(state->ctsPassive);
  EXPECT_GT(state->receiveSize, 0);

  // RTS is not an operation for Run; its outcome appears only as a test text, so the test waits
  // for that text instead.
  worker_->thread_.RequestRts(0);
  EXPECT_EQ(worker_->AwaitTexts(1), Texts{"RTS=0"});
  worker_->Run(TEthernetThread::OpStateQuery);
  state = worker_->display_.Gksl();
  EXPECT_FALSE(state->rtsPassive);
  EXPECT_FALSE(state->ctsPassive) << "the loop plug ties CTS to RTS";

  // The Ethernet model has no relay: it does not answer.
  worker_->thread_.RequestRelay(1);
  EXPECT_EQ(worker_->AwaitTexts(1), Texts{"Не удалось управлять реле..."});
}

TEST_F(VirtualGatewayTest, DinStateAndRelay) {
  // The DIN model answers the relay command that the Ethernet model ignores.
  Start(42084, "din");
  worker_->thread_.RequestRelay(1);
  EXPECT_EQ(worker_->AwaitTexts(1), Texts{"RELE=1"});
  worker_->Run(TEthernetThread::OpStateQuery);
  const auto state = worker_->display_.Din();
  ASSERT_TRUE(state);
  EXPECT_TRUE(state->relayOn);
  // A DIN state goes only to ShowDinState, never to the Ethernet state.
  EXPECT_FALSE(worker_->display_.Gksl());
}

TEST_F(VirtualGatewayTest, SerialBytesComeBackThroughTheChannel) {
  Start(42086, "e");
  TEthernetThread& thread = worker_->thread_;
  // The bytes are queued in the outgoing buffer before the channel opens; opening leaves the data
  // counter at 0.
  for (std::uint8_t byte : {'1', '2', '\r'}) thread.Outgoing().PutByte(byte);
  worker_->Run(TEthernetThread::OpOpenChannel);
  EXPECT_EQ(thread.DataCounter(), 0);
  Bytes echoed;
  // Echoes may take several exchanges. The loop allows up to 20 and drains the incoming buffer
  // after each one, so the three bytes are collected in order.
  for (int exchange = 0; exchange < 20 && echoed.size() < 3; ++exchange) {
    worker_->Run(TEthernetThread::OpChannelExchange);
    std::uint8_t byte = 0;
    while (thread.Incoming().GetByte(byte)) echoed.push_back(byte);
  }
  EXPECT_EQ(echoed, (Bytes{'1', '2', '\r'}));
  EXPECT_TRUE(worker_->display_.Test().empty());
}

// ---- Failures of the endpoint --------------------------------------------------------------

TEST(EthernetThreadEndpoint, AFailedSendCountsTheBlockAsSentAndLost) {
  // Port 0 is no destination: the system refuses every datagram.
  Worker worker("127.0.9.20", false, LoopbackOptions(0, 300));
  // The port opens normally, since only sending to port 0 is refused, so only the send fails.
  ASSERT_TRUE(worker.Opened());
  worker.Run(TEthernetThread::OpLoopBlock);
  EXPECT_EQ(worker.thread_.BlocksSent(), 1u);
  EXPECT_EQ(worker.thread_.BlocksLost(), 1u);
  EXPECT_EQ(worker.thread_.PatternStart(), 0) << "the pattern stays for the next block";
  EXPECT_EQ(worker.AwaitTexts(1), Texts{"Не удалось послать пакет UDP..."});
  worker.Run(TEthernetThread::OpStateQuery);
  // The state query also fails to send. It adds the send failure text again, then "(no state)",
  // after the first text was already taken at 221.
  EXPECT_EQ(worker.AwaitTexts(2), (Texts{"Не удалось послать пакет UDP...", "(no state)"}));
}

TEST(EthernetThreadEndpoint, EndsWhileTheEndpointCannotBeOpened) {
  TZelvorOptions options = LoopbackOptions(42088, 300);
  options.localAddress = "192.0.2.1";  // not an address of this machine: the bind fails
  Worker worker("127.0.9.20", false, options);
  // The test waits for the first port text, then allows 50 ms for any retry before stopping the
  // thread. With a failing bind the log still holds just one failure.
  ASSERT_TRUE(Eventually([&] { return !worker.display_.Port().empty(); }));
  std::this_thread::sleep_for(50ms);
  worker.thread_.Terminate();
  worker.thread_.WaitFor();
  EXPECT_FALSE(worker.thread_.PortOpen());
  EXPECT_EQ(worker.display_.Port(), Texts{"Не удалось открыть UDP порт 1030..."});
}

// ---- Against a gateway of the test's own ----------------------------------------------------

Bytes Sealed(Bytes bytes) {
  // The two's complement of the byte sum is appended, so the whole datagram sums to 0 modulo 256.
  // For bytes 66, 5 and 21 (sum 92), 164 is appended, and 92 + 164 = 256. An empty input gets a 0
  // appended.
  std::uint8_t sum = 0;
  for (std::uint8_t b : bytes) sum = static_cast<std::uint8_t>(sum + b);
  bytes.push_back(static_cast<std::uint8_t>(-sum));
  return bytes;
}

// "B" answer: 25 bytes summing to 0.
Bytes OpenAnswer(std::uint8_t sequence, std::uint8_t mark = 21) {
  // Twenty-four bytes plus the checksum give 25. The sequence echoes byte 7 of the worker's frame.
  // The mark defaults to 21; with 20 the worker reports an answer error.
  Bytes answer(24, 0);
  answer[0] = 'B';
  answer[1] = sequence;
  answer[2] = mark;
  return Sealed(answer);
}

// "P" answer delivering `data`: L = length − 4, the whole datagram summing to 0.
Bytes ExchangeAnswer(std::uint8_t sequence, std::uint16_t counter, const Bytes& data) {
  // The header is 11 bytes, with the counter little-endian in bytes 3–4 and the data count in byte
  // 10. For one data byte, L = 11 + 1 + 1 − 4 = 9 and the datagram is 13 bytes long.
  Bytes answer(11, 0);
  answer[0] = 'P';
  answer[1] = sequence;
  answer[2] = static_cast<std::uint8_t>(11 + data.size() + 1 - 4);
  answer[3] = static_cast<std::uint8_t>(counter);
  answer[4] = static_cast<std::uint8_t>(counter >> 8);
  answer[10] = static_cast<std::uint8_t>(data.size());
  answer.insert(answer.end(), data.begin(), data.end());
  return Sealed(answer);
}

class OwnGatewayTest : public ::testing::Test {
protected:
  OwnGatewayTest()
      : gateway_("127.0.9.30", kPort), worker_("127.0.9.30", false, LoopbackOptions(kPort, 50)) {}

  void SetUp() override {
    // A port of 0 means the peer could not bind, and nothing after it could be received.
    ASSERT_NE(gateway_.Port(), 0);
    ASSERT_TRUE(worker_.Opened());
  }

  // Requests the operation; the gateway takes the frame and answers with the datagrams given.
  Bytes Exchange(int operation, const std::vector<Bytes>& answers) {
    worker_.thread_.Request(operation);
    return Answer(answers);
  }
  Bytes Answer(const std::vector<Bytes>& answers) {
    // Each answer is sent back to the address the frame came from. Without a frame the expectation
    // fails and an empty vector is returned.
    sockaddr_in from{};
    const auto frame = gateway_.Receive(5000, &from);
    EXPECT_TRUE(frame);
    for (const Bytes& answer : answers) gateway_.SendTo(answer, from);
    EXPECT_TRUE(Eventually([&] { return worker_.thread_.Idle(); }));
    return frame.value_or(Bytes{});
  }
  std::uint8_t OpenChannel() {
    worker_.thread_.Request(TEthernetThread::OpOpenChannel);
    sockaddr_in from{};
    const auto frame = gateway_.Receive(5000, &from);
    // The worker's sequence is byte 7 of its frame, echoed back in the B answer so the worker
    // accepts it. If no frame came, 0 is used.
    const std::uint8_t sequence = frame ? (*frame)[7] : 0;
    gateway_.SendTo(OpenAnswer(sequence), from);
    EXPECT_TRUE(Eventually([&] { return worker_.thread_.Idle(); }));
    return sequence;
  }

  static constexpr std::uint16_t kPort = 42090;
  UdpPeer gateway_;
  Worker worker_;
};

TEST_F(OwnGatewayTest, AClearErrorsRequestTurnsOneQueryIntoC) {
  // A 20-byte answer is accepted as a state. The 21-byte case in the hostile test shows that the
  // length is checked.
  const Bytes state(20, 0);
  worker_.thread_.RequestClearErrors();
  // The clear request changes only the next query's letter; the one after is an ordinary 'S' query
  // again.
  EXPECT_EQ(Exchange(TEthernetThread::OpStateQuery, {state})[0], 'C');
  EXPECT_EQ(Exchange(TEthernetThread::OpStateQuery, {state})[0], 'S');
  EXPECT_TRUE(worker_.display_.Gksl());
  EXPECT_TRUE(worker_.display_.Test().empty());
}

TEST_F(OwnGatewayTest, AWrongCounterIsReportedAndTheCounterAndByteRepeat) {
  OpenChannel();
  worker_.thread_.Outgoing().PutByte('x');
  worker_.thread_.Request(TEthernetThread::OpChannelExchange);
  sockaddr_in from{};
  // A missing frame becomes 12 zero bytes, so the size assertion fails instead of indexing an
  // empty vector.
  const Bytes first = gateway_.Receive(5000, &from).value_or(Bytes(12, 0));
  // An exchange frame is 12 bytes plus the carried data, with the single queued byte at index 11.
  ASSERT_EQ(first.size(), 13u);
  EXPECT_EQ(first[11], 'x');
  // The counter 7 differs from the worker's 0. The answer is rejected, nothing is delivered, and
  // the counter stays put.
  gateway_.SendTo(ExchangeAnswer(first[7], 7, {'a'}), from);
  EXPECT_EQ(worker_.AwaitTexts(1), Texts{"Ошибка UDP ... Получено байтов: 13"});
  ASSERT_TRUE(Eventually([&] { return worker_.thread_.Idle(); }));
  EXPECT_EQ(worker_.thread_.Incoming().Count(), 0);
  EXPECT_EQ(worker_.thread_.DataCounter(), 0);

  worker_.thread_.Request(TEthernetThread::OpChannelExchange);
  const Bytes again = gateway_.Receive(5000, &from).value_or(Bytes(12, 0));
  ASSERT_EQ(again.size(), 13u);
  // Bytes 8–9 carry the worker's data counter, little-endian.
  EXPECT_EQ(again[8] | again[9] << 8, 0) << "the same data counter";
  EXPECT_EQ(again[11], 'x') << "the unconfirmed byte goes again";
  gateway_.SendTo(ExchangeAnswer(again[7], 0, {'a', 'b'}), from);
  // The right counter delivers both bytes and advances the counter to 1, which confirms the 'x'.
  ASSERT_TRUE(Eventually([&] { return worker_.thread_.Incoming().Count() == 2; }));
  ASSERT_TRUE(Eventually([&] { return worker_.thread_.Idle(); }));
  EXPECT_EQ(worker_.thread_.DataCounter(), 1);

  // No answer is sent; only the outgoing frame is inspected.
  const Bytes next = Exchange(TEthernetThread::OpChannelExchange, {});
  EXPECT_EQ(next.size(), 12u) << "nothing more to carry";
  EXPECT_EQ(next[8], 1);
}

TEST_F(OwnGatewayTest, ADeliveryThatDoesNotFitWaitsForTheSameCounterAgain) {
  OpenChannel();
  TSafeBuffer& incoming = worker_.thread_.Incoming();
  // The 250 bytes held plus the 10 delivered do not fit, which is the case under test.
  for (int i = 0; i < 250; ++i) incoming.PutByte('.');
  const Bytes delivery(10, 'd');
  Bytes frame = Exchange(TEthernetThread::OpChannelExchange, {});
  // The unanswered exchange leaves a text; it is discarded so the later check sees only what the
  // rejected delivery produces.
  worker_.display_.TakeTest();
  worker_.thread_.Request(TEthernetThread::OpChannelExchange);
  sockaddr_in from{};
  frame = gateway_.Receive(5000, &from).value_or(Bytes(12, 0));
  gateway_.SendTo(ExchangeAnswer(frame[7], 0, delivery), from);
  ASSERT_TRUE(Eventually([&] { return worker_.thread_.Idle(); }));
  // The delivery is refused whole and silently, and the counter is not advanced, so the gateway
  // must send it again.
  EXPECT_EQ(incoming.Count(), 250) << "nothing of the delivery is taken, nothing held is lost";
  EXPECT_EQ(worker_.thread_.DataCounter(), 0);
  EXPECT_TRUE(worker_.display_.Test().empty());

  incoming.Clear();
  worker_.thread_.Request(TEthernetThread::OpChannelExchange);
  frame = gateway_.Receive(5000, &from).value_or(Bytes(12, 0));
  // The worker asks again with the same counter 0, and now all 10 bytes fit.
  EXPECT_EQ(frame[8] | frame[9] << 8, 0);
  gateway_.SendTo(ExchangeAnswer(frame[7], 0, delivery), from);
  ASSERT_TRUE(Eventually([&] { return incoming.Count() == 10; }));
  ASSERT_TRUE(Eventually([&] { return worker_.thread_.Idle(); }));
  EXPECT_EQ(worker_.thread_.DataCounter(), 1);
}

TEST_F(OwnGatewayTest, BResetsTheCounterOnlyOnAGoodAnswer) {
  OpenChannel();
  const Bytes frame = Exchange(TEthernetThread::OpChannelExchange, {});
  worker_.display_.TakeTest();
  (void)frame;
  worker_.thread_.Request(TEthernetThread::OpChannelExchange);
  sockaddr_in from{};
  const Bytes p = gateway_.Receive(5000, &from).value_or(Bytes(12, 0));
  gateway_.SendTo(ExchangeAnswer(p[7], 0, {}), from);
  // An answered exchange with no data still advances the counter to 1.
  ASSERT_TRUE(Eventually([&] { return worker_.thread_.DataCounter() == 1; }));
  ASSERT_TRUE(Eventually([&] { return worker_.thread_.Idle(); }));

  worker_.thread_.Request(TEthernetThread::OpOpenChannel);
  const Bytes b = gateway_.Receive(5000, &from).value_or(Bytes(18, 0));
  // Mark 20 instead of 21 makes the open answer wrong, and the counter must survive it.
  gateway_.SendTo(OpenAnswer(b[7], 20), from);
  EXPECT_EQ(worker_.AwaitTexts(1), Texts{"Ошибка в UDP овете..."});
  ASSERT_TRUE(Eventually([&] { return worker_.thread_.Idle(); }));
  EXPECT_EQ(worker_.thread_.DataCounter(), 1);

  // Only an accepted B answer resets the counter to 0.
  OpenChannel();
  EXPECT_EQ(worker_.thread_.DataCounter(), 0);
}

// Every command answered wrongly: the failure text, counters untouched where they must be, and
// the worker idle again (never a hang, never a read outside a datagram).
TEST_F(OwnGatewayTest, HostileAnswersGiveTheFailureTexts) {
  // The cases run in order on one worker, and each takes its texts, so none carries into the next.
  // A 256-byte datagram of 'P' serves as the flood. Loop answers are 67 bytes long, as the 66-byte
  // case shows. The wrong-pattern case has the right length, produces no text, but is still
  // counted lost.
  const Bytes flood(256, 'P');
  struct Case {
    const char* what;
    int operation;
    std::vector<Bytes> answers;  // built with sequence 0 and counter 0 where it matters
    Texts texts;
  };
  const std::vector<Case> cases = {
      {"loop answer one byte short",
       TEthernetThread::OpLoopBlock,
       {Bytes(66, 0)},
       {"Нет UDP ответа..."}},
      {"loop answer of the wrong pattern", TEthernetThread::OpLoopBlock, {Bytes(67, 0xAA)}, {}},
      {"loop flooded",
       TEthernetThread::OpLoopBlock,
       {flood, flood, flood, flood},
       {"Нет UDP ответа..."}},
      {"state of the wrong length",
       TEthernetThread::OpStateQuery,
       {Bytes(21, 0)},
       {"Нет UDP ответа...", "(no state)"}},
      {"state flooded",
       TEthernetThread::OpStateQuery,
       {flood, flood},
       {"Нет UDP ответа...", "(no state)"}},
      {"open answer of the wrong length",
       TEthernetThread::OpOpenChannel,
       {Bytes(24, 0)},
       {"Нет UDP ответа..."}},
      {"open answer of the wrong letter",
       TEthernetThread::OpOpenChannel,
       {Sealed(Bytes(24, 'b'))},
       {"Ошибка в UDP овете..."}},
      {"open answer flooded", TEthernetThread::OpOpenChannel, {flood}, {"Нет UDP ответа..."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // BlocksLost accumulates across the cases, so each loop case is checked as one more than the
    // value before it. GoodBlocks stays 0 throughout because no case answers correctly.
    const std::uint32_t lost = worker_.thread_.BlocksLost();
    Exchange(c.operation, c.answers);
    EXPECT_EQ(worker_.display_.TakeTest(), c.texts);
    if (c.operation == TEthernetThread::OpLoopBlock) {
      EXPECT_EQ(worker_.thread_.BlocksLost(), lost + 1);
      EXPECT_EQ(worker_.thread_.GoodBlocks(), 0u);
    }
  }
}

TEST_F(OwnGatewayTest, HostileAcknowledgementsAndExchanges) {
  struct AckCase {
    const char* what;
    bool rts;
    Bytes answer;
    const char* text;
  };
  const std::vector<AckCase> acks = {
      {"RTS answered for the relay", true, {'N', 'O', 'K'}, "Не удалось установить RTS..."},
      {"RTS answer too long", true, {'T', 'O', 'K', 'K'}, "Не удалось установить RTS..."},
      {"RTS answer flooded", true, Bytes(256, 'T'), "Не удалось установить RTS..."},
      {"RTS answered", true, {'T', 'O', 'K'}, "RTS=1"},
      {"relay answer not OK", false, {'N', 'O', 'X'}, "Не удалось управлять реле..."},
      {"relay answered", false, {'N', 'O', 'K'}, "RELE=0"},
  };
  for (const AckCase& c : acks) {
    SCOPED_TRACE(c.what);
    if (c.rts)
      worker_.thread_.RequestRts(1);
    else
      worker_.thread_.RequestRelay(0);
    // Answer is used because RTS and relay are requested without an operation number.
    Answer({c.answer});
    EXPECT_EQ(worker_.AwaitTexts(1), Texts{c.text});
  }

  OpenChannel();
  // Answers to the next exchange, whose sequence byte the case fills in.
  struct PCase {
    const char* what;
    std::function<Bytes(std::uint8_t)> answer;
    std::string text;
  };
  const std::vector<PCase> exchanges = {
      {"wrong letter",
       [](std::uint8_t s) {
         auto a = ExchangeAnswer(s, 0, {1});
         a[0] = 'Q';
         return a;
       },
       "Ошибка UDP ... Получено байтов: 13"},
      {"wrong sequence",
       [](std::uint8_t s) { return ExchangeAnswer(static_cast<std::uint8_t>(s + 1), 0, {1}); },
       "Ошибка UDP ... Получено байтов: 13"},
      {"length byte past the datagram",
       [](std::uint8_t s) {
         auto a = ExchangeAnswer(s, 0, {1});
         a[2] = 200;
         return a;
       },
       "Ошибка UDP ... Получено байтов: 13"},
      {"count past the datagram",
       [](std::uint8_t s) {
         auto a = ExchangeAnswer(s, 0, {1});
         // Raising the count by 2 and lowering the checksum by 2 keeps the sum at zero, so only
         // the count points past the datagram.
         a[10] = 3;
         a.back() = static_cast<std::uint8_t>(a.back() - 2);
         return a;
       },
       "Ошибка UDP ... Получено байтов: 13"},
      {"too short for a count",
       [](std::uint8_t s) {
         // The 10-byte datagram has L = 6 = 10 − 4, which is consistent, but it ends before byte
         // 10, where the count would be.
         return Sealed({'P', s, 6, 0, 0, 0, 0, 0, 0});
       },
       "Ошибка UDP ... Получено байтов: 10"},
      {"a flood of the right letter", [](std::uint8_t) { return Bytes(256, 'P'); },
       "Ошибка UDP ... Получено байтов: 256"},
      {"larger than any answer",
       [](std::uint8_t s) {
         // Unlike the 256-byte flood, a 257-byte datagram is not taken as an answer at all.
         Bytes a(257, 0);
         a[0] = 'P';
         a[1] = s;
         return a;
       },
       "Нет UDP ответа..."},
  };
  for (const PCase& c : exchanges) {
    SCOPED_TRACE(c.what);
    worker_.thread_.Request(TEthernetThread::OpChannelExchange);
    sockaddr_in from{};
    const Bytes frame = gateway_.Receive(5000, &from).value_or(Bytes(12, 0));
    gateway_.SendTo(c.answer(frame[7]), from);
    EXPECT_EQ(worker_.AwaitTexts(1), Texts{c.text});
    ASSERT_TRUE(Eventually([&] { return worker_.thread_.Idle(); }));
    // After every rejected exchange the counter stays 0 and nothing reaches the incoming buffer.
    EXPECT_EQ(worker_.thread_.DataCounter(), 0);
    EXPECT_EQ(worker_.thread_.Incoming().Count(), 0);
  }
}

}  // namespace
