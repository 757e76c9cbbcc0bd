// Found-device list files (".find"): which gateways the finder's table held, so that the table can
// be rebuilt without a search. Section "List" maps row numbers ("1", "2", ...) to the names of the
// rows' description files, which lie in the list file's folder.
#pragma once

#include <functional>
#include <span>
#include <string>

#include "gateway/DescribedRow.h"
#include "gateway/ZelFindInfoGksl.h"
#include "gateway/ZelvorChannel.h"

// Writes each row's description file beside the list and names it under the row's number. An
// existing list is updated, not replaced: keys beyond the rows saved stay. A DIN row is left out
// (the user is told) and the keys count the rows saved, so that a load never stops at a gap.
// False when the list could not be written.
bool SaveList(const std::string& path, std::span<const TDescribedRow> rows, TZelvorReport& report);

// Takes a row read back from a list: the finder adds it to its table.
using TAddListedRow = std::function<void(const ZEL_FIND_INFO_GKSL& record, bool byIp)>;

// Reads rows 1, 2, ... until a number has no key or its file does not exist; an entry whose file
// cannot be read is skipped. Each row read is told and handed to addRow. The list file stays as it
// was. False when there is no list file or it cannot be read.
bool LoadList(const std::string& path, TZelvorReport& report, const TAddListedRow& addRow);
