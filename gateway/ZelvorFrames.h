// The datagrams of the gateways' UDP service protocol (ZelvorUDP), built byte for byte, and the
// reading of the answers.
//
// The system always asks; a gateway answers each request with at most one datagram (any number
// of gateways answer one discovery request). Multi-byte numbers are little-endian; frames are
// sealed with a zero-sum checksum: the covered bytes and the checksum add up to 0 modulo 256.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "support/Ipadr.h"

struct ZEL_FIND_INFO_GKSL_DIN;

using TZelvorBytes = std::vector<std::uint8_t>;

inline constexpr std::uint16_t kZelvorPort = 1030;
inline constexpr const char* kZelvorBroadcast = "255.255.255.255";

// Command letters.
namespace ZelvorCommand {
inline constexpr std::uint8_t Write = 'W';
inline constexpr std::uint8_t Restart = 'R';
inline constexpr std::uint8_t DinWrite = 'w';
inline constexpr std::uint8_t Loop = 'L';
inline constexpr std::uint8_t State = 'S';
inline constexpr std::uint8_t StateClearing = 'C';
inline constexpr std::uint8_t Rts = 'T';
inline constexpr std::uint8_t Relay = 'N';
inline constexpr std::uint8_t OpenChannel = 'B';
inline constexpr std::uint8_t ChannelExchange = 'P';
}  // namespace ZelvorCommand

// The checksum byte for the covered bytes: (256 − their sum) modulo 256.
std::uint8_t ZeroSumChecksum(std::span<const std::uint8_t> covered);
// The bytes add up to 0 modulo 256.
bool SumsToZero(std::span<const std::uint8_t> bytes);

// "ZELVOR_FIND_" and the family digit ("0" + family), then three zero bytes: 16 bytes.
inline constexpr std::size_t kDiscoverySize = 16;
inline constexpr int kGatewayFamily = 1;
TZelvorBytes DiscoveryRequest(int family = kGatewayFamily);

// The frame every gateway but old firmware acts on: letter, the gateway's MAC, a 16-bit parameter,
// the data length N, the checksum (byte 10, over bytes 0–9 and the data), the data. It is built in
// a zeroed buffer of 75 bytes, so data beyond 64 bytes is cut; it goes out with 11 + N bytes.
struct TAddressedFrame {
  static constexpr std::size_t kBufferSize = 75;
  static constexpr std::size_t kHeaderSize = 11;
  static constexpr std::size_t kMaxData = kBufferSize - kHeaderSize;

  std::array<std::uint8_t, kBufferSize> bytes{};

  TAddressedFrame(std::uint8_t letter, const MacAddress& mac, std::uint16_t parameter = 0,
                  std::span<const std::uint8_t> data = {});
  std::size_t DataLength() const { return bytes[9]; }
  // Writes the checksum into byte 10.
  void Seal();
  // The 11 + N bytes that go out.
  std::span<const std::uint8_t> Sendable() const {
    return std::span(bytes).first(kHeaderSize + DataLength());
  }
};

// Short frames, for old firmware only: letter, parameter, N, checksum (over bytes 0–3 and the
// data), data. A short "W" always goes out with 69 bytes, zero beyond the data; a short "R" is the
// 5 header bytes alone.
inline constexpr std::size_t kShortHeaderSize = 5;
inline constexpr std::size_t kShortWriteSize = 69;
TZelvorBytes ShortWriteFrame(std::uint16_t configOffset, std::span<const std::uint8_t> data);
TZelvorBytes ShortRestartFrame();

// The frame of the test commands: letter, MAC, sequence byte, a 16-bit field, N, the data, then the
// checksum over everything before it: 12 + N bytes.
TZelvorBytes SequencedFrame(std::uint8_t letter, const MacAddress& mac, std::uint8_t sequence,
                            std::uint16_t field, std::span<const std::uint8_t> data);

// The access password of a DIN gateway as its frames carry it: at most 15 characters in
// Windows-1251, zero-terminated, the rest of the 16 bytes zero.
inline constexpr std::size_t kDinPasswordSize = 16;
// "R", MAC, password: 23 bytes, no checksum.
inline constexpr std::size_t kDinRestartSize = 23;
TZelvorBytes DinRestartFrame(const MacAddress& mac, const std::string& password);
// "w", MAC, password, the configuration block (bytes 2–99 of the edited record), the checksum
// over bytes 0–120: 122 bytes.
inline constexpr std::size_t kDinWriteSize = 122;
TZelvorBytes DinWriteFrame(const MacAddress& mac, const std::string& password,
                           const ZEL_FIND_INFO_GKSL_DIN& edited);

// Exactly the three bytes letter, "O", "K".
inline constexpr std::size_t kAcknowledgementSize = 3;
bool IsAcknowledgement(std::span<const std::uint8_t> answer, std::uint8_t letter);

// What an answer to the discovery request is, by its length first and its first byte second.
enum class TAnswerKind {
  Gksl,            // 132 bytes beginning "I": a "ГКСЛ-Е"
  GkslDin,         // 102 bytes beginning "i": a "ГКСЛ-Е-DIN"
  Unintelligible,  // 132 or 102 bytes beginning otherwise
  Unknown,         // any other length: some other device
};
TAnswerKind ClassifyAnswer(std::span<const std::uint8_t> answer);
