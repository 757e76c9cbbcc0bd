// What the finder and the command-line tool do with description files for the rows of a table:
// save one row, compare one row, compare every row with the file named after it.
//
// Description files hold the "ГКСЛ-Е" model only. A DIN row is neither saved nor compared; the user
// is told so in the message list, and such a row never counts as changed.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "gateway/DescribedRow.h"
#include "gateway/ZelvorChannel.h"

enum class TDescriptionAction { Save, Compare };

// True for a row the action applies to; for a DIN row the user is told why not, and the result is
// false. A window asks this before it opens a file dialog.
bool AcceptForDescription(const TDescribedRow& row, TDescriptionAction action,
                          TZelvorReport& report);

// Saves the row's record with its addressing mode; false for a DIN row or a failed write.
bool SaveRowDescription(const TDescribedRow& row, const std::string& path, TZelvorReport& report);

// CompareWithFile for the row's record; nothing for a DIN row.
std::optional<int> CompareRowWithFile(const TDescribedRow& row, const std::string& path,
                                      TZelvorReport& report);

// Compares each row with the file named after its MAC address in the folder, then tells how many
// rows changed: differences found, or the file missing or unreadable. The message list is not
// cleared here; the caller does that first. Returns the number of changed rows.
int CompareAllWithFiles(std::span<const TDescribedRow> rows, const std::string& folder,
                        TZelvorReport& report);
