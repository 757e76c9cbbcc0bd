/*
 * Turns the typed attempt count and UDP timeout into numbers, replacing zero and clamping the
 * timeout.
 */
#include "gateway/FinderInput.h"

#include <algorithm>

#include "support/NumberText.h"

int AttemptsFromText(std::string_view text) {
  const int attempts = TextToInt(text);
  return attempts == 0 ? 10 : attempts;
}

int TimeOutFromText(std::string_view text) {
  return std::clamp(TextToInt(text), kMinimumTimeOutUdp, kMaximumTimeOutUdp);
}
