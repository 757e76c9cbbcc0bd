// How a cell of the finder's table looks: its starting colour (the gradient darkens it downwards),
// its text colour and weight. Fixed cells are the header row and the number column.
#pragma once

#include "support/Rgb.h"

struct TFinderRow;

struct TCellLook {
  TRgb fill;
  TRgb text;
  bool bold = false;
  friend bool operator==(const TCellLook&, const TCellLook&) = default;
};

inline constexpr TRgb kFixedGrey{239, 239, 239};
inline constexpr TRgb kBlue{0, 0, 255};

// A fixed cell of a row (null: the header row, or a row without a gateway).
TCellLook FixedCellLook(const TFinderRow* row);
// A data cell (column 1..5) of a row (null: no gateway in it); a selected cell is blue with its
// text in the colour it would have been painted in.
TCellLook DataCellLook(const TFinderRow* row, int column, bool selected);
