// The "ГКСЛ-Е" serial rate and its 16-bit divisor: rate = 6250000 / (divisor + 1).
#pragma once

#include <cstdint>

inline constexpr int kBaudClock = 6250000;
// The rates whose divisor fits 16 bits.
inline constexpr int kLowestBaud = 96;
inline constexpr int kHighestBaud = kBaudClock;

int RateOfDivisor(std::uint16_t divisor);
// The rate brought into kLowestBaud..kHighestBaud first, so that the divisor never wraps.
std::uint16_t DivisorOfRate(int rate);
// The first of the twelve listed rates whose divisor is this one (0 to 11), else the last item.
int BaudItemOfDivisor(std::uint16_t divisor);
