// The test window's logic driven tick by tick against scripted workers: the Ethernet loop's figures,
// the serial loop over TCP and over the serial channel, RTS and CTS, the state display.
#include <gtest/gtest.h>

#include "gateway/tests/GksleTstLogic.h"
#include "support/Ipadr.h"
#include "test/gateway/ScriptedLinks.h"

namespace {

// A flags value for Gksl; the case built with it gets the RS-485 loop variant.
constexpr std::uint8_t kRs485 = 0x01;

TGatewayRecord Gksl(std::uint8_t flags = 0, std::uint8_t versionL = 4) {
  ZEL_FIND_INFO_GKSL record;
  record.bytes[0] = ZEL_FIND_INFO_GKSL::kKind;
  record.SetIp(StrToIp("127.0.0.7"));
  record.SetFlags(flags);
  record.SetVersion(2, versionL);
  return record;
}

TGatewayRecord Din() {
  ZEL_FIND_INFO_GKSL_DIN record;
  record.bytes[0] = ZEL_FIND_INFO_GKSL_DIN::kKind;
  record.SetIp(StrToIp("127.0.0.8"));
  record.SetVersion(1, 0);
  return record;
}

TGkslState LineState(bool rtsPassive, bool ctsPassive) {
  TGkslState state;
  state.rtsPassive = rtsPassive;
  state.ctsPassive = ctsPassive;
  return state;
}

// A logic on the loop page, as the window is when the page has just been shown.
TGksleTstLogic OnLoopPage(const TGatewayRecord& record) {
  // LoopPageShown puts the logic in the state the window is in when it opens that page, such as
  // the expected character back at '1'.
  TGksleTstLogic logic(record, "127.0.0.1");
  logic.LoopPageShown();
  return logic;
}

}  // namespace

TEST(TestWindowLogic, ConstructionByModelAndSerialKind) {
  struct Case {
    TGatewayRecord record;
    TLoopVariant variant;
    const char* caption;
    bool viaShown;
    TTestPage first;
  };
  // RS-485 hides the choice between TCP and the channel. The DIN model starts on its own state
  // page, and every variant starts expecting '1'.
  const Case cases[] = {
      {Gksl(0, 4), TLoopVariant::Rs232, "Тест-петля RS-232", true, TTestPage::State},
      {Gksl(kRs485, 3), TLoopVariant::Rs485, "Тест-петля RS-485", false, TTestPage::State},
      {Din(), TLoopVariant::DinRs232, "Тест-петля RS-232", true, TTestPage::DinState},
  };
  for (const Case& c : cases) {
    const TGksleTstLogic logic(c.record, "127.0.0.1");
    EXPECT_EQ(logic.Variant(), c.variant);
    EXPECT_EQ(logic.LoopPageCaption(), c.caption);
    EXPECT_EQ(logic.ViaShown(), c.viaShown);
    EXPECT_EQ(logic.FirstPage(), c.first);
    EXPECT_EQ(logic.Expected(), '1');
  }
  const TGksleTstLogic logic(Gksl(), "127.0.0.1");
  // Panel 0 shows the gateway's address, and the state fields start as placeholders before any
  // state arrives.
  EXPECT_EQ(logic.View().panels[0], "127.0.0.7");
  EXPECT_EQ(logic.View().state.values[6], "---");
  EXPECT_EQ(logic.View().state.leds[TGkslStateView::kJumper], (TTestLabel{"Перемычка", kYellow}));
  EXPECT_EQ(logic.View().dinState.rs485[5], "--");
}

TEST(TestWindowLogic, StatePagesAskForStateAndDropTcp) {
  for (TTestPage page : {TTestPage::State, TTestPage::DinState}) {
    TGksleTstLogic logic(Gksl(), "");
    TScriptedLinks links;
    links.Link();
    // A state page asks the worker for state once and drops the TCP link.
    logic.Tick(page, links);
    EXPECT_EQ(links.requests, std::vector<int>{kRequestState});
    EXPECT_EQ(links.disconnects, 1);
    links.idle = false;
    logic.Tick(page, links);
    EXPECT_EQ(links.requests.size(), 1u) << "no request while the worker is busy";
  }
}

