// Requests as the gateway reads them off the service port. Each reader takes a whole datagram and
// gives nothing unless its length, its checksum and its data length agree with the layout; the
// parts it gives point into the datagram.
#pragma once

#include "tools/gksl-sim/RecordBytes.h"

#include <optional>
#include <string>

inline constexpr std::size_t kMaxFrameData = 64;    // frames are built in a 75-byte buffer
inline constexpr std::size_t kShortWriteSize = 69;  // a short "W" is padded with zeros to 69 bytes
inline constexpr std::size_t kShortHeaderSize = 5;
inline constexpr std::size_t kDinPasswordSize = 16;

// "ZELVOR_FIND_1" and three zero bytes: a search for family 1.
bool IsDiscoveryRequest(TByteView datagram);

// Letter, MAC (1-6), parameter (7-8), N (9), checksum over everything else (10), data: 11 + N bytes.
struct TSimAddressedFrame {
  std::uint8_t Letter = 0;
  MacAddress Mac;
  std::uint16_t Parameter = 0;
  TByteView Data;
};
std::optional<TSimAddressedFrame> ReadAddressedFrame(TByteView datagram);

// Firmware 1.0: letter, parameter (1-2), N (3), checksum over the header and the data (4), data,
// then padding that the checksum does not cover. `size` is the length the frame is sent with.
struct TShortFrame {
  std::uint8_t Letter = 0;
  std::uint16_t Parameter = 0;
  TByteView Data;
};
std::optional<TShortFrame> ReadShortFrame(TByteView datagram, std::size_t size);

// Test commands: letter, MAC (1-6), sequence (7), field (8-9), N (10), data, checksum over all
// before it: 12 + N bytes.
struct TSequencedFrame {
  std::uint8_t Letter = 0;
  MacAddress Mac;
  std::uint8_t Sequence = 0;
  std::uint16_t Field = 0;
  TByteView Data;
};
std::optional<TSequencedFrame> ReadSequencedFrame(TByteView datagram);

// DIN model: "w" (122 bytes: letter, MAC, password, 98-byte block, checksum over bytes 0-120) and
// "R" (23 bytes: letter, MAC, password, no checksum). The password is the Windows-1251 text up to
// its terminating zero.
struct TDinFrame {
  std::uint8_t Letter = 0;
  MacAddress Mac;
  std::string Password;
  TByteView Block;  // empty for "R"
};
std::optional<TDinFrame> ReadDinWrite(TByteView datagram);
std::optional<TDinFrame> ReadDinRestart(TByteView datagram);
