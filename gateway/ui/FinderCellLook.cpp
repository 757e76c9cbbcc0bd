/*
 * Turns a finder row's flags into cell colours: data cells start lime, yellow in the IP column for
 * rows found by address, red in the version column for old firmware, white without a row; fixed
 * cells turn red for a gateway that stopped answering.
 */
#include "gateway/ui/FinderCellLook.h"

#include "gateway/FinderRow.h"

namespace {

constexpr int kIpColumn = 3;
constexpr int kVersionColumn = 4;

TRgb BaseColour(const TFinderRow* row, int column) {
  if (row == nullptr) return kWhite;
  if (column == kIpColumn && row->byIp) return kYellow;
  if (column == kVersionColumn && row->oldFirmware) return kRed;
  return kLime;
}

}  // namespace

TCellLook FixedCellLook(const TFinderRow* row) {
  const bool silent = row != nullptr && row->notAnswering;
  return {silent ? kRed : kFixedGrey, kBlack, true};
}

TCellLook DataCellLook(const TFinderRow* row, int column, bool selected) {
  const TRgb base = BaseColour(row, column);
  if (selected) return {kBlue, base, false};
  return {base, kBlack, false};
}
