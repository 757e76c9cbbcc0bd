// The finder's channel to the gateways: its one UDP endpoint, opened towards one gateway or the
// broadcast address, and the sending and waiting rules every exchange of the finder follows
// (search, refresh, availability check, writes, restarts).
//
// Everything the channel needs comes in as values (TZelvorOptions), so it may run on any one
// thread at a time; what it has to tell the user goes to the TZelvorReport the caller provides.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

#include "gateway/ZelvorFrames.h"
#include "support/Ipadr.h"
#include "support/Udp.h"

struct ZEL_FIND_INFO_GKSL;

// The address OpenChannel takes for "every gateway": the channel then sends to the broadcast
// address of its options.
inline constexpr IpAddress kEveryGateway{{255, 255, 255, 255}};

// Where the exchanges report: the finder's message list and status panel 0, or their equivalents
// in a program without windows.
class TZelvorReport {
public:
  virtual ~TZelvorReport() = default;
  virtual void AddMessage(const std::string& line) = 0;
  virtual void ShowStatus(const std::string& text) = 0;
  // A row is about to be addressed: the search stops reading answers.
  virtual void MarkIdle() {}
  // The message list selects its last line (the result of a comparison).
  virtual void SelectLastMessage() {}
  // The message list loses its selection (the table was cleared).
  virtual void UnselectMessages() {}
};

struct TZelvorOptions {
  std::string localAddress = "0.0.0.0";  // the interface to bind to; "0.0.0.0" any
  int timeOutUdp = 3000;                 // polls of 1 ms to wait for an answer
  int attempts = 3;                      // repetitions of a write that is not answered
  std::string broadcastAddress = kZelvorBroadcast;
  std::uint16_t servicePort = kZelvorPort;
};

// The part of a device-table row that says how to reach its gateway.
struct TRowTarget {
  IpAddress ip;
  bool byIp = false;  // addressed by its IP address; otherwise through the broadcast address
};

class TZelvorChannel {
public:
  static constexpr int kMinimumTimeOut = 10;

  TZelvorChannel(TZelvorReport& report, TZelvorOptions options);

  TZelvorOptions& Options() { return options_; }
  const TZelvorOptions& Options() const { return options_; }
  TUDP& Endpoint() { return udp_; }
  // Waits end early once a stop is requested (the exchange was cancelled).
  void SetStopToken(std::stop_token stop) { stop_ = stop; }

  // Opens the endpoint towards the address: 255.255.255.255 means every gateway, through the
  // broadcast address of the options, with broadcasting switched on; any other address one
  // gateway, bound and connected to it. Reports the local interface first, then any failure.
  bool OpenChannel(const IpAddress& address);
  // For a row (null: outside the table or without a record): the search goes idle, the endpoint
  // is closed and opened by the row's addressing mode.
  bool OpenRowChannel(const TRowTarget* row);
  void Close() { udp_.Close(); }

  // Seals the frame (checksum into byte 10) and sends its 11 + N bytes to the destination.
  bool SendAddressed(TAddressedFrame& frame);
  // Sends a datagram as it is (discovery, short and DIN frames). False when the endpoint is not
  // open or not every byte went.
  bool Send(std::span<const std::uint8_t> datagram);

  // Up to TimeOutUdp polls (raised to 10 first, and kept so) of 1 ms each for a datagram of
  // exactly size bytes; datagrams of any other size are consumed and the polling goes on.
  bool WaitReply(std::uint8_t* buffer, std::size_t size);
  // WaitReply for 3 bytes that are the letter, "O", "K".
  bool WaitAck(std::uint8_t letter);
  // The answer to a "W": up to TimeOutUdp polls (no floor here) for 132 bytes beginning with "I".
  bool WaitWriteAnswer(ZEL_FIND_INFO_GKSL& record);
  // The oldest waiting datagram, whole, into `datagram`; false when none waits (or it was empty).
  bool ReceiveWaiting(std::vector<std::uint8_t>& datagram);
  // Up to `polls` polls of 1 ms; at each, one waiting datagram of any size is received and given
  // to `accept`, which ends the wait by returning true. False when no datagram was accepted.
  template <typename Accept>
  bool PollAny(int polls, Accept accept);

private:
  template <typename Accept>
  bool Poll(std::uint8_t* buffer, std::size_t size, int polls, Accept accept);

  TZelvorReport& report_;
  TZelvorOptions options_;
  TUDP udp_;
  std::stop_token stop_;
};

template <typename Accept>
bool TZelvorChannel::PollAny(int polls, Accept accept) {
  std::vector<std::uint8_t> datagram;
  for (int poll = 0; poll < polls && !stop_.stop_requested(); ++poll) {
    udp_.WaitReadable(1);
    if (ReceiveWaiting(datagram) && accept(std::span<const std::uint8_t>(datagram))) return true;
  }
  return false;
}
