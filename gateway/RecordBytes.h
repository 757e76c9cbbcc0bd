// Reading and writing the fields of the gateways' byte records: little-endian numbers, addresses
// and zero-padded Windows-1251 texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "support/Ipadr.h"

// A field of a record: where it starts and how many bytes it takes.
struct TFieldPlace {
  std::size_t offset;
  std::size_t size;
};

std::uint16_t GetU16(std::span<const std::uint8_t> record, std::size_t offset);
void SetU16(std::span<std::uint8_t> record, std::size_t offset, std::uint16_t value);
std::uint32_t GetU32(std::span<const std::uint8_t> record, std::size_t offset);
void SetU32(std::span<std::uint8_t> record, std::size_t offset, std::uint32_t value);

IpAddress GetIp(std::span<const std::uint8_t> record, std::size_t offset);
void SetIp(std::span<std::uint8_t> record, std::size_t offset, const IpAddress& value);
MacAddress GetMac(std::span<const std::uint8_t> record, std::size_t offset);
void SetMac(std::span<std::uint8_t> record, std::size_t offset, const MacAddress& value);

// The text up to its first zero or to the end of the field, as UTF-8.
std::string GetText(std::span<const std::uint8_t> record, TFieldPlace field);
// As GetText, but a field whose first byte is 0xFF (erased memory) holds no text.
std::string GetErasableText(std::span<const std::uint8_t> record, TFieldPlace field);
// The text in Windows-1251, cut to the field's size (a text that fills the field has no zero),
// the rest of the field zero.
void SetText(std::span<std::uint8_t> record, TFieldPlace field, const std::string& text);