TEST(TestWindowLogic, EthernetLoopFiguresAndColours) {
  struct Case {
    TLoopCounters counters;
    TEthernetLoopView view;
    const char* panel3;
  };
  // The second figure is coloured red when not zero and the third lime when not zero, with silver
  // for zero. The percent is the third over the first, truncated: 2 × 100 / 3 gives 66.
  const Case cases[] = {
      {{0, 0, 0}, {}, ""},
      {{3, 3, 0}, {"3", {"3", kRed}, {"0", kTestSilver}, "0 %"}, "Качество связи: 0 %"},
      {{3, 0, 3}, {"3", {"0", kTestSilver}, {"3", kLime}, "100 %"}, "Качество связи: 100 %"},
      {{3, 1, 2}, {"3", {"1", kRed}, {"2", kLime}, "66 %"}, "Качество связи: 66 %"},
      // good × 100 would wrap in 32 bits
      {{50000000, 0, 50000000},
       {"50000000", {"0", kTestSilver}, {"50000000", kLime}, "100 %"},
       "Качество связи: 100 %"},
  };
  for (const Case& c : cases) {
    TGksleTstLogic logic(Gksl(), "");
    TScriptedLinks links;
    links.counters = c.counters;
    logic.Tick(TTestPage::EthernetLoop, links);
    EXPECT_EQ(logic.View().ethernetLoop, c.view) << c.counters.sent;
    EXPECT_EQ(logic.View().panels[3], c.panel3);
    EXPECT_EQ(links.requests, std::vector<int>{kRequestLoopBlock});
  }
}

TEST(TestWindowLogic, EthernetLoopWaitsForTheWorkerAndDropsTcp) {
  TGksleTstLogic logic(Gksl(), "");
  TScriptedLinks links;
  links.Link();
  links.idle = false;
  links.counters = {5, 5, 0};
  // A busy worker gets no loop request and its counters are not read, but TCP is still dropped.
  logic.Tick(TTestPage::EthernetLoop, links);
  EXPECT_TRUE(links.requests.empty());
  EXPECT_EQ(links.disconnects, 1);
  EXPECT_EQ(logic.View().ethernetLoop, TEthernetLoopView{}) << "counters are read only while idle";
}

// One tick of the TCP loop: the bytes the gateway echoed before it, what the loop page shows after.
struct TcpTick {
  // The bytes are put in the inbound buffer before the tick, so the logic reads them as the answer
  // to the previous send.
  std::vector<std::uint8_t> echo;
  const char* result;
  TRgb colour;
  std::uint8_t sent;  // the character sent on this tick
  const char* panel3;
  const char* percent;
};

TEST(TestWindowLogic, TcpLoopMismatchThenOkAndWrapAfterNine) {
  TGksleTstLogic logic = OnLoopPage(Gksl(kRs485));
  TScriptedLinks links;
  links.Link();
  // A missing echo and a wrong echo both count as errors and resend '1'. The third tick's right
  // echo moves on to '2' and gives 1 good of 3 sent, which is 33 %.
  const TcpTick ticks[] = {
      {{},
       "Ошибка ...Нет ответа по RS-485 ...",
       kRed,
       '1',
       "Послано в RS-485 байтов: 1 Ошибок: 1",
       "0 %"},
      {{'7'},
       "Ошибка ... Несовпадение байта ...",
       kRed,
       '1',
       "Послано в RS-485 байтов: 2 Ошибок: 2",
       "0 %"},
      // A stray byte before the right one; what follows the right one is dropped.
      {{'x', '1', '5'}, "OK", kLime, '2', "Послано в RS-485 байтов: 3 Ошибок: 2", "33 %"},
  };
  for (const TcpTick& tick : ticks) {
    links.tcpIn.assign(tick.echo.begin(), tick.echo.end());
    links.tcpOut.clear();
    logic.Tick(TTestPage::SerialLoop, links);
    EXPECT_EQ(logic.View().serialLoop.result, (TTestLabel{tick.result, tick.colour}));
    EXPECT_EQ(links.tcpOut, std::vector<std::uint8_t>{tick.sent});
    EXPECT_EQ(logic.View().panels[3], tick.panel3);
    EXPECT_EQ(logic.View().serialLoop.percent, tick.percent);
    // Each tick empties the inbound buffer, so bytes after the right one do not carry into the
    // next tick.
    EXPECT_TRUE(links.tcpIn.empty());
  }
  EXPECT_TRUE(links.requests.empty()) << "RS-485 does not follow CTS";

  // Ten right echoes in a row move the expected character through 3 to 9, then to 0, 1 and 2, so
  // it wraps after 9 to 0.
  std::string expected;
  for (int i = 0; i < 10; ++i) {
    links.tcpIn = {static_cast<std::uint8_t>(logic.Expected())};
    logic.Tick(TTestPage::SerialLoop, links);
    expected += static_cast<char>(logic.Expected());
  }
  EXPECT_EQ(expected, "3456789012");
}

