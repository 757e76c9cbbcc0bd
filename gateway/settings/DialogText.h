// Texts of a record's fields as the settings dialogs show and store them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "gateway/RecordBytes.h"

// The text in Windows-1251, at most field.size - 1 bytes, and a terminating zero; the bytes after
// the zero keep what they held.
void StoreDialogText(std::span<std::uint8_t> record, TFieldPlace field, std::string_view text);

// The field holds no zero: its text fills it whole, and storing it back would cut it.
bool FillsField(std::span<const std::uint8_t> record, TFieldPlace field);
