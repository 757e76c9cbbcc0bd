/*
 * Builds the function-4 request and classifies the reply. CheckReply first takes the expected
 * length from the function byte, so an exception reply is complete at 5 bytes. Input shorter than
 * that length is incomplete. Otherwise the CRC is checked over exactly that many bytes, then the
 * address, function and byte count. Bytes past the expected length are ignored.
 */
#include "tools/liftpoll/RtuFrame.h"

namespace {

constexpr std::uint8_t kReadInputRegisters = 4;
constexpr std::uint8_t kExceptionFlag = 0x80;
constexpr std::size_t kExceptionLength = 5;

bool IsException(std::span<const std::uint8_t> received) {
  // With fewer than two bytes the function byte is not there yet, so the reply is assumed normal
  // and its full length is expected.
  return received.size() >= 2 && (received[1] & kExceptionFlag) != 0;
}

bool CrcMatches(std::span<const std::uint8_t> frame) {
  // CheckReply calls this only with at least 5 bytes, so body cannot underflow.
  const std::size_t body = frame.size() - 2;
  const std::uint16_t crc = Crc16(frame.first(body));
  // On the wire the CRC comes low byte first.
  return frame[body] == (crc & 0xFF) && frame[body + 1] == (crc >> 8);
}

TReplyCheck CheckException(const TReadRequest& request, std::span<const std::uint8_t> frame) {
  TReplyCheck check;
  // A request with slave 0 accepts any address in an exception reply.
  const bool addressOk = request.Slave == 0 || frame[0] == request.Slave;
  if (!addressOk || frame[1] != (kReadInputRegisters | kExceptionFlag)) {
    check.Kind = TReplyKind::Mismatch;
    return check;
  }
  check.Kind = TReplyKind::Exception;
  check.ExceptionCode = frame[2];
  return check;
}

TReplyCheck CheckNormal(const TReadRequest& request, std::span<const std::uint8_t> frame) {
  TReplyCheck check;
  const auto byteCount = static_cast<std::uint8_t>(2 * request.Count);
  // A normal reply must echo the request's slave exactly, so for slave 0 only address 0 matches.
  if (frame[0] != request.Slave || frame[1] != kReadInputRegisters || frame[2] != byteCount) {
    check.Kind = TReplyKind::Mismatch;
    return check;
  }
  check.Kind = TReplyKind::Normal;
  check.Registers.reserve(request.Count);
  for (std::size_t i = 0; i < request.Count; ++i) {
    // Registers come high byte first: bytes 0x01 0x2C give 300.
    check.Registers.push_back(static_cast<std::uint16_t>(frame[3 + 2 * i] << 8 | frame[4 + 2 * i]));
  }
  return check;
}

}  // namespace

std::uint16_t Crc16(std::span<const std::uint8_t> bytes) {
  std::uint16_t crc = 0xFFFF;
  for (const std::uint8_t byte : bytes) {
    // Each byte is XORed into the low end, and then its eight bits are shifted out one at a time,
    // least significant first.
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) {
      crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001)
                      : static_cast<std::uint16_t>(crc >> 1);
    }
  }
  return crc;
}

TRequestFrame MakeReadRequest(const TReadRequest& request) {
  TRequestFrame frame{request.Slave,
                      kReadInputRegisters,
                      static_cast<std::uint8_t>(request.First >> 8),
                      static_cast<std::uint8_t>(request.First & 0xFF),
                      static_cast<std::uint8_t>(request.Count >> 8),
                      static_cast<std::uint8_t>(request.Count & 0xFF),
                      0,
                      0};
  // The CRC covers the six header bytes and is appended low byte first. Slave 1, first 0 and count
  // 42 give 01 04 00 00 00 2A followed by the CRC.
  const std::uint16_t crc = Crc16(std::span(frame).first(6));
  frame[6] = static_cast<std::uint8_t>(crc & 0xFF);
  frame[7] = static_cast<std::uint8_t>(crc >> 8);
  return frame;
}

std::size_t ExpectedReplyLength(const TReadRequest& request,
                                std::span<const std::uint8_t> received) {
  if (IsException(received)) return kExceptionLength;
  // A count of 42 expects 89 bytes: 3 header bytes, 84 data bytes and 2 CRC bytes.
  return 5 + 2 * static_cast<std::size_t>(request.Count);
}

TReplyCheck CheckReply(const TReadRequest& request, std::span<const std::uint8_t> received) {
  const std::size_t length = ExpectedReplyLength(request, received);
  if (received.size() < length) return {};
  const auto frame = received.first(length);
  // A CRC error is returned with no registers and exception code 0.
  if (!CrcMatches(frame)) return {TReplyKind::CrcError, 0, {}};
  return IsException(frame) ? CheckException(request, frame) : CheckNormal(request, frame);
}
