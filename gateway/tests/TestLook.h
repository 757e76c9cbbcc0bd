// Colours and texts of the test window's labels and indicators, as plain values.
#pragma once

#include <cstdint>
#include <string>

struct TTestRgb {
  std::uint8_t red = 0, green = 0, blue = 0;
  friend bool operator==(const TTestRgb&, const TTestRgb&) = default;
};

inline constexpr TTestRgb kTestYellow{255, 255, 0};
inline constexpr TTestRgb kTestPaleYellow{255, 255, 168};
inline constexpr TTestRgb kTestLightRed{255, 94, 94};
inline constexpr TTestRgb kTestSilver{192, 192, 192};
inline constexpr TTestRgb kTestRed{255, 0, 0};
inline constexpr TTestRgb kTestGreen{0, 255, 0};
inline constexpr TTestRgb kTestGrey{128, 128, 128};
inline constexpr TTestRgb kTestWhite{255, 255, 255};

// A label with a coloured background, or an indicator rectangle with the label beside it.
struct TTestLabel {
  std::string text;
  TTestRgb colour;
  friend bool operator==(const TTestLabel&, const TTestLabel&) = default;
};
