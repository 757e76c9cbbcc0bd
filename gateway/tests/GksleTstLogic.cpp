/*
 * Turns each timer tick, button and worker notification of the gateway test window into requests
 * on TTestLinks and texts in view_. Tick dispatches on the visible page: state pages poll the
 * state, the Ethernet loop page reads the worker's block counters, the serial loop page echoes the
 * digits '1' to '0' over TCP or the UDP channel, and the terminal page hands over to terminal_.
 * The loop figures expected_, bytesSent_ and goodAnswers_ are reset by LoopPageShown and advanced
 * by the loop ticks and LoopSuccess, while rtsPassive_ and ctsPassive_ change through ShowState
 * and ToggleRts. channelOpen_ is shared by the loop and the terminal and is cleared whenever UDP
 * is chosen or the loop page is shown, so the next UDP tick opens the channel first.
 */
#include "gateway/tests/GksleTstLogic.h"

#include "support/Ipadr.h"

namespace {

// Bit 0 of a non-DIN record's flags marks the RS-485 model.
constexpr std::uint8_t kRs485Flag = 0x01;

// A DIN record is always the DIN RS-232 loop, whatever its flags; other records choose RS-485 or
// RS-232 by kRs485Flag.
TLoopVariant VariantOf(const TGatewayRecord& record) {
  if (IsDin(record)) return TLoopVariant::DinRs232;
  const auto& gksl = std::get<ZEL_FIND_INFO_GKSL>(record);
  return (gksl.Flags() & kRs485Flag) != 0 ? TLoopVariant::Rs485 : TLoopVariant::Rs232;
}

// DIN records always show the connection choices; other records show them only when VersionL is
// above 3.
bool ViaShownFor(const TGatewayRecord& record) {
  if (IsDin(record)) return true;
  return std::get<ZEL_FIND_INFO_GKSL>(record).VersionL() > 3;
}

// good × 100 / sent, in 64 bits so that long runs do not wrap.
std::string Percent(std::uint32_t good, std::uint32_t sent) {
  // Callers pass a nonzero sent; the result truncates, e.g. 7 good of 8 sent gives 700 / 8 = 87,
  // shown as "87 %".
  return std::to_string(std::uint64_t{good} * 100 / sent) + " %";
}

}  // namespace

TGksleTstLogic::TGksleTstLogic(const TGatewayRecord& record, const std::string& localAddress)
    : din_(IsDin(record)),
      variant_(VariantOf(record)),
      viaShown_(ViaShownFor(record)),
      localAddress_(localAddress) {
  // Panel 0 carries the gateway's IP address, and both state views start in their initial form
  // until an answer arrives.
  view_.panels[0] = IpToStr(RecordIp(record));
  view_.state = InitialGkslStateView();
  view_.dinState = InitialDinStateView();
}

std::string TGksleTstLogic::LoopPageCaption() const {
  return variant_ == TLoopVariant::Rs485 ? "Тест-петля RS-485" : "Тест-петля RS-232";
}

void TGksleTstLogic::Tick(TTestPage page, TTestLinks& links) {
  switch (page) {
    case TTestPage::State:
    case TTestPage::DinState:
      // Pages showing state ask for a new state only when the worker is idle, and close any TCP
      // connection left open by the loop or the terminal.
      if (links.WorkerIdle()) links.Request(kRequestState);
      if (links.TcpConnected()) links.TcpDisconnect();
      return;
    case TTestPage::EthernetLoop:
      TickEthernetLoop(links);
      return;
    case TTestPage::SerialLoop:
      TickSerialLoop(links);
      return;
    case TTestPage::Terminal:
      // The terminal gets the loop's own channelOpen_ flag, so a channel opened on either page
      // counts as open on the other.
      terminal_.Tick(terminalVia_, links, channelOpen_, view_.panels[3]);
      return;
  }
}

void TGksleTstLogic::TickEthernetLoop(TTestLinks& links) {
  if (links.TcpConnected()) links.TcpDisconnect();
  // Counters are read only while the worker is idle, as TTestLinks requires; after each read the
  // next loop block is requested.
  if (!links.WorkerIdle()) return;
  const TLoopCounters counters = links.Counters();
  // Before the first block is counted the figures stay as they are, which also keeps Percent from
  // dividing by zero.
  if (counters.sent != 0) {
    TEthernetLoopView& view = view_.ethernetLoop;
    view.block = std::to_string(counters.sent);
    // Nonzero losses are shown red and nonzero good answers lime; zero counts stay silver.
    view.errBlock = {std::to_string(counters.lost), counters.lost != 0 ? kRed : kTestSilver};
    view.goodBlock = {std::to_string(counters.good), counters.good != 0 ? kLime : kTestSilver};
    view.ethProc = Percent(counters.good, counters.sent);
    view_.panels[3] = "Качество связи: " + view.ethProc;
  }
  links.Request(kRequestLoopBlock);
}

