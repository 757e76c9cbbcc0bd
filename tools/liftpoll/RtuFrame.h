// Modbus RTU frames of the dispatching side: the function-4 request and the check of a reply.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The standard Modbus CRC-16 (start 0xFFFF, polynomial 0xA001 reflected, no final XOR).
std::uint16_t Crc16(std::span<const std::uint8_t> bytes);

// What the console asks for: read input registers.
struct TReadRequest {
  std::uint8_t Slave = 1;
  std::uint16_t First = 0;
  std::uint16_t Count = 42;
};

using TRequestFrame = std::array<std::uint8_t, 8>;

// Address, function 4, first register and count high byte first, CRC low byte first.
TRequestFrame MakeReadRequest(const TReadRequest& request);

enum class TReplyKind {
  Incomplete,  // fewer bytes than a reply of this kind needs (a time-out)
  Normal,      // registers decoded
  Exception,   // an exception reply with its code
  CrcError,    // the bytes of a whole reply, but the CRC does not match
  Mismatch,    // a whole reply with a correct CRC that does not answer the request
};

struct TReplyCheck {
  TReplyKind Kind = TReplyKind::Incomplete;
  std::uint8_t ExceptionCode = 0;
  std::vector<std::uint16_t> Registers;
};

// How many bytes the reply to the request takes, judged by what has arrived so far: an exception
// reply (function byte with bit 7) is 5 bytes, a normal one 5 + 2 * count.
std::size_t ExpectedReplyLength(const TReadRequest& request,
                                std::span<const std::uint8_t> received);

// Classifies the received bytes as the reply to the request. A broadcast request (address 0) is
// answered with 0 in a normal reply, but with the lift's own address in an exception reply.
TReplyCheck CheckReply(const TReadRequest& request, std::span<const std::uint8_t> received);
