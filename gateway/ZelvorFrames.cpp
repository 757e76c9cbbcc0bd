/*
 * Builds the protocol's request frames byte by byte and reads the gateways' short answers.
 * Variable-length frames grow in a vector through the little-endian and MAC append helpers, and
 * are sealed last by appending ZeroSumChecksum. The fixed TAddressedFrame is filled in place and
 * sealed into byte 10 at send time. Short frames keep a zero in byte 4 while summing.
 * IsAcknowledgement and ClassifyAnswer look only at lengths and leading bytes.
 */
#include "gateway/ZelvorFrames.h"

#include <algorithm>
#include <numeric>

#include "gateway/RecordBytes.h"
#include "gateway/ZelFindInfoGksl.h"
#include "gateway/ZelFindInfoGkslDin.h"
#include "support/Codec1251.h"

namespace {

void PutMac(TZelvorBytes& frame, const MacAddress& mac) {
  frame.insert(frame.end(), mac.bytes.begin(), mac.bytes.end());
}

void PutU16(TZelvorBytes& frame, std::uint16_t value) {
  // Low byte first: 0x1234 goes out as 0x34, 0x12.
  frame.push_back(static_cast<std::uint8_t>(value));
  frame.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutPassword(TZelvorBytes& frame, const std::string& password) {
  std::array<std::uint8_t, kDinPasswordSize> field{};
  // SetText sees only the first 15 bytes, so byte 15 of the zeroed field always stays zero.
  SetText(field, {0, kDinPasswordSize - 1}, password);
  frame.insert(frame.end(), field.begin(), field.end());
}

void Seal(TZelvorBytes& frame) { frame.push_back(ZeroSumChecksum(frame)); }

}  // namespace

std::uint8_t ZeroSumChecksum(std::span<const std::uint8_t> covered) {
  const unsigned sum = std::accumulate(covered.begin(), covered.end(), 0u);
  // Example: covered bytes summing to 709 leave 197 modulo 256, so the byte is 59 and 197 + 59 =
  // 256. A sum already at 0 modulo 256 gives 256, which the cast turns into 0.
  return static_cast<std::uint8_t>(256 - sum % 256);
}

bool SumsToZero(std::span<const std::uint8_t> bytes) {
  return std::accumulate(bytes.begin(), bytes.end(), 0u) % 256 == 0;
}

TZelvorBytes DiscoveryRequest(int family) {
  static constexpr char kText[] = "ZELVOR_FIND_";
  TZelvorBytes request(kDiscoverySize, 0);
  // Twelve text characters without the literal's terminator; byte 12 gets the family digit, '1'
  // for family 1, and bytes 13 to 15 keep their zeros.
  std::copy(kText, kText + 12, request.begin());
  request[12] = static_cast<std::uint8_t>('0' + family);
  return request;
}

TAddressedFrame::TAddressedFrame(std::uint8_t letter, const MacAddress& mac,
                                 std::uint16_t parameter, std::span<const std::uint8_t> data) {
  // Data past 64 bytes is dropped: 70 bytes give a length of 64 in byte 9 and a Sendable of 75
  // bytes.
  const std::size_t length = std::min(data.size(), kMaxData);
  bytes[0] = letter;
  SetMac(bytes, 1, mac);
  SetU16(bytes, 7, parameter);
  bytes[9] = static_cast<std::uint8_t>(length);
  // Bytes beyond the data stay zero from the member initializer, and byte 10 stays zero until
  // Seal.
  std::copy_n(data.begin(), length, bytes.begin() + kHeaderSize);
}

void TAddressedFrame::Seal() {
  // Byte 10 lies inside Sendable, so it is cleared before summing; otherwise a second Seal would
  // add the old checksum into the new one.
  bytes[10] = 0;
  bytes[10] = ZeroSumChecksum(Sendable());
}

namespace {

TZelvorBytes ShortFrame(std::uint8_t letter, std::uint16_t parameter,
                        std::span<const std::uint8_t> data) {
  const std::size_t length = std::min(data.size(), TAddressedFrame::kMaxData);
  TZelvorBytes frame{letter};
  PutU16(frame, parameter);
  frame.push_back(static_cast<std::uint8_t>(length));
  frame.push_back(0);  // the checksum's place, so it adds nothing to the sum
  frame.insert(frame.end(), data.begin(), data.begin() + static_cast<std::ptrdiff_t>(length));
  // Example, the short restart: 'R' is 0x52 and the other bytes are zero, so the checksum is 256 −
  // 82 = 174 and the frame is 52 00 00 00 AE.
  frame[4] = ZeroSumChecksum(frame);
  return frame;
}

}  // namespace

TZelvorBytes ShortWriteFrame(std::uint16_t configOffset, std::span<const std::uint8_t> data) {
  TZelvorBytes frame = ShortFrame(ZelvorCommand::Write, configOffset, data);
  // Only shorter writes are padded, because 5 header bytes plus the 64-byte maximum already make
  // 69. Zero padding leaves the checksum valid.
  frame.resize(std::max(frame.size(), kShortWriteSize), 0);
  return frame;
}

TZelvorBytes ShortRestartFrame() { return ShortFrame(ZelvorCommand::Restart, 0, {}); }

TZelvorBytes SequencedFrame(std::uint8_t letter, const MacAddress& mac, std::uint8_t sequence,
                            std::uint16_t field, std::span<const std::uint8_t> data) {
  TZelvorBytes frame{letter};
  PutMac(frame, mac);
  frame.push_back(sequence);
  PutU16(frame, field);
  // Unlike the addressed frame, the data here is not cut to a maximum.
  frame.push_back(static_cast<std::uint8_t>(data.size()));
  frame.insert(frame.end(), data.begin(), data.end());
  // The checksum is appended after the data, so it covers all the bytes before it.
  Seal(frame);
  return frame;
}

TZelvorBytes DinRestartFrame(const MacAddress& mac, const std::string& password) {
  TZelvorBytes frame{ZelvorCommand::Restart};
  PutMac(frame, mac);
  PutPassword(frame, password);
  // No Seal: the DIN restart ends with the password, at 23 bytes.
  return frame;
}

TZelvorBytes DinWriteFrame(const MacAddress& mac, const std::string& password,
                           const ZEL_FIND_INFO_GKSL_DIN& edited) {
  TZelvorBytes frame{ZelvorCommand::DinWrite};
  PutMac(frame, mac);
  PutPassword(frame, password);
  const auto block = edited.ConfigBlock();
  // The configuration block follows the letter, MAC and password; Seal then appends the final
  // checksum byte.
  frame.insert(frame.end(), block.begin(), block.end());
  Seal(frame);
  return frame;
}

bool IsAcknowledgement(std::span<const std::uint8_t> answer, std::uint8_t letter) {
  // The size is tested first, so the three indexes are never read from a shorter answer.
  return answer.size() == kAcknowledgementSize && answer[0] == letter && answer[1] == 'O' &&
         answer[2] == 'K';
}

TAnswerKind ClassifyAnswer(std::span<const std::uint8_t> answer) {
  // Length decides first; the first byte only tells a known device from an unintelligible answer
  // of the same length.
  if (answer.size() == ZEL_FIND_INFO_GKSL::kSize)
    return answer[0] == ZEL_FIND_INFO_GKSL::kKind ? TAnswerKind::Gksl : TAnswerKind::Unintelligible;
  if (answer.size() == ZEL_FIND_INFO_GKSL_DIN::kSize)
    return answer[0] == ZEL_FIND_INFO_GKSL_DIN::kKind ? TAnswerKind::GkslDin
                                                      : TAnswerKind::Unintelligible;
  return TAnswerKind::Unknown;
}
