#include "gateway/tests/EthernetThread.h"

#include <array>
#include <chrono>
#include <utility>
#include <vector>

#include "gateway/tests/ChannelDelivery.h"
#include "gateway/tests/EthernetTexts.h"
#include "gateway/tests/TestFrames.h"
#include "support/UiCall.h"

using namespace EthernetText;

namespace {

// The channel's own messages are the finder's; the worker says what it has to say itself.
class TQuietReport : public TZelvorReport {
public:
  void AddMessage(const std::string&) override {}
  void ShowStatus(const std::string&) override {}
};

TQuietReport& QuietReport() {
  static TQuietReport report;
  return report;
}

constexpr auto kReopenPause = std::chrono::milliseconds(200);

}  // namespace

TEthernetThread::TEthernetThread(TGatewayRecord record, bool broadcast, TZelvorOptions options,
                                 TUiCall& ui, TEthernetDisplay& display)
    : record_(std::move(record)),
      broadcast_(broadcast),
      ui_(ui),
      display_(display),
      channel_(QuietReport(), std::move(options)) {}

TEthernetThread::~TEthernetThread() {
  Terminate();
  WaitFor();
}

void TEthernetThread::Resume() {
  if (thread_.joinable()) return;
  thread_ = std::jthread([this](std::stop_token stop) { Execute(std::move(stop)); });
}

void TEthernetThread::Terminate() { thread_.request_stop(); }

void TEthernetThread::WaitFor() {
  if (thread_.joinable()) thread_.join();
}

// Each request is stored first and then announced under the lock, so the worker, which checks
// under the same lock before it sleeps, never misses one.
void TEthernetThread::Request(int operation) {
  std::lock_guard lock(wakeLock_);
  requested_.store(operation);
  wake_.notify_all();
}

void TEthernetThread::RequestRts(int value) {
  std::lock_guard lock(wakeLock_);
  rtsValue_.store(value);
  rtsRequest_.store(true);
  wake_.notify_all();
}

void TEthernetThread::RequestRelay(int value) {
  std::lock_guard lock(wakeLock_);
  relayValue_.store(value);
  relayRequest_.store(true);
  wake_.notify_all();
}

void TEthernetThread::RequestClearErrors() { clearErrors_.store(true); }

void TEthernetThread::Execute(std::stop_token stop) {
  stop_ = stop;
  channel_.SetStopToken(stop);
  current_.store(OpIdle);
  ShowPort(kPortClosed);
  if (!OpenEndpoint()) return;
  portOpen_.store(true);
  ShowPort(kPortOpen);
  while (!stop.stop_requested()) {
    // Busy from the moment the request is seen, so the window never finds the worker idle while a
    // request of its is on its way in.
    if (const int seen = requested_.load(); seen != OpIdle) current_.store(seen);
    const int operation = requested_.exchange(OpIdle);
    current_.store(operation);
    RunRequested(operation);
    if (rtsRequest_.exchange(false)) {
      current_.store(OpRts);
      Acknowledged(OpRts, rtsValue_.load());
    }
    if (relayRequest_.exchange(false)) {
      current_.store(OpRelay);
      Acknowledged(OpRelay, relayValue_.load());
    }
    current_.store(OpIdle);
    AwaitWork(-1);
  }
  channel_.Close();
}

// Tries again every 200 ms until the endpoint opens; false when stopped first.
bool TEthernetThread::OpenEndpoint() {
  const IpAddress address = broadcast_ ? kEveryGateway : RecordIp(record_);
  while (!stop_.stop_requested()) {
    if (channel_.Endpoint().Opened || channel_.OpenChannel(address)) return true;
    std::unique_lock lock(wakeLock_);
    wake_.wait_for(lock, stop_, kReopenPause, [] { return false; });
  }
  return false;
}

// Sleeps until a request, an RTS or relay request or the stop comes (negative: no time limit).
bool TEthernetThread::AwaitWork(int timeoutMs) {
  std::unique_lock lock(wakeLock_);
  const auto work = [this] {
    return requested_.load() != OpIdle || rtsRequest_.load() || relayRequest_.load();
  };
  if (timeoutMs < 0) return wake_.wait(lock, stop_, work);
  return wake_.wait_for(lock, stop_, std::chrono::milliseconds(timeoutMs), work);
}

void TEthernetThread::RunRequested(int operation) {
  switch (operation) {
    case OpLoopBlock:
      return LoopBlock();
    case OpStateQuery:
      return StateQuery();
    case OpOpenChannel:
      return OpenSerialChannel();
    case OpChannelExchange:
      return ChannelExchange();
    default:
      return;
  }
}

void TEthernetThread::LoopBlock() {
  const std::uint8_t start = patternStart_.load();
  TAddressedFrame frame = LoopBlockFrame(RecordMac(record_), start);
  blocksSent_.fetch_add(1);
  if (!channel_.SendAddressed(frame)) {
    blocksLost_.fetch_add(1);
    ShowTest(kSendFailed);
    return;
  }
  if (!AwaitLoopAnswer(start)) {
    blocksLost_.fetch_add(1);
    ShowTest(kNoAnswer);
  }
  patternStart_.store(static_cast<std::uint8_t>(start + 1));
}

