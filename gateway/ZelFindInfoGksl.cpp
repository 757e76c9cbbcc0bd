/*
 * Parses a gateway answer into the 132-byte record and derives values from its bytes: a serial
 * number from the MAC, bit edits of the serial flags byte, access-list addresses, and the version
 * and processor texts.
 */
#include "gateway/ZelFindInfoGksl.h"

#include <algorithm>

std::optional<ZEL_FIND_INFO_GKSL> ZEL_FIND_INFO_GKSL::FromAnswer(
    std::span<const std::uint8_t> answer) {
  // A shorter or longer answer, or one with another first byte, gives no record.
  if (answer.size() != kSize || answer[0] != kKind) return std::nullopt;
  ZEL_FIND_INFO_GKSL record;
  std::copy(answer.begin(), answer.end(), record.bytes.begin());
  return record;
}

std::uint16_t ZEL_FIND_INFO_GKSL::SerNumOfMac(const MacAddress& mac) {
  // The last two MAC bytes, high then low: 0x12, 0x34 give 4660.
  return static_cast<std::uint16_t>(mac.bytes[4] * 256 + mac.bytes[5]);
}

void ZEL_FIND_INFO_GKSL::SetParity(int parity) {
  // Only the two low bits of `parity` survive the shift and mask: Even (2) becomes 0x08. The other
  // flag bits are kept.
  const int bits = (parity << GkslSerialFlag::ParityShift) & GkslSerialFlag::ParityMask;
  SetFlags(static_cast<std::uint8_t>((Flags() & ~GkslSerialFlag::ParityMask) | bits));
}

void ZEL_FIND_INFO_GKSL::SetFlag(std::uint8_t bit, bool on) {
  SetFlags(static_cast<std::uint8_t>(on ? Flags() | bit : Flags() & ~bit));
}

// Entry 1 starts at byte 68 and each later entry 8 bytes on, so entry 3 lies at 84, with its mask
// at 88.
void ZEL_FIND_INFO_GKSL::SetNetIp(int entry, const IpAddress& value) {
  ::SetIp(bytes, GkslField::NetEntry(entry).offset, value);
}

void ZEL_FIND_INFO_GKSL::SetNetMask(int entry, const IpAddress& value) {
  ::SetIp(bytes, GkslField::NetEntry(entry).offset + 4, value);
}

void ZEL_FIND_INFO_GKSL::SetVersion(std::uint8_t high, std::uint8_t low) {
  bytes[GkslField::VersionH.offset] = high;
  bytes[GkslField::VersionL.offset] = low;
}

std::string ZEL_FIND_INFO_GKSL::VersionText() const {
  return std::to_string(VersionH()) + "." + std::to_string(VersionL());
}

std::string ZEL_FIND_INFO_GKSL::ProcessorName() const {
  // Any code other than the two known ones gives an empty name.
  switch (FlashAdrH()) {
    case kProcessorPic18f2620:
      return "PIC18F2620 (26k22)";
    case kProcessorPic18f2525:
      return "PIC18F2525";
    default:
      return {};
  }
}