void TGksleTstLogic::TickSerialLoop(TTestLinks& links) {
  // Only the plain RS-232 model follows RTS/CTS: rtsConfirmed mirrors an active CTS, and while
  // rtsPassive_ is set each tick asks the worker for RTS 0 (active).
  if (FollowsRtsCts()) {
    view_.serialLoop.rtsConfirmed = !ctsPassive_;
    if (links.WorkerExists() && rtsPassive_) links.RequestRts(0);
  }
  if (loopVia_ == TSerialVia::Tcp)
    TickTcpLoop(links);
  else
    TickUdpLoop(links);
}

void TGksleTstLogic::TickTcpLoop(TTestLinks& links) {
  if (links.TcpConnected()) {
    // With nothing waiting, the last byte sent counts as unanswered; the error stays unless a
    // matching byte is read below.
    if (links.TcpWaiting() <= 0) LoopError(NoAnswerText(true));
    // Each mismatching byte sets the error and is consumed; the first byte equal to expected_
    // counts as the echo, advances expected_ and discards the rest of the input.
    while (const auto byte = links.TcpReadByte()) {
      if (*byte == static_cast<std::uint8_t>(expected_)) {
        LoopSuccess();
        links.TcpClearInput();
        break;
      }
      LoopError("Ошибка ... Несовпадение байта ...");
    }
    // A byte goes out on every connected tick: the next digit after a success, the same digit
    // again after a failure.
    links.TcpSendByte(static_cast<std::uint8_t>(expected_));
    ++bytesSent_;
  } else if (links.TcpState() == kTcpIdle) {
    LoopError("Ошибка ... Нет TCP подключения ...");
    links.TcpConnect();
  } else if (links.TcpState() == kTcpConnecting) {
    LoopError("Выполняется TCP подключение...");
  }
  LoopStatus(links, true);
}

void TGksleTstLogic::TickUdpLoop(TTestLinks& links) {
  if (links.TcpConnected()) links.TcpDisconnect();
  if (!links.WorkerIdle()) return;
  if (!channelOpen_) {
    links.Request(kRequestOpenChannel);
    channelOpen_ = true;
    return;
  }
  // State queries and byte checks take turns, so one character is tested every second tick.
  alternation_ = !alternation_;
  if (alternation_) {
    links.Request(kRequestState);
    return;
  }
  bool echoed = false;
  // Bytes other than expected_ are dropped; a match advances expected_ and clears both channel
  // buffers.
  while (const auto byte = links.TakeChannelByte()) {
    if (*byte != static_cast<std::uint8_t>(expected_)) continue;
    LoopSuccess();
    links.ClearChannelBuffers();
    echoed = true;
    break;
  }
  if (!echoed) LoopError(NoAnswerText(false));
  links.PutChannelByte(static_cast<std::uint8_t>(expected_));
  ++bytesSent_;
  // The exchange requested next takes the worker's one request slot; a state query is not asked.
  LoopStatus(links, false);
  links.Request(kRequestExchange);
}

std::string TGksleTstLogic::NoAnswerText(bool overTcp) const {
  if (variant_ == TLoopVariant::Rs485)
    return overTcp ? "Ошибка ...Нет ответа по RS-485 ..." : "Ошибка ... Нет ответа по RS-485 ...";
  return overTcp ? "Ошибка ... Нет ответа по RS-232 ..." : "Ошибка ...Нет ответа по RS-232 ...";
}

void TGksleTstLogic::LoopSuccess() {
  TSerialLoopView& view = view_.serialLoop;
  ++goodAnswers_;
  // The digit cycles 1, 2, … 9, 0, 1: '9' becomes '0' and '0' becomes '1'.
  expected_ = expected_ == '9' ? '0' : static_cast<char>(expected_ + 1);
  view.result.colour = kLime;
  view.result.text = "OK";
  // RS-485 shows plain OK and leaves TxD unconfirmed; RS-232 loops confirm it, and the plain
  // RS-232 model flags RTS/CTS when the last CTS and RTS states differ.
  if (variant_ == TLoopVariant::Rs485) return;
  view.txdConfirmed = true;
  if (FollowsRtsCts() && ctsPassive_ != rtsPassive_) view.result.text = "OK      RTS/CTS?";
}