// Up to TimeOutUdp polls (no floor here): a 67-byte answer ends the wait and is counted good or
// lost by its pattern; a datagram of any other size uses up a poll and the wait goes on.
bool TEthernetThread::AwaitLoopAnswer(std::uint8_t patternStart) {
  TUDP& udp = channel_.Endpoint();
  std::array<std::uint8_t, kLoopAnswerSize> answer{};
  const int polls = channel_.Options().timeOutUdp;
  for (int poll = 0; poll < polls && !stop_.stop_requested(); ++poll) {
    if (udp.Available() < kLoopAnswerSize) {
      udp.WaitReadable(1);
      continue;
    }
    sockaddr_in sender{};
    udp.ReceiveFrom(answer.data(), static_cast<int>(answer.size()), &sender);
    if (udp.LastCount != static_cast<int>(kLoopAnswerSize)) continue;
    if (LoopAnswerMatches(answer, patternStart))
      goodBlocks_.fetch_add(1);
    else
      blocksLost_.fetch_add(1);
    return true;
  }
  return false;
}

void TEthernetThread::StateQuery() {
  TAddressedFrame frame = StateQueryFrame(RecordMac(record_), clearErrors_.exchange(false));
  if (!channel_.SendAddressed(frame)) {
    // Nothing went out, so nothing is waited for.
    ShowTest(kSendFailed);
    Notify([this] { display_.ShowNoState(); });
    return;
  }
  std::array<std::uint8_t, kGkslDinStateSize> answer{};
  const std::size_t size = IsDin() ? kGkslDinStateSize : kGkslStateSize;
  if (!channel_.WaitReply(answer.data(), size)) {
    ShowTest(kNoAnswer);
    Notify([this] { display_.ShowNoState(); });
    return;
  }
  const std::span<const std::uint8_t> received(answer.data(), size);
  if (IsDin()) {
    const TGkslDinState state = *ReadGkslDinState(received);
    Notify([this, &state] { display_.ShowDinState(state); });
  } else {
    const TGkslState state = *ReadGkslState(received);
    Notify([this, &state] { display_.ShowGkslState(state); });
  }
}

// RTS ("T") or relay ("N"): the frame, then "OK" after its letter.
void TEthernetThread::Acknowledged(int operation, int value) {
  const bool on = value != 0;
  const MacAddress mac = RecordMac(record_);
  const bool rts = operation == OpRts;
  bool sent = false;
  if (rts) {
    TAddressedFrame frame = RtsFrame(mac, on ? 1 : 0);
    sent = channel_.SendAddressed(frame);
  } else {
    sent = channel_.Send(RelayFrame(mac, on));
  }
  if (!sent) return ShowTest(kSendFailed);
  const std::uint8_t letter = rts ? ZelvorCommand::Rts : ZelvorCommand::Relay;
  if (!channel_.WaitAck(letter)) return ShowTest(rts ? kRtsFailed : kRelayFailed);
  ShowTest(std::string(rts ? "RTS=" : "RELE=") + (on ? "1" : "0"));
}

void TEthernetThread::OpenSerialChannel() {
  ++sequence_;
  if (!channel_.Send(OpenSerialChannelFrame(RecordMac(record_), sequence_)))
    return ShowTest(kSendFailed);
  std::array<std::uint8_t, kOpenChannelAnswerSize> answer{};
  if (!channel_.WaitReply(answer.data(), answer.size())) return ShowTest(kNoAnswer);
  if (!OpenChannelAnswerGood(answer, sequence_)) return ShowTest(kOpenAnswerBad);
  dataCounter_.store(0);
}

void TEthernetThread::ChannelExchange() {
  ++sequence_;
  if (!unconfirmed_) {
    std::uint8_t byte = 0;
    if (outgoing_.GetByte(byte)) unconfirmed_ = byte;
  }
  const std::uint16_t counter = dataCounter_.load();
  if (!channel_.Send(ChannelExchangeFrame(RecordMac(record_), sequence_, counter, unconfirmed_)))
    return ShowTest(kSendFailed);

  // Any one datagram; one larger than an answer can be counts as none.
  std::vector<std::uint8_t> answer;
  TZelvorOptions& options = channel_.Options();
  if (options.timeOutUdp < TZelvorChannel::kMinimumTimeOut)
    options.timeOutUdp = TZelvorChannel::kMinimumTimeOut;
  channel_.PollAny(options.timeOutUdp, [&](std::span<const std::uint8_t> datagram) {
    if (datagram.size() <= kChannelAnswerMaxSize) answer.assign(datagram.begin(), datagram.end());
    return true;
  });
  if (answer.empty()) return ShowTest(kNoAnswer);

  switch (TakeDelivery(answer, sequence_, counter, incoming_)) {
    case TDelivery::Malformed:
      return ShowTest(kExchangeAnswerBad + std::to_string(answer.size()));
    // The counter stays: the gateway delivers the same bytes again on the next exchange.
    case TDelivery::NoRoom:
      return;
    case TDelivery::Taken:
      break;
  }
  dataCounter_.store(static_cast<std::uint16_t>(counter + 1));
  unconfirmed_.reset();
}

void TEthernetThread::ShowPort(const std::string& text) {
  statusText_ = text;
  Notify([this, &text] { display_.ShowPortStatus(text); });
}

void TEthernetThread::ShowTest(const std::string& text) {
  statusText_ = text;
  Notify([this, &text] { display_.ShowTestStatus(text); });
}

void TEthernetThread::Notify(const std::function<void()>& call) { ui_.Run(call, stop_); }
