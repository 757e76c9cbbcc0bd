/*
 * Converts between a serial rate and its divisor with integer division, and matches divisors
 * against the dialog's listed rates.
 */
#include "gateway/settings/BaudDivisor.h"

#include <algorithm>

#include "gateway/settings/GkslESetCore.h"
#include "gateway/settings/GkslSettingsText.h"
#include "support/NumberText.h"

int RateOfDivisor(std::uint16_t divisor) { return kBaudClock / (divisor + 1); }

std::uint16_t DivisorOfRate(int rate) {
  // Example: 9600 gives 6250000 / 9600 = 651, less 1 is 650.
  return static_cast<std::uint16_t>(kBaudClock / std::clamp(rate, kLowestBaud, kHighestBaud) - 1);
}

int BaudItemOfDivisor(std::uint16_t divisor) {
  for (int item = 0; item < kBaudOtherItem; ++item) {
    const int rate = TextToInt(GkslSettingsText::BaudItems[static_cast<std::size_t>(item)]);
    if (kBaudClock / rate - 1 == divisor) return item;
  }
  return kBaudOtherItem;
}
