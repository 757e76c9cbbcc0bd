// What the finder makes of the numbers typed into its two settings boxes.
#pragma once

#include <string_view>

// The finder's section of the settings file.
inline constexpr const char* kFinderSection = "FindGKSL";

inline constexpr int kDefaultAttempts = 3;
inline constexpr int kDefaultTimeOutUdp = 3000;
inline constexpr int kMinimumTimeOutUdp = 50;
inline constexpr int kMaximumTimeOutUdp = 60000;

// The leading decimal integer; 0 (also for text without one) becomes 10. No other limit.
int AttemptsFromText(std::string_view text);
// The leading decimal integer, raised to 50 and lowered to 60000.
int TimeOutFromText(std::string_view text);
