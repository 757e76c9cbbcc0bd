/*
 * Parses a DIN gateway's 102-byte answer and handles the parts of its record that need more than a
 * single byte access: the serial number, the network flag bits, the two serial channels and the
 * version.
 */
#include "gateway/ZelFindInfoGkslDin.h"

#include <algorithm>

std::optional<ZEL_FIND_INFO_GKSL_DIN> ZEL_FIND_INFO_GKSL_DIN::FromAnswer(
    std::span<const std::uint8_t> answer) {
  // An "I" answer of the other model, or any other length, is refused here.
  if (answer.size() != kSize || answer[0] != kKind) return std::nullopt;
  ZEL_FIND_INFO_GKSL_DIN record;
  std::copy(answer.begin(), answer.end(), record.bytes.begin());
  return record;
}

void ZEL_FIND_INFO_GKSL_DIN::SetSerialNumber(const std::string& value) {
  // Nine characters at most: the tenth byte always stays the terminating zero.
  TFieldPlace field = GkslDinField::SerialNumber;
  // SetText then sees a 9-byte field, so a longer text is cut to nine bytes and byte 29 keeps its
  // zero.
  bytes[field.offset + field.size - 1] = 0;
  --field.size;
  ::SetText(bytes, field, value);
}

void ZEL_FIND_INFO_GKSL_DIN::SetNetFlag(std::uint8_t bit, bool on) {
  // The other bits are kept: setting Dhcp (0x10) on 0x03 gives 0x13.
  SetNetFlags(static_cast<std::uint8_t>(on ? NetFlags() | bit : NetFlags() & ~bit));
}

TDinChannelSettings ZEL_FIND_INFO_GKSL_DIN::Channel(TDinChannel channel) const {
  // The RS-232 channel starts at byte 80 and the RS-485 channel at 90. For RS-485 the baud rate
  // lies in bytes 91 to 94, low byte first, and the port in bytes 95 to 96.
  const std::size_t base = ChannelOffset(channel);
  TDinChannelSettings settings;
  settings.serverType = bytes[base + GkslDinField::ChannelServerType];
  settings.baud = GetU32(bytes, base + GkslDinField::ChannelBaud);
  settings.port = GetU16(bytes, base + GkslDinField::ChannelPort);
  settings.line = bytes[base + GkslDinField::ChannelLine];
  settings.delay = GetU16(bytes, base + GkslDinField::ChannelDelay);
  return settings;
}

void ZEL_FIND_INFO_GKSL_DIN::SetChannel(TDinChannel channel, const TDinChannelSettings& settings) {
  // Writes the same offsets Channel reads, so a settings value read back compares equal.
  const std::size_t base = ChannelOffset(channel);
  bytes[base + GkslDinField::ChannelServerType] = settings.serverType;
  SetU32(bytes, base + GkslDinField::ChannelBaud, settings.baud);
  SetU16(bytes, base + GkslDinField::ChannelPort, settings.port);
  bytes[base + GkslDinField::ChannelLine] = settings.line;
  SetU16(bytes, base + GkslDinField::ChannelDelay, settings.delay);
}

void ZEL_FIND_INFO_GKSL_DIN::SetVersion(std::uint8_t high, std::uint8_t low) {
  bytes[GkslDinField::VersionH.offset] = high;
  bytes[GkslDinField::VersionL.offset] = low;
}

// The high byte comes first: VersionH 2 and VersionL 5 give "2.5".
std::string ZEL_FIND_INFO_GKSL_DIN::VersionText() const {
  return std::to_string(VersionH()) + "." + std::to_string(VersionL());
}
