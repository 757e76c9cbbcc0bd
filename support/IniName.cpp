/*
 * Folds only ASCII A to Z to lower case, so SameIniName and TIniNameHash agree: names equal under
 * the comparison also hash alike.
 */
#include "support/IniName.h"

#include <cstdint>

namespace {

char FoldLatin(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool SameIniName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (FoldLatin(a[i]) != FoldLatin(b[i])) return false;
  return true;
}

// FNV-1a over the folded bytes.
std::size_t TIniNameHash::operator()(std::string_view name) const {
  std::uint64_t hash = 14695981039346656037ull;
  for (char c : name) {
    // Cast through unsigned char so bytes above 127, such as UTF-8, hash as 128 to 255.
    hash ^= static_cast<unsigned char>(FoldLatin(c));
    hash *= 1099511628211ull;
  }
  return static_cast<std::size_t>(hash);
}
