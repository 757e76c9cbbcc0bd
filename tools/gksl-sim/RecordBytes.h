// Little-endian numbers, addresses and texts inside a record or a frame.
#pragma once

#include "support/Ipadr.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

using TBytes = std::vector<std::uint8_t>;
using TByteView = std::span<const std::uint8_t>;

void PutLe16(TBytes& bytes, std::size_t offset, std::uint16_t value);
void PutLe32(TBytes& bytes, std::size_t offset, std::uint32_t value);
std::uint16_t GetLe16(TByteView bytes, std::size_t offset);

void PutIp(TBytes& bytes, std::size_t offset, const IpAddress& address);
IpAddress GetIpAt(TByteView bytes, std::size_t offset);
void PutMac(TBytes& bytes, std::size_t offset, const MacAddress& address);
MacAddress GetMacAt(TByteView bytes, std::size_t offset);

// A UTF-8 text as Windows-1251 in a zero-padded field, cut to the field. An empty text fills the
// field with 0xFF: the gateway's mark of an identifier that was never set.
void PutText(TBytes& bytes, std::size_t offset, std::size_t size, std::string_view text);
// A UTF-8 text as Windows-1251, zero-terminated inside the field (at most size - 1 bytes).
void PutTerminatedText(TBytes& bytes, std::size_t offset, std::size_t size, std::string_view text);