TEST(TestWindowLogic, TcpLoopConnectsAndWaits) {
  TGksleTstLogic logic = OnLoopPage(Gksl(kRs485));
  TScriptedLinks links;
  // Without Link the tick reports no connection and asks to connect. While connecting it neither
  // connects again nor sends, so the counters stay at zero.
  logic.Tick(TTestPage::SerialLoop, links);
  EXPECT_EQ(logic.View().serialLoop.result,
            (TTestLabel{"Ошибка ... Нет TCP подключения ...", kRed}));
  EXPECT_EQ(links.connects, 1);
  links.tcpState = kTcpConnecting;
  logic.Tick(TTestPage::SerialLoop, links);
  EXPECT_EQ(logic.View().serialLoop.result, (TTestLabel{"Выполняется TCP подключение...", kRed}));
  EXPECT_EQ(links.connects, 1);
  EXPECT_TRUE(links.tcpOut.empty());
  EXPECT_EQ(logic.BytesSent(), 0u);
  EXPECT_EQ(logic.View().panels[3], "Послано в RS-485 байтов: 0 Ошибок: 0");
  EXPECT_EQ(logic.View().serialLoop.percent, "");
}

TEST(TestWindowLogic, Rs232FollowsRtsAndCts) {
  struct Case {
    bool rtsPassive, ctsPassive;
    const char* result;
    bool rtsConfirmed;
  };
  // The result is a plain OK when RTS and CTS are both active or both passive; otherwise
  // "RTS/CTS?" is added. RTS counts as confirmed only when CTS is active.
  const Case cases[] = {
      {false, false, "OK", true},
      {true, false, "OK      RTS/CTS?", true},
      {false, true, "OK      RTS/CTS?", false},
      {true, true, "OK", false},
  };
  for (const Case& c : cases) {
    TGksleTstLogic logic = OnLoopPage(Gksl());
    EXPECT_TRUE(logic.View().serialLoop.pictures);
    EXPECT_TRUE(logic.View().serialLoop.rtsBridge);
    logic.ShowState(LineState(c.rtsPassive, c.ctsPassive));
    TScriptedLinks links;
    links.Link();
    links.tcpIn = {'1'};
    logic.Tick(TTestPage::SerialLoop, links);
    EXPECT_EQ(logic.View().serialLoop.result.text, c.result);
    EXPECT_TRUE(logic.View().serialLoop.txdConfirmed);
    EXPECT_EQ(logic.View().serialLoop.rtsConfirmed, c.rtsConfirmed);
    // A passive RTS is made active on every tick until the gateway reports it so.
    EXPECT_EQ(links.rtsValues, c.rtsPassive ? std::vector<int>{0} : std::vector<int>{});
    // Unlike RS-485, the RS-232 loop over TCP asks for state on each tick so that it can follow
    // CTS.
    EXPECT_EQ(links.requests, std::vector<int>{kRequestState}) << "the TCP loop follows CTS";
  }
}

TEST(TestWindowLogic, LoopErrorShowsTheUnconfirmedBridge) {
  TGksleTstLogic logic = OnLoopPage(Gksl());
  TScriptedLinks links;
  links.Link();
  links.tcpIn = {'1'};
  logic.Tick(TTestPage::SerialLoop, links);
  EXPECT_TRUE(logic.View().serialLoop.txdConfirmed);
  // The second tick finds no echo for the byte sent on the first, so it reports an error and the
  // transmit bridge loses its confirmation.
  logic.Tick(TTestPage::SerialLoop, links);
  EXPECT_EQ(logic.View().serialLoop.result,
            (TTestLabel{"Ошибка ... Нет ответа по RS-232 ...", kRed}));
  EXPECT_FALSE(logic.View().serialLoop.txdConfirmed);
}

TEST(TestWindowLogic, DinLoopIsRs232WithoutRtsAndCts) {
  // The DIN loop sends RS-232 bytes but never touches RTS, shows no RTS bridge and asks for no
  // state.
  TGksleTstLogic logic = OnLoopPage(Din());
  EXPECT_TRUE(logic.View().serialLoop.pictures);
  EXPECT_FALSE(logic.View().serialLoop.rtsBridge);
  TScriptedLinks links;
  links.Link();
  links.tcpIn = {'1'};
  logic.Tick(TTestPage::SerialLoop, links);
  EXPECT_EQ(logic.View().serialLoop.result, (TTestLabel{"OK", kLime}));
  EXPECT_TRUE(logic.View().serialLoop.txdConfirmed);
  EXPECT_TRUE(links.rtsValues.empty());
  EXPECT_TRUE(links.requests.empty());
  EXPECT_EQ(logic.View().panels[3], "Послано в RS-232 байтов: 1 Ошибок: 0");
}

