/*
 * Turns the hex-block dialog's text into bytes and the terminal's lines into one comma-separated
 * text for copying.
 */
#include "gateway/tests/TerminalText.h"

#include <cctype>

namespace {

constexpr std::size_t kStopAfter = 254;

// Gives 0–15 for a hex digit of either case and -1 for anything else, which the parser skips.
int HexDigit(char c) {
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (upper >= '0' && upper <= '9') return upper - '0';
  if (upper >= 'A' && upper <= 'F') return upper - 'A' + 10;
  return -1;
}

bool NeedsQuotes(const std::string& line) {
  for (char c : line)
    if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == ',') return true;
  return false;
}

}  // namespace

std::vector<std::uint8_t> ParseHexBlock(const std::string& text) {
  std::vector<std::uint8_t> bytes;
  std::uint8_t gathered = 0;
  bool digits = false;
  bool anyDigit = false;
  for (char c : text) {
    // Checked before each character, so at most 254 bytes are stored here and one more may follow
    // after the loop.
    if (bytes.size() >= kStopAfter) break;
    if (c == ',') {
      // A comma stores 0 when no digit came since the last one, e.g. ",5" gives 0x00, 0x05.
      bytes.push_back(gathered);
      gathered = 0;
      digits = false;
      continue;
    }
    const int digit = HexDigit(c);
    if (digit < 0) continue;
    // Shifting drops older digits: "1A3" goes 0x01, 0x1A, 0xA3.
    gathered = static_cast<std::uint8_t>((gathered << 4) + digit);
    digits = true;
    anyDigit = true;
  }
  if (digits) bytes.push_back(gathered);
  // Commas alone are no block: a text without a single digit sends nothing.
  if (!anyDigit) bytes.clear();
  return bytes;
}

std::string CommaText(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += ',';
    const std::string& line = lines[i];
    if (!NeedsQuotes(line)) {
      text += line;
      continue;
    }
    text += '"';
    for (char c : line) {
      // A quote is doubled, so a"b becomes "a""b"; an empty line needs no quotes and adds nothing
      // between its commas.
      if (c == '"') text += '"';
      text += c;
    }
    text += '"';
  }
  return text;
}
