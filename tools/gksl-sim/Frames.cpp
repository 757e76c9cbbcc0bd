/*
 * Matches each request layout against a received datagram and returns views into it. The readers
 * test the fixed or announced length before the checksum, so a short datagram never reaches
 * SumIsZero or an out-of-range subspan. The views returned stay valid only as long as the
 * datagram's buffer does.
 */
#include "tools/gksl-sim/Frames.h"

#include "tools/gksl-sim/Checksum.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char kDiscovery[] = "ZELVOR_FIND_1";
constexpr std::size_t kDiscoverySize = 16;
constexpr std::size_t kAddressedHeader = 11;
constexpr std::size_t kSequencedHeader = 11;
constexpr std::size_t kDinWriteSize = 122;
constexpr std::size_t kDinRestartSize = 23;
constexpr std::size_t kDinBlockSize = 98;

// The password field is 16 bytes long. The text ends at the first zero, or takes all 16 bytes when
// there is none.
std::string PasswordAt(TByteView datagram, std::size_t offset) {
  const auto field = datagram.subspan(offset, kDinPasswordSize);
  const auto end = std::find(field.begin(), field.end(), 0);
  return std::string(field.begin(), end);
}

}  // namespace

bool IsDiscoveryRequest(TByteView datagram) {
  if (datagram.size() != kDiscoverySize) return false;
  // sizeof counts the literal's terminator, so only the text is compared, and the three bytes
  // after it must all be zero.
  const std::size_t textSize = sizeof kDiscovery - 1;
  if (std::memcmp(datagram.data(), kDiscovery, textSize) != 0) return false;
  return std::all_of(datagram.begin() + textSize, datagram.end(),
                     [](std::uint8_t b) { return b == 0; });
}

std::optional<TSimAddressedFrame> ReadAddressedFrame(TByteView datagram) {
  if (datagram.size() < kAddressedHeader) return std::nullopt;
  const std::size_t n = datagram[9];
  // N comes from byte 9. It must fit the 64-byte limit and make the datagram exactly 11 + N long,
  // so with N = 4 only a 15-byte datagram passes.
  if (n > kMaxFrameData || datagram.size() != kAddressedHeader + n) return std::nullopt;
  if (!SumIsZero(datagram)) return std::nullopt;
  return TSimAddressedFrame{datagram[0], GetMacAt(datagram, 1), GetLe16(datagram, 7),
                            datagram.subspan(kAddressedHeader)};
}

std::optional<TShortFrame> ReadShortFrame(TByteView datagram, std::size_t size) {
  if (datagram.size() != size || size < kShortHeaderSize) return std::nullopt;
  const std::size_t n = datagram[3];
  // The sent length is fixed, so N only has to fit inside it. The padding after the header and
  // data is left out of the checksum.
  if (n > kMaxFrameData || kShortHeaderSize + n > size) return std::nullopt;
  const TByteView covered = datagram.first(kShortHeaderSize + n);
  if (!SumIsZero(covered)) return std::nullopt;
  return TShortFrame{datagram[0], GetLe16(datagram, 1), covered.subspan(kShortHeaderSize)};
}

std::optional<TSequencedFrame> ReadSequencedFrame(TByteView datagram) {
  if (datagram.size() < kSequencedHeader + 1) return std::nullopt;
  const std::size_t n = datagram[10];
  // The frame is 12 + N bytes, and the trailing checksum byte is why the data view is cut to
  // exactly N.
  if (n > kMaxFrameData || datagram.size() != kSequencedHeader + n + 1) return std::nullopt;
  if (!SumIsZero(datagram)) return std::nullopt;
  return TSequencedFrame{datagram[0], GetMacAt(datagram, 1), datagram[7], GetLe16(datagram, 8),
                         datagram.subspan(kSequencedHeader, n)};
}

std::optional<TDinFrame> ReadDinWrite(TByteView datagram) {
  if (datagram.size() != kDinWriteSize || !SumIsZero(datagram)) return std::nullopt;
  return TDinFrame{datagram[0], GetMacAt(datagram, 1), PasswordAt(datagram, 7),
                   datagram.subspan(7 + kDinPasswordSize, kDinBlockSize)};
}

std::optional<TDinFrame> ReadDinRestart(TByteView datagram) {
  if (datagram.size() != kDinRestartSize) return std::nullopt;
  return TDinFrame{datagram[0], GetMacAt(datagram, 1), PasswordAt(datagram, 7), {}};
}