TEST(TestWindowLogic, UdpLoopOpensTheChannelThenAlternates) {
  TGksleTstLogic logic = OnLoopPage(Gksl());
  TScriptedLinks links;
  links.Link();
  // Choosing the channel route drops the TCP link at once.
  logic.ChooseLoopVia(TSerialVia::Udp, links);
  EXPECT_EQ(links.disconnects, 1);

  struct Tick {
    std::vector<std::uint8_t> incoming;
    std::vector<int> requests;
    std::vector<std::uint8_t> out;
    const char* result;
  };
  // After the channel is opened, ticks alternate between a state request and an exchange. The
  // first exchange sends '1' with nothing yet received and reports no answer. The next exchange
  // finds the right '1' after a stray '9', reports OK and sends '2'.
  const Tick ticks[] = {
      {{}, {kRequestOpenChannel}, {}, "-----"},
      {{}, {kRequestState}, {}, "-----"},
      {{}, {kRequestExchange}, {'1'}, "Ошибка ...Нет ответа по RS-232 ..."},
      {{}, {kRequestState}, {}, "Ошибка ...Нет ответа по RS-232 ..."},
      {{'9', '1', '1'}, {kRequestExchange}, {'2'}, "OK"},
      {{}, {kRequestState}, {}, "OK"},
  };
  for (const Tick& tick : ticks) {
    // Each tick's requests and bytes are compared alone, so what earlier ticks asked is forgotten
    // first.
    links.ForgetAsked();
    links.channelIn.assign(tick.incoming.begin(), tick.incoming.end());
    logic.Tick(TTestPage::SerialLoop, links);
    EXPECT_EQ(links.requests, tick.requests);
    EXPECT_EQ(links.channelOut, tick.out);
    EXPECT_EQ(logic.View().serialLoop.result.text, tick.result);
  }
  EXPECT_EQ(links.channelClears, 1) << "a good echo clears both buffers";
  // Two bytes were sent, and the first exchange, with nothing received, counted as the one error.
  EXPECT_EQ(logic.View().panels[3], "Послано в RS-232 байтов: 2 Ошибок: 1");

  // A busy worker stops the tick before anything else.
  links.ForgetAsked();
  links.idle = false;
  logic.Tick(TTestPage::SerialLoop, links);
  EXPECT_TRUE(links.requests.empty());
  // Showing the loop page again reopens the channel.
  links.idle = true;
  logic.LoopPageShown();
  logic.Tick(TTestPage::SerialLoop, links);
  EXPECT_EQ(links.requests, std::vector<int>{kRequestOpenChannel});
  EXPECT_EQ(logic.Expected(), '1');
}

TEST(TestWindowLogic, LoopPageShownAndCounterReset) {
  TGksleTstLogic logic = OnLoopPage(Gksl());
  TScriptedLinks links;
  links.Link();
  links.tcpIn = {'1'};
  logic.Tick(TTestPage::SerialLoop, links);
  EXPECT_EQ(logic.GoodAnswers(), 1u);
  // Resetting the counters clears the figures but keeps the expected character at '2'. Only
  // showing the page again returns it to '1' and clears the confirmation and percent.
  logic.ResetLoopCounters();
  EXPECT_EQ(logic.BytesSent(), 0u);
  EXPECT_EQ(logic.GoodAnswers(), 0u);
  EXPECT_EQ(logic.Expected(), '2');
  logic.LoopPageShown();
  EXPECT_EQ(logic.Expected(), '1');
  EXPECT_FALSE(logic.View().serialLoop.txdConfirmed);
  EXPECT_EQ(logic.View().serialLoop.percent, "");
}

