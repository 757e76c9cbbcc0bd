// Colours and texts of the test window's labels and indicators, as plain values.
#pragma once

#include <string>

#include "support/Rgb.h"

inline constexpr TRgb kTestPaleYellow{255, 255, 168};
inline constexpr TRgb kTestLightRed{255, 94, 94};
inline constexpr TRgb kTestSilver{192, 192, 192};
inline constexpr TRgb kTestGrey{128, 128, 128};

// A label with a coloured background, or an indicator rectangle with the label beside it.
struct TTestLabel {
  std::string text;
  TRgb colour;
  friend bool operator==(const TTestLabel&, const TTestLabel&) = default;
};
