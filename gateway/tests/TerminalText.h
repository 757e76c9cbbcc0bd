// Texts of the test terminal: the hex-block dialog's bytes and the list's copy.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Items separated by commas, letters of any case: each "," stores the byte gathered so far (0 when
// no digit came), each hex digit shifts it left by four bits, so an item keeps its last two digits;
// other characters are skipped. At most 255 bytes; a last item without a digit is dropped, and a
// text without any digit gives no bytes.
std::vector<std::uint8_t> ParseHexBlock(const std::string& text);

// The lines in comma-text form: separated by commas, a line holding a character of code 32 or
// less, a double quote or a comma in double quotes with inner double quotes doubled.
std::string CommaText(const std::vector<std::string>& lines);
