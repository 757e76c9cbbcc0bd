/*
 * Builds the service-port test frames (loop block, state query, RTS, relay, opening the serial
 * channel and the channel exchange) and checks the answers to the loop block, the opening and the
 * exchange. Addressed frames carry the MAC, a field and data; sequenced frames also carry a
 * sequence byte and a 16-bit field, and their answers are accepted only when they echo that
 * sequence.
 */
#include "gateway/tests/TestFrames.h"

#include <array>

#include "gateway/RecordBytes.h"

TAddressedFrame LoopBlockFrame(const MacAddress& mac, std::uint8_t patternStart) {
  std::array<std::uint8_t, kLoopBlockSize> block{};
  for (std::size_t i = 0; i < block.size(); ++i)
    block[i] = static_cast<std::uint8_t>(patternStart + i);
  return TAddressedFrame(ZelvorCommand::Loop, mac, 0, block);
}

bool LoopAnswerMatches(std::span<const std::uint8_t> answer, std::uint8_t patternStart) {
  if (answer.size() != kLoopAnswerSize) return false;
  for (std::size_t i = 0; i < kLoopBlockSize; ++i)
    if (answer[3 + i] != static_cast<std::uint8_t>(patternStart + i)) return false;
  return true;
}

TAddressedFrame StateQueryFrame(const MacAddress& mac, bool clearErrors) {
  return TAddressedFrame(clearErrors ? ZelvorCommand::StateClearing : ZelvorCommand::State, mac);
}

TAddressedFrame RtsFrame(const MacAddress& mac, std::uint8_t value) {
  const std::array<std::uint8_t, 1> data{value};
  return TAddressedFrame(ZelvorCommand::Rts, mac, 0, data);
}

TZelvorBytes RelayFrame(const MacAddress& mac, bool on) {
  // The first data byte is always 0; the second is 255 for on and 0 for off.
  const std::array<std::uint8_t, 2> data{0, static_cast<std::uint8_t>(on ? 255 : 0)};
  return SequencedFrame(ZelvorCommand::Relay, mac, 0, 0, data);
}

TZelvorBytes OpenSerialChannelFrame(const MacAddress& mac, std::uint8_t sequence) {
  static constexpr std::array<std::uint8_t, 6> kData{0, 0, 255, 255, 255, 0};
  return SequencedFrame(ZelvorCommand::OpenChannel, mac, sequence, 0, kData);
}

bool OpenChannelAnswerGood(std::span<const std::uint8_t> answer, std::uint8_t sequence) {
  return answer.size() == kOpenChannelAnswerSize && answer[0] == ZelvorCommand::OpenChannel &&
         answer[1] == sequence && answer[2] == kOpenChannelAnswerMark && SumsToZero(answer);
}

TZelvorBytes ChannelExchangeFrame(const MacAddress& mac, std::uint8_t sequence,
                                  std::uint16_t counter, std::optional<std::uint8_t> byte) {
  // The span points into the parameter `byte` itself, so it lives only for this call; no byte
  // gives an empty data part.
  const std::span<const std::uint8_t> data =
      byte ? std::span<const std::uint8_t>(&*byte, 1) : std::span<const std::uint8_t>();
  return SequencedFrame(ZelvorCommand::ChannelExchange, mac, sequence, counter, data);
}

std::optional<std::span<const std::uint8_t>> ChannelAnswerData(std::span<const std::uint8_t> answer,
                                                               std::uint8_t sequence,
                                                               std::uint16_t counter) {
  constexpr std::size_t kDataStart = 11;
  // Eleven bytes must be present before bytes 2, 3–4 and 10 are read.
  if (answer.size() < kDataStart) return std::nullopt;
  // Byte 2 plus 4 gives the summed length, e.g. 10 means the first 14 bytes must fit in the answer
  // and sum to zero modulo 256.
  const std::size_t summed = answer[2] + std::size_t{4};
  if (answer[0] != ZelvorCommand::ChannelExchange || answer[1] != sequence ||
      summed > answer.size() || !SumsToZero(answer.first(summed)) || GetU16(answer, 3) != counter)
    return std::nullopt;
  const std::size_t delivered = answer[10];
  if (kDataStart + delivered > answer.size()) return std::nullopt;
  // The returned span views the answer's own storage, so it must not outlive it.
  return answer.subspan(kDataStart, delivered);
}
