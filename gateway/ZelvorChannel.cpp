/*
 * Carries the finder's exchanges over one UDP endpoint. OpenChannel or OpenRowChannel opens it
 * towards the broadcast address or towards one gateway. The send methods write datagrams to its
 * remote address, and the waits poll it in 1 ms steps until an answer is accepted, the poll count
 * runs out or the stop token fires. Only failures to open are told through the TZelvorReport;
 * sends and waits just return false. Sends and waits need the endpoint opened first.
 */
#include "gateway/ZelvorChannel.h"

#include <array>

#include "gateway/ZelFindInfoGksl.h"

TZelvorChannel::TZelvorChannel(TZelvorReport& report, TZelvorOptions options)
    : report_(report), options_(std::move(options)) {}

bool TZelvorChannel::OpenChannel(const IpAddress& address) {
  const std::string& local = options_.localAddress;
  const std::string port = std::to_string(options_.servicePort);
  report_.AddMessage("Локальный сетевой интерфейс: " + local);
  if (SameIp(address, kEveryGateway)) {
    if (!udp_.Open(local, 0, options_.broadcastAddress, options_.servicePort)) {
      report_.AddMessage("Не удалось открыть UDP порт " + port + " (" + local + ")...");
      return false;
    }
    // A failed switch to broadcasting is only reported: the channel still counts as open and the
    // method returns true.
    if (!udp_.SetBroadcast(true)) report_.AddMessage("Не удалось включить режим Broadcast...");
    return true;
  }
  const std::string dotted = IpToStr(address);
  // The address is turned into dotted text for the endpoint; a failure here also reaches the
  // status panel, unlike the broadcast case.
  if (!udp_.Connect(local, 0, dotted, options_.servicePort)) {
    report_.AddMessage("Не удалось открыть UDP порт " + port + " (" + dotted + ")...");
    report_.ShowStatus("Не удалось открыть UDP порт " + port + "...");
    return false;
  }
  return true;
}

bool TZelvorChannel::OpenRowChannel(const TRowTarget* row) {
  if (row == nullptr) return false;
  report_.MarkIdle();
  // Closing first makes each row open a fresh endpoint in its own mode; a null row has already
  // returned, leaving any open endpoint as it was.
  if (udp_.Opened) udp_.Close();
  return OpenChannel(row->byIp ? row->ip : kEveryGateway);
}

bool TZelvorChannel::SendAddressed(TAddressedFrame& frame) {
  if (!udp_.Opened) return false;
  // Sealing at send time means the checksum matches whatever the frame's bytes are right before
  // sending.
  frame.Seal();
  return Send(frame.Sendable());
}

bool TZelvorChannel::Send(std::span<const std::uint8_t> datagram) {
  if (!udp_.Opened) return false;
  return udp_.SendTo(datagram.data(), static_cast<int>(datagram.size()), udp_.Remote);
}

// One poll: a wait of 1 ms that ends at once when a datagram arrives, then, when at least size
// bytes wait, one datagram received into the buffer of size bytes. The sender is not checked.
template <typename Accept>
bool TZelvorChannel::Poll(std::uint8_t* buffer, std::size_t size, int polls, Accept accept) {
  const int wanted = static_cast<int>(size);
  for (int poll = 0; poll < polls && !stop_.stop_requested(); ++poll) {
    udp_.WaitReadable(1);
    // Fewer than size bytes waiting: nothing is received and the next poll waits again.
    if (udp_.Available() < size) continue;
    sockaddr_in sender{};
    udp_.ReceiveFrom(buffer, wanted, &sender);
    // A datagram of another length fails the count check and polling goes on; only a full-size one
    // reaches accept.
    if (udp_.LastCount == wanted && accept()) return true;
  }
  return false;
}

bool TZelvorChannel::WaitReply(std::uint8_t* buffer, std::size_t size) {
  // The floor is written into the options, so it persists: a timeOutUdp of 5 becomes 10 here, and
  // WaitWriteAnswer afterwards also polls 10 times.
  if (options_.timeOutUdp < kMinimumTimeOut) options_.timeOutUdp = kMinimumTimeOut;
  // Accepting every full-size datagram means the first one of that size ends the wait, whatever
  // its contents.
  return Poll(buffer, size, options_.timeOutUdp, [] { return true; });
}

bool TZelvorChannel::WaitAck(std::uint8_t letter) {
  std::array<std::uint8_t, kAcknowledgementSize> answer{};
  // A 3-byte datagram that is not letter, O, K still ends WaitReply, so the result is false
  // without further polling.
  return WaitReply(answer.data(), answer.size()) && IsAcknowledgement(answer, letter);
}

bool TZelvorChannel::WaitWriteAnswer(ZEL_FIND_INFO_GKSL& record) {
  std::array<std::uint8_t, ZEL_FIND_INFO_GKSL::kSize> answer{};
  const bool answered = Poll(answer.data(), answer.size(), options_.timeOutUdp,
                             [&] { return answer[0] == ZEL_FIND_INFO_GKSL::kKind; });
  // The record is written only on success; on timeout it keeps its old bytes.
  if (answered) record.bytes = answer;
  return answered;
}

// One waiting datagram, whole: the buffer is as large as every byte waiting.
bool TZelvorChannel::ReceiveWaiting(std::vector<std::uint8_t>& datagram) {
  const unsigned waiting = udp_.Available();
  if (waiting == 0) return false;
  datagram.resize(waiting);
  sockaddr_in sender{};
  if (!udp_.ReceiveFrom(datagram.data(), static_cast<int>(waiting), &sender)) return false;
  // Trims the buffer to what the one receive delivered, which can be fewer bytes than were
  // waiting.
  datagram.resize(static_cast<std::size_t>(udp_.LastCount));
  return true;
}
