/*
 * Writes and reads fields at fixed offsets of a byte buffer: 16- and 32-bit numbers low byte
 * first, 4-byte IPv4 and 6-byte MAC addresses, and texts converted to Windows-1251. No function
 * checks bounds or grows the buffer, so the caller must size it to cover offset plus the field.
 */
#include "tools/gksl-sim/RecordBytes.h"

#include "support/Codec1251.h"

#include <algorithm>
#include <string>

void PutLe16(TBytes& bytes, std::size_t offset, std::uint16_t value) {
  bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

void PutLe32(TBytes& bytes, std::size_t offset, std::uint32_t value) {
  // The low half goes first, so 0x12345678 is written as 78 56 34 12.
  PutLe16(bytes, offset, static_cast<std::uint16_t>(value & 0xFFFF));
  PutLe16(bytes, offset + 2, static_cast<std::uint16_t>(value >> 16));
}

std::uint16_t GetLe16(TByteView bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

void PutIp(TBytes& bytes, std::size_t offset, const IpAddress& address) {
  std::copy(address.bytes.begin(), address.bytes.end(), bytes.begin() + static_cast<long>(offset));
}

IpAddress GetIpAt(TByteView bytes, std::size_t offset) {
  IpAddress address;
  std::copy_n(bytes.begin() + static_cast<long>(offset), 4, address.bytes.begin());
  return address;
}

void PutMac(TBytes& bytes, std::size_t offset, const MacAddress& address) {
  std::copy(address.bytes.begin(), address.bytes.end(), bytes.begin() + static_cast<long>(offset));
}

MacAddress GetMacAt(TByteView bytes, std::size_t offset) {
  MacAddress address;
  std::copy_n(bytes.begin() + static_cast<long>(offset), 6, address.bytes.begin());
  return address;
}

namespace {

void PutCut(TBytes& bytes, std::size_t offset, std::size_t size, std::string_view text) {
  const std::string encoded = Utf8ToCp1251(text);
  // Zeroing the whole field first leaves zero padding after a short text. A longer text is cut at
  // size bytes with no terminator.
  std::fill_n(bytes.begin() + static_cast<long>(offset), size, 0);
  std::copy_n(encoded.begin(), std::min(size, encoded.size()),
              bytes.begin() + static_cast<long>(offset));
}

}  // namespace

void PutText(TBytes& bytes, std::size_t offset, std::size_t size, std::string_view text) {
  if (text.empty()) {
    std::fill_n(bytes.begin() + static_cast<long>(offset), size, 0xFF);
    return;
  }
  PutCut(bytes, offset, size, text);
}

void PutTerminatedText(TBytes& bytes, std::size_t offset, std::size_t size, std::string_view text) {
  PutCut(bytes, offset, size, text);
  // The last byte is forced to zero after the copy, so a text that filled the field loses its
  // final byte: a 16-byte field keeps at most 15.
  bytes[offset + size - 1] = 0;
}
