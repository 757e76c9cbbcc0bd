/*
 * Derives what the finder shows from a gateway record of either kind: the row's cells, its
 * old-firmware flag, the version line for status panel 1, and the hex dump lines of an unknown
 * answer.
 */
#include "gateway/FinderRow.h"

#include <cstdio>

namespace {

// True for the DIN type, so the visitors below pick the DIN branch at compile time; the GKSL-only
// calls in the other branch are never compiled for a DIN record.
template <typename Kind>
constexpr bool IsDinRecord = std::is_same_v<Kind, ZEL_FIND_INFO_GKSL_DIN>;

}  // namespace

bool IsDin(const TGatewayRecord& record) {
  return std::holds_alternative<ZEL_FIND_INFO_GKSL_DIN>(record);
}

IpAddress RecordIp(const TGatewayRecord& record) {
  return std::visit([](const auto& r) { return r.Ip(); }, record);
}

MacAddress RecordMac(const TGatewayRecord& record) {
  return std::visit([](const auto& r) { return r.Mac(); }, record);
}

std::span<const std::uint8_t> RecordBytes(const TGatewayRecord& record) {
  return std::visit([](const auto& r) { return std::span<const std::uint8_t>(r.bytes); }, record);
}

TRowCells RowCells(const TGatewayRecord& record, int number) {
  return std::visit(
      [number](const auto& r) {
        std::string interface;
        if constexpr (IsDinRecord<std::decay_t<decltype(r)>>)
          interface = "ГКСЛ-E-DIN";
        else
          interface = r.Rs485() ? "RS-485" : "RS-232";
        return TRowCells{" " + std::to_string(number),
                         r.Text(),
                         MacToStr(r.Mac()),
                         IpToStr(r.Ip()),
                         r.VersionText(),
                         interface};
      },
      record);
}

void FillRow(TFinderRow& row, int number) {
  row.cells = RowCells(row.record, number);
  const auto* gksl = std::get_if<ZEL_FIND_INFO_GKSL>(&row.record);
  // A DIN row's oldFirmware is left as it was.
  if (gksl != nullptr) row.oldFirmware = gksl->OldFirmware();
}

std::string VersionLine(const TGatewayRecord& record) {
  return std::visit(
      [](const auto& r) {
        std::string line = "Версия: " + r.VersionText();
        if constexpr (!IsDinRecord<std::decay_t<decltype(r)>>) {
          const std::string processor = r.ProcessorName();
          if (!processor.empty()) line += "   " + processor;
        }
        return line;
      },
      record);
}

std::vector<std::string> HexDumpLines(std::span<const std::uint8_t> bytes) {
  std::vector<std::string> lines(1);
  // Room for two digits, a space and the terminator.
  char pair[4];
  for (std::uint8_t byte : bytes) {
    if (lines.back().size() == 16 * 3) lines.emplace_back();
    std::snprintf(pair, sizeof pair, "%02X ", byte);
    lines.back() += pair;
  }
  // A dump ending on a full line gets an empty line after it: 16 bytes give one 48-character line
  // and an empty one, and no bytes give a single empty line.
  if (lines.back().size() == 16 * 3) lines.emplace_back();
  return lines;
}
