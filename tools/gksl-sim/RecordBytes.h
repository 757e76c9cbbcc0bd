// Little-endian numbers, addresses and texts inside a record or a frame.
#pragma once

#include "support/Ipadr.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace gkslsim {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

void PutLe16(Bytes& bytes, std::size_t offset, std::uint16_t value);
void PutLe32(Bytes& bytes, std::size_t offset, std::uint32_t value);
std::uint16_t GetLe16(ByteView bytes, std::size_t offset);

void PutIp(Bytes& bytes, std::size_t offset, const IpAddress& address);
IpAddress GetIp(ByteView bytes, std::size_t offset);
void PutMac(Bytes& bytes, std::size_t offset, const MacAddress& address);
MacAddress GetMac(ByteView bytes, std::size_t offset);

// A UTF-8 text as Windows-1251 in a zero-padded field, cut to the field. An empty text fills the
// field with 0xFF: the gateway's mark of an identifier that was never set.
void PutText(Bytes& bytes, std::size_t offset, std::size_t size, std::string_view text);
// A UTF-8 text as Windows-1251, zero-terminated inside the field (at most size - 1 bytes).
void PutTerminatedText(Bytes& bytes, std::size_t offset, std::size_t size, std::string_view text);

}  // namespace gkslsim
