/*
 * Moves dialog texts into record bytes in Windows-1251, and tells whether a stored text has no
 * terminator.
 */
#include "gateway/settings/DialogText.h"

#include <algorithm>
#include <string>

#include "support/Codec1251.h"

void StoreDialogText(std::span<std::uint8_t> record, TFieldPlace field, std::string_view text) {
  const std::string bytes = Utf8ToCp1251(text);
  // Field size 10 and 12 text bytes: 9 are copied and byte 9 gets the zero.
  const std::size_t length = std::min(bytes.size(), field.size - 1);
  const auto place = record.subspan(field.offset, field.size);
  std::copy_n(bytes.begin(), length, place.begin());
  place[length] = 0;
}

bool FillsField(std::span<const std::uint8_t> record, TFieldPlace field) {
  const auto place = record.subspan(field.offset, field.size);
  return std::find(place.begin(), place.end(), 0) == place.end();
}
