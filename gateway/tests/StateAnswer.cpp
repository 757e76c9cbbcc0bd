/*
 * Decodes the gateway's state answers into TGkslState and TGkslDinState, giving nothing for any
 * answer whose size is not exactly the expected one. Multibyte fields are read with GetU16 and
 * GetU32 at fixed offsets and flags from single bits.
 */
#include "gateway/tests/StateAnswer.h"

#include "gateway/RecordBytes.h"

namespace {

// A DIN channel is 16 bytes from base: four 16-bit values, then the received and sent 32-bit
// counters at base + 8 and base + 12.
TDinChannelState ReadChannel(std::span<const std::uint8_t> answer, std::size_t base) {
  TDinChannelState channel;
  channel.receiveWaiting = GetU16(answer, base);
  channel.transmitWaiting = GetU16(answer, base + 2);
  channel.receiveSize = GetU16(answer, base + 4);
  channel.transmitSize = GetU16(answer, base + 6);
  channel.received = GetU32(answer, base + 8);
  channel.sent = GetU32(answer, base + 12);
  return channel;
}

}  // namespace

std::optional<TGkslState> ReadGkslState(std::span<const std::uint8_t> answer) {
  if (answer.size() != kGkslStateSize) return std::nullopt;
  TGkslState state;
  state.receiveWaiting = GetU16(answer, 0);
  state.transmitWaiting = GetU16(answer, 2);
  state.receiveSize = GetU16(answer, 4);
  state.transmitSize = GetU16(answer, 6);
  state.parityErrors = GetU16(answer, 8);
  state.softwareOverflows = GetU16(answer, 10);
  state.hardwareOverflows = GetU16(answer, 12);
  // Bytes 14, 15 and 17 are not read.
  state.lidClosed = (answer[16] & 0x20) != 0;
  state.ctsPassive = (answer[18] & 0x02) != 0;
  state.jumperAbsent = (answer[18] & 0x04) != 0;
  state.rtsPassive = (answer[19] & 0x01) != 0;
  return state;
}

std::optional<TGkslDinState> ReadGkslDinState(std::span<const std::uint8_t> answer) {
  if (answer.size() != kGkslDinStateSize) return std::nullopt;
  TGkslDinState state;
  // Byte 0 is not read; RS-232 takes bytes 1–16 and RS-485 bytes 17–32, then any nonzero byte 33
  // means relay on and byte 34 is the link code.
  state.rs232 = ReadChannel(answer, 1);
  state.rs485 = ReadChannel(answer, 17);
  state.relayOn = answer[33] != 0;
  state.ethernetLink = answer[34];
  return state;
}
