/*
 * Reads and writes a record's fields in place: numbers little-endian, built from byte pairs;
 * addresses as raw byte copies; texts converted between UTF-8 and Windows-1251 at the field's
 * bounds. Callers must keep every offset and field inside the record.
 */
#include "gateway/RecordBytes.h"

#include <algorithm>

#include "support/Codec1251.h"

std::uint16_t GetU16(std::span<const std::uint8_t> record, std::size_t offset) {
  // Low byte first, so bytes 0x34, 0x12 give 0x1234. The bytes are promoted to int before the
  // shift, so the high byte keeps all its bits.
  return static_cast<std::uint16_t>(record[offset] | record[offset + 1] << 8);
}

void SetU16(std::span<std::uint8_t> record, std::size_t offset, std::uint16_t value) {
  record[offset] = static_cast<std::uint8_t>(value);
  record[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint32_t GetU32(std::span<const std::uint8_t> record, std::size_t offset) {
  // The lower half comes from `offset`, so bytes 01 02 03 04 give 0x04030201.
  return static_cast<std::uint32_t>(GetU16(record, offset)) |
         static_cast<std::uint32_t>(GetU16(record, offset + 2)) << 16;
}

void SetU32(std::span<std::uint8_t> record, std::size_t offset, std::uint32_t value) {
  SetU16(record, offset, static_cast<std::uint16_t>(value));
  SetU16(record, offset + 2, static_cast<std::uint16_t>(value >> 16));
}

IpAddress GetIp(std::span<const std::uint8_t> record, std::size_t offset) {
  IpAddress address;
  std::copy_n(record.begin() + static_cast<std::ptrdiff_t>(offset), 4, address.bytes.begin());
  return address;
}

void SetIp(std::span<std::uint8_t> record, std::size_t offset, const IpAddress& value) {
  std::copy(value.bytes.begin(), value.bytes.end(),
            record.begin() + static_cast<std::ptrdiff_t>(offset));
}

MacAddress GetMac(std::span<const std::uint8_t> record, std::size_t offset) {
  MacAddress address;
  std::copy_n(record.begin() + static_cast<std::ptrdiff_t>(offset), 6, address.bytes.begin());
  return address;
}

void SetMac(std::span<std::uint8_t> record, std::size_t offset, const MacAddress& value) {
  std::copy(value.bytes.begin(), value.bytes.end(),
            record.begin() + static_cast<std::ptrdiff_t>(offset));
}

std::string GetText(std::span<const std::uint8_t> record, TFieldPlace field) {
  const auto bytes = record.subspan(field.offset, field.size);
  // The text ends at the first zero. With no zero the whole field is taken, so a text that fills
  // its field reads back whole.
  const auto end = std::find(bytes.begin(), bytes.end(), 0);
  return Cp1251ToUtf8(std::string(bytes.begin(), end));
}

std::string GetErasableText(std::span<const std::uint8_t> record, TFieldPlace field) {
  // Only the first byte is checked. A field whose later bytes are 0xFF is still read as text.
  if (record[field.offset] == 0xFF) return {};
  return GetText(record, field);
}

void SetText(std::span<std::uint8_t> record, TFieldPlace field, const std::string& text) {
  const std::string bytes = Utf8ToCp1251(text);
  const auto place = record.subspan(field.offset, field.size);
  // Zeroing first leaves no byte of an earlier, longer text. A text as long as the field or longer
  // is cut and keeps no zero.
  std::fill(place.begin(), place.end(), 0);
  std::copy_n(bytes.begin(), std::min(bytes.size(), field.size), place.begin());
}
