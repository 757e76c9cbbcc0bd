// The zero-sum checksum of the gateway's service protocol: the covered bytes and the checksum byte
// add up to 0 modulo 256.
#pragma once

#include "tools/gksl-sim/RecordBytes.h"

std::uint8_t SumOf(TByteView bytes);
// The byte that makes the covered bytes sum to zero.
std::uint8_t ZeroSumByte(TByteView covered);
bool SumIsZero(TByteView bytes);