void TGksleTstLogic::LoopError(const std::string& message) {
  // An error clears the TxD confirmation until the next good echo sets it again.
  view_.serialLoop.result = {message, kRed};
  view_.serialLoop.txdConfirmed = false;
}

void TGksleTstLogic::LoopStatus(TTestLinks& links, bool followCts) {
  const char* sentText =
      variant_ == TLoopVariant::Rs485 ? "Послано в RS-485 байтов: " : "Послано в RS-232 байтов: ";
  view_.panels[3] = sentText + std::to_string(bytesSent_) +
                    " Ошибок: " + std::to_string(bytesSent_ - goodAnswers_);
  if (followCts && FollowsRtsCts() && links.WorkerIdle()) links.Request(kRequestState);
  // The percentage text keeps its last value until a byte has been sent.
  if (bytesSent_ != 0) view_.serialLoop.percent = Percent(goodAnswers_, bytesSent_);
}

void TGksleTstLogic::ChooseLoopVia(TSerialVia via, TTestLinks& links) {
  // Choosing TCP only records the choice; choosing UDP closes TCP and marks the channel closed, so
  // the UDP tick opens it before any exchange.
  loopVia_ = via;
  if (via != TSerialVia::Udp) return;
  if (links.TcpConnected()) links.TcpDisconnect();
  channelOpen_ = false;
}

void TGksleTstLogic::ChooseTerminalVia(TSerialVia via, TTestLinks& links) {
  // Works as ChooseLoopVia, on the same shared channel flag.
  terminalVia_ = via;
  if (via != TSerialVia::Udp) return;
  if (links.TcpConnected()) links.TcpDisconnect();
  channelOpen_ = false;
}

void TGksleTstLogic::LoopPageShown() {
  TSerialLoopView& view = view_.serialLoop;
  // Pictures are shown for both RS-232 variants and hidden for RS-485.
  view.pictures = variant_ != TLoopVariant::Rs485;
  view.rtsBridge = FollowsRtsCts();
  view.rtsConfirmed = false;
  view.txdConfirmed = false;
  view.percent.clear();
  // A shown loop page starts from zero counts, a closed channel and '1' as the first digit.
  ResetLoopCounters();
  channelOpen_ = false;
  expected_ = '1';
}

void TGksleTstLogic::TerminalPageShown() { view_.panels[3].clear(); }

void TGksleTstLogic::ResetLoopCounters() {
  // Leaves expected_ and the percentage text as they are.
  bytesSent_ = 0;
  goodAnswers_ = 0;
}

void TGksleTstLogic::ToggleRts(TTestLinks& links) {
  // Flips the local RTS sense at once and asks for 1 (passive) or 0 (active); the next state
  // answer overwrites rtsPassive_.
  rtsPassive_ = !rtsPassive_;
  if (links.WorkerExists()) links.RequestRts(rtsPassive_ ? 1 : 0);
}

void TGksleTstLogic::ClearErrors(TTestLinks& links) {
  if (links.WorkerExists()) links.RequestClearErrors();
}

void TGksleTstLogic::SwitchRelay(bool on, TTestLinks& links) {
  if (links.WorkerExists()) links.RequestRelay(on);
}

void TGksleTstLogic::SendHexBlock(const std::string& text, TTestLinks& links) {
  terminal_.SendHexBlock(text, links);
}

void TGksleTstLogic::ShowPanel(int panel, const std::string& text) {
  // Indexes outside view_.panels are ignored.
  if (panel >= 0 && panel < static_cast<int>(view_.panels.size())) view_.panels[panel] = text;
}

void TGksleTstLogic::ShowState(const TGkslState& state) {
  // stateAnswers_ counts every notification, with or without a state, so the panel text changes on
  // each one.
  view_.panels[3] = "Состояние получено..." + std::to_string(++stateAnswers_);
  view_.state = GkslStateView(state);
  // These bits feed TickSerialLoop and LoopSuccess; DIN answers carry none, so ShowDinState leaves
  // them alone.
  rtsPassive_ = state.rtsPassive;
  ctsPassive_ = state.ctsPassive;
}

void TGksleTstLogic::ShowDinState(const TGkslDinState& state) {
  view_.panels[3] = "Состояние получено..." + std::to_string(++stateAnswers_);
  view_.dinState = DinStateView(state);
}

void TGksleTstLogic::ShowNoState() {
  view_.panels[3] = "Состояние не получено..." + std::to_string(++stateAnswers_);
  // Both state views switch to the no-state form, whichever model is tested.
  view_.state = NoGkslStateView();
  view_.dinState = NoDinStateView();
}
