// A colour as the windows paint it: red, green and blue, one byte each. The cores say what colour
// a cell, label or indicator has with it; the windows turn it into their own colour type.
#pragma once

#include <cstdint>

struct TRgb {
  std::uint8_t red = 0, green = 0, blue = 0;
  friend bool operator==(const TRgb&, const TRgb&) = default;
};

inline constexpr TRgb kRed{255, 0, 0};
inline constexpr TRgb kLime{0, 255, 0};
inline constexpr TRgb kYellow{255, 255, 0};
inline constexpr TRgb kWhite{255, 255, 255};
inline constexpr TRgb kBlack{0, 0, 0};
