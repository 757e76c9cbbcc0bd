// One virtual gateway behind its service port: the record it reports, the configuration it runs
// with, its serial line and the serial channel over UDP.
//
// Writes change the stored configuration (the record the gateway reports); the gateway keeps
// running with the old one until a restart. Between a write and the restart it answers on both
// its running and its stored IP address and MAC, because the asking side addresses its next frames
// with what the gateway last reported; after the restart only the stored ones remain.
//
// No sockets here: a datagram comes in with where it arrived and the time, an answer (or nothing)
// goes out, and the caller runs Tick when RestartDueMs says so.
#pragma once

#include "tools/gksl-sim/GatewayRecord.h"
#include "tools/gksl-sim/SerialChannel.h"
#include "tools/gksl-sim/SerialLine.h"

#include <optional>
#include <vector>

struct TSimAddressedFrame;
struct TSequencedFrame;
struct TDinFrame;

enum class TArrival {
  OwnAddress,  // sent to one of the gateway's IP addresses
  Broadcast,   // sent to the broadcast address
};

class TVirtualGateway {
public:
  static constexpr std::uint32_t kDefaultRestartMs = 500;

  TVirtualGateway(const TGatewaySetup& setup, TPlug plug,
                  std::uint32_t restartMs = kDefaultRestartMs);

  // The answer to one datagram, or nothing: unknown, malformed, meant for another gateway,
  // refused, or the gateway is restarting.
  std::optional<TBytes> Handle(TByteView datagram, TArrival arrival, std::uint64_t nowMs);

  // Completes a restart that is due; true when one completed (addresses and ports may have changed).
  bool Tick(std::uint64_t nowMs);
  std::optional<std::uint64_t> RestartDueMs() const { return restartDueMs_; }
  bool Restarting() const { return restartDueMs_.has_value(); }

  // The running address first, then the stored one while it differs.
  std::vector<IpAddress> Addresses() const;
  IpAddress RunningIp() const { return running_.Ip(); }
  bool TcpPortOpen() const { return running_.TcpPortOpen(); }
  const TSimGatewayRecord& Reported() const { return stored_; }
  TSerialLine& Serial() { return line_; }
  const TSerialLine& Serial() const { return line_; }

private:
  std::optional<TBytes> Discovery(TArrival arrival) const;
  std::optional<TBytes> ShortFrame(TByteView datagram, std::uint64_t nowMs);
  std::optional<TBytes> Addressed(TByteView datagram, std::uint64_t nowMs);
  std::optional<TBytes> Sequenced(TByteView datagram);
  std::optional<TBytes> DinFrame(TByteView datagram, std::uint64_t nowMs);
  std::optional<TBytes> Write(std::uint16_t offset, TByteView data);
  std::optional<TBytes> TestCommand(const TSimAddressedFrame& frame);
  TBytes State(bool clearErrors);
  TBytes Restart(std::uint8_t letter, std::uint64_t nowMs);
  bool IsMine(const MacAddress& mac) const;
  bool PasswordMatches(const TDinFrame& frame) const;

  TFirmware firmware_;
  std::string password_;  // Windows-1251, at most 15 bytes
  std::uint32_t restartMs_;
  TSimGatewayRecord running_;
  TSimGatewayRecord stored_;
  TSerialLine line_;
  TSerialChannel channel_;
  std::optional<std::uint64_t> restartDueMs_;
};