TEST(TestWindowLogic, StateDisplayOfTheEthernetModel) {
  TGksleTstLogic logic(Gksl(), "");
  TGkslState state;
  state.receiveWaiting = 1;
  state.transmitWaiting = 2;
  state.receiveSize = 65535;
  state.transmitSize = 512;
  state.parityErrors = 5;
  state.softwareOverflows = 6;
  state.hardwareOverflows = 7;
  state.lidClosed = true;
  state.rtsPassive = true;
  logic.ShowState(state);
  const TGkslStateView& view = logic.View().state;
  // The seven values appear in field order, 65535 included in full.
  EXPECT_EQ(view.values, (std::array<std::string, 7>{"1", "2", "65535", "512", "5", "6", "7"}));
  EXPECT_EQ(view.leds[TGkslStateView::kRts], (TTestLabel{"Сигнал RTS - пассивный", kTestGrey}));
  EXPECT_EQ(view.leds[TGkslStateView::kCts], (TTestLabel{"Сигнал CTS - активный", kLime}));
  EXPECT_EQ(view.leds[TGkslStateView::kOpen], (TTestLabel{"Крышка закрыта", kLime}));
  EXPECT_EQ(view.leds[TGkslStateView::kJumper], (TTestLabel{"Перемычка установлена", kRed}));
  // The number at the end counts state displays; after ShowNoState it reads 3, the third display.
  EXPECT_EQ(logic.View().panels[3], "Состояние получено...1");
  EXPECT_TRUE(logic.RtsPassive());

  state = {};
  state.ctsPassive = true;
  state.jumperAbsent = true;
  logic.ShowState(state);
  EXPECT_EQ(logic.View().state.leds[TGkslStateView::kRts],
            (TTestLabel{"Сигнал RTS - активный", kLime}));
  EXPECT_EQ(logic.View().state.leds[TGkslStateView::kCts],
            (TTestLabel{"Сигнал CTS - пассивный", kTestGrey}));
  EXPECT_EQ(logic.View().state.leds[TGkslStateView::kOpen], (TTestLabel{"Крышка снята", kRed}));
  EXPECT_EQ(logic.View().state.leds[TGkslStateView::kJumper],
            (TTestLabel{"Перемычка отсутствует", kLime}));

  // No answer: "?" everywhere, yellow indicators, the line states kept, the counter goes on.
  logic.ShowNoState();
  const TTestLabel unknown{"?", kYellow};
  EXPECT_EQ(logic.View().state.values[0], "?");
  EXPECT_EQ(logic.View().state.leds,
            (std::array<TTestLabel, 4>{unknown, unknown, unknown, unknown}));
  EXPECT_EQ(logic.View().dinState.ethernet, "?");
  EXPECT_EQ(logic.View().panels[3], "Состояние не получено...3");
  // ShowNoState blanks the view but keeps the line states from the last state, so CTS stays
  // passive.
  EXPECT_TRUE(logic.CtsPassive());
}

TEST(TestWindowLogic, StateDisplayOfTheDinModel) {
  const char* links[] = {
      "No", "Autoneg", "10 Half Duplex", "10 Full Duplex", "100 Half Duplex", "100 Full Duplex",
      "?"};
  // Link codes 0 to 5 each have a name, and 200 stands for any other code, which is shown as "?".
  // The relay state alternates with the code's parity.
  for (std::uint8_t link = 0; link <= 6; ++link) {
    TGksleTstLogic logic(Din(), "");
    TGkslDinState state;
    // 4,000,000,000 exceeds a signed 32-bit int, so it must be shown as an unsigned value.
    state.rs232 = {1, 2, 3, 4, 4000000000u, 6};
    state.rs485 = {7, 8, 9, 10, 11, 12};
    state.relayOn = link % 2 == 0;
    state.ethernetLink = link == 6 ? 200 : link;
    logic.ShowDinState(state);
    const TDinStateView& view = logic.View().dinState;
    EXPECT_EQ(view.rs232, (std::array<std::string, 6>{"1", "2", "3", "4", "4000000000", "6"}));
    EXPECT_EQ(view.rs485, (std::array<std::string, 6>{"7", "8", "9", "10", "11", "12"}));
    EXPECT_EQ(view.relay, state.relayOn ? "Включено" : "ВЫКЛЮЧЕНО");
    EXPECT_EQ(view.ethernet, links[link]);
    EXPECT_EQ(logic.View().panels[3], "Состояние получено...1");
  }
}

TEST(TestWindowLogic, ButtonsReachTheWorker) {
  TGksleTstLogic logic(Gksl(), "");
  TScriptedLinks links;
  logic.ToggleRts(links);
  logic.ToggleRts(links);
  // Each toggle sends the opposite RTS value, starting with 1.
  EXPECT_EQ(links.rtsValues, (std::vector<int>{1, 0}));
  logic.SwitchRelay(true, links);
  logic.SwitchRelay(false, links);
  EXPECT_EQ(links.relayValues, (std::vector<int>{1, 0}));
  logic.ClearErrors(links);
  EXPECT_EQ(links.clearErrors, 1);

  links.workerExists = false;
  // With no worker nothing is sent, but the window's own RTS state flips a third time to passive.
  logic.ToggleRts(links);
  EXPECT_EQ(links.rtsValues.size(), 2u);
  EXPECT_TRUE(logic.RtsPassive()) << "the window's own RTS state flips anyway";
}
