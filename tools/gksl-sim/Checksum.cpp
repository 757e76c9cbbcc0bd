#include "tools/gksl-sim/Checksum.h"

#include <numeric>

namespace gkslsim {

std::uint8_t SumOf(ByteView bytes)
{
  return static_cast<std::uint8_t>(std::accumulate(bytes.begin(), bytes.end(), 0u));
}

std::uint8_t ZeroSumChecksum(ByteView covered)
{
  return static_cast<std::uint8_t>(0x100 - SumOf(covered));
}

bool SumsToZero(ByteView bytes)
{
  return SumOf(bytes) == 0;
}

}  // namespace gkslsim
