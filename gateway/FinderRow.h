// One gateway row of the finder's device table: the record the gateway sent (or a description
// file gave), how the row is addressed, and the texts of its six cells.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "gateway/ZelFindInfoGksl.h"
#include "gateway/ZelFindInfoGkslDin.h"

using TGatewayRecord = std::variant<ZEL_FIND_INFO_GKSL, ZEL_FIND_INFO_GKSL_DIN>;

inline constexpr int kFinderColumns = 6;
using TRowCells = std::array<std::string, kFinderColumns>;

struct TFinderRow {
  TGatewayRecord record;
  bool oldFirmware = false;   // a "ГКСЛ-Е" reporting version 1.0
  bool byIp = false;          // addressed by its IP address, else through the broadcast address
  bool notAnswering = false;  // set by the availability check until the gateway answers
  TRowCells cells;
};

bool IsDin(const TGatewayRecord& record);
IpAddress RecordIp(const TGatewayRecord& record);
MacAddress RecordMac(const TGatewayRecord& record);
// The record's bytes as the gateway sent them (132 or 102).
std::span<const std::uint8_t> RecordBytes(const TGatewayRecord& record);

// The cells of row number `number`: " " and the number, text identifier, MAC, IP, version and
// interface ("RS-485"/"RS-232", or "ГКСЛ-E-DIN" with a Latin E for the DIN model).
TRowCells RowCells(const TGatewayRecord& record, int number);
// Writes the row's cells and, for a "ГКСЛ-Е", its old-firmware flag.
void FillRow(TFinderRow& row, int number);

// Status panel 1 for a selected gateway: "Версия: " H "." L, and the processor's name after three
// spaces when its code names one. A DIN gateway shows its own version (byte 101 "." byte 100).
std::string VersionLine(const TGatewayRecord& record);

// Bytes as the finder dumps an unknown answer: two upper-case hexadecimal digits and a space each,
// 16 to a line; the line after the last full one is always there (empty for a multiple of 16).
std::vector<std::string> HexDumpLines(std::span<const std::uint8_t> bytes);
