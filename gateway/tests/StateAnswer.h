// The gateway's answers to the state query: buffer and line state of the Ethernet model
// (20 bytes) and of the DIN model (35 bytes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

inline constexpr std::size_t kGkslStateSize = 20;
inline constexpr std::size_t kGkslDinStateSize = 35;

struct TGkslState {
  std::uint16_t receiveWaiting = 0;   // bytes waiting in the receive buffer
  std::uint16_t transmitWaiting = 0;  // bytes waiting in the transmit buffer
  std::uint16_t receiveSize = 0;
  std::uint16_t transmitSize = 0;
  std::uint16_t parityErrors = 0;
  std::uint16_t softwareOverflows = 0;
  std::uint16_t hardwareOverflows = 0;
  bool lidClosed = false;     // byte 16 bit 5
  bool ctsPassive = false;    // byte 18 bit 1
  bool jumperAbsent = false;  // byte 18 bit 2
  bool rtsPassive = false;    // byte 19 bit 0

  friend bool operator==(const TGkslState&, const TGkslState&) = default;
};

// One serial channel of the DIN model.
struct TDinChannelState {
  std::uint16_t receiveWaiting = 0;
  std::uint16_t transmitWaiting = 0;
  std::uint16_t receiveSize = 0;
  std::uint16_t transmitSize = 0;
  std::uint32_t received = 0;  // byte counters
  std::uint32_t sent = 0;

  friend bool operator==(const TDinChannelState&, const TDinChannelState&) = default;
};

struct TGkslDinState {
  TDinChannelState rs232;
  TDinChannelState rs485;
  bool relayOn = false;
  // 0 none, 1 autonegotiation, 2 10 Mbit half duplex, 3 10 Mbit full, 4 100 Mbit half, 5 100 full.
  std::uint8_t ethernetLink = 0;

  friend bool operator==(const TGkslDinState&, const TGkslDinState&) = default;
};

// Exactly 20 (35) bytes, or nothing.
std::optional<TGkslState> ReadGkslState(std::span<const std::uint8_t> answer);
std::optional<TGkslDinState> ReadGkslDinState(std::span<const std::uint8_t> answer);
