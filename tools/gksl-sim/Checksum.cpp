#include "tools/gksl-sim/Checksum.h"

#include <numeric>

std::uint8_t SumOf(TByteView bytes) {
  // The unsigned total is cut to its low byte, which is the sum modulo 256.
  return static_cast<std::uint8_t>(std::accumulate(bytes.begin(), bytes.end(), 0u));
}

std::uint8_t ZeroSumByte(TByteView covered) {
  // A covered sum of 0x30 gives 0xD0; a sum of 0 gives 0x100, which the cast turns into 0.
  return static_cast<std::uint8_t>(0x100 - SumOf(covered));
}

bool SumIsZero(TByteView bytes) { return SumOf(bytes) == 0; }
