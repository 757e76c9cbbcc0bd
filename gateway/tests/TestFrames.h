// The gateway's test commands on the service port: their frames and the checks of their answers.
//
// "L", "S", "C" and "T" travel in the addressed frame, "N", "B" and "P" in the sequenced frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "gateway/ZelvorFrames.h"

inline constexpr std::size_t kLoopBlockSize = 64;
inline constexpr std::size_t kLoopAnswerSize = 67;
inline constexpr std::size_t kOpenChannelAnswerSize = 25;
inline constexpr std::uint8_t kOpenChannelAnswerMark = 21;
// The largest answer to a channel exchange.
inline constexpr std::size_t kChannelAnswerMaxSize = 256;

// 64 bytes (pattern start + i) mod 256.
TAddressedFrame LoopBlockFrame(const MacAddress& mac, std::uint8_t patternStart);
// Exactly 67 bytes whose bytes 3 to 66 are the block sent; bytes 0 to 2 are not examined.
bool LoopAnswerMatches(std::span<const std::uint8_t> answer, std::uint8_t patternStart);

// "S", or "C" to clear the gateway's error counters as well.
TAddressedFrame StateQueryFrame(const MacAddress& mac, bool clearErrors);
// The RTS value has the sense of the state answer's bit: 1 passive, 0 active.
TAddressedFrame RtsFrame(const MacAddress& mac, std::uint8_t value);
// Sequence 0, field 0, data 0 and then 255 (on) or 0 (off).
TZelvorBytes RelayFrame(const MacAddress& mac, bool on);

// Opens the serial channel: data 0, 0, 255, 255, 255, 0.
TZelvorBytes OpenSerialChannelFrame(const MacAddress& mac, std::uint8_t sequence);
// 25 bytes: "B", the sequence byte sent, 21, all of them summing to 0 modulo 256.
bool OpenChannelAnswerGood(std::span<const std::uint8_t> answer, std::uint8_t sequence);

// Moves serial bytes: the field is the data counter, the data at most one byte for the line.
TZelvorBytes ChannelExchangeFrame(const MacAddress& mac, std::uint8_t sequence,
                                  std::uint16_t counter, std::optional<std::uint8_t> byte);
// A good answer: "P", the sequence byte sent, a length L whose L + 4 first bytes (all inside the
// datagram) sum to 0 modulo 256, the data counter sent in bytes 3–4, and m delivered bytes from
// byte 11 on (m in byte 10). Nothing when the answer is not good.
std::optional<std::span<const std::uint8_t>> ChannelAnswerData(std::span<const std::uint8_t> answer,
                                                               std::uint8_t sequence,
                                                               std::uint16_t counter);
