// Description files: the settings of one "ГКСЛ-Е" gateway, its record as found, kept as the keys of
// section "DATA" in an INI file named after its MAC address, and the comparison of a gateway with
// such a file.
//
// The file holds the configuration fields only: bytes 0, 1, 23 to 25, 28 to 30 and 100 to 128 of
// the record are not stored, and a record loaded from a file keeps whatever it held there.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gateway/ZelFindInfoGksl.h"
#include "gateway/ZelvorChannel.h"
#include "support/Ipadr.h"

// "00-1A-2B-3C-4D-5E.gksl".
std::string DescriptionFileName(const MacAddress& mac);

// A key of section "DATA" and its value, as the file holds them.
struct TDescriptionKey {
  std::string key;
  std::string value;
};

// Every key of a description file of the record, in the file's order, "ByIP" last.
std::vector<TDescriptionKey> DescriptionKeys(const ZEL_FIND_INFO_GKSL& record, bool byIp);

// Writes the record's fields and the row's addressing mode ("ByIP") as a file of its own: a file
// at the path is replaced whole and at once, so it holds exactly these keys. False when the file
// could not be written; the caller does not tell the user.
bool SaveDescription(const ZEL_FIND_INFO_GKSL& record, const std::string& path, bool byIp);

// Fills the record's stored fields from the file and returns its "ByIP"; nothing when no file
// exists at the path or it cannot be read. Missing keys read as empty (addresses 0.0.0.0, numbers
// 0), numbers keep their low 16 or 8 bits, texts their first 16 or 8 Windows-1251 bytes.
std::optional<bool> LoadDescription(const std::string& path, ZEL_FIND_INFO_GKSL& record);

// Compares the gateway as found with the file, field by field, and tells every difference in the
// message list: the number of differences, or -1 when the file is missing or cannot be read.
int CompareWithFile(const ZEL_FIND_INFO_GKSL& found, const std::string& path,
                    TZelvorReport& report);
