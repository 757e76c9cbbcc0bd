// Names of sections and keys in the INI engine: compared without regard to the case of the Latin
// letters a to z only (every other character, Cyrillic included, must match exactly), and found by
// name in about the same time however many there are.
#pragma once

#include <cstddef>
#include <string_view>
#include <unordered_map>

bool SameIniName(std::string_view a, std::string_view b);

// Equal for names that SameIniName takes as the same.
struct TIniNameHash {
  std::size_t operator()(std::string_view name) const;
};

struct TIniNameEqual {
  bool operator()(std::string_view a, std::string_view b) const { return SameIniName(a, b); }
};

// The first item of each name among items that may share names. An item is anything with a Name()
// that stays in place and unchanged while the item is indexed: the index keeps views of the names.
template <class T>
class TIniNameIndex {
public:
  // An item whose name is indexed already is not: the earlier one stays the one found.
  void Add(T* item) { first_.try_emplace(std::string_view(item->Name()), item); }
  T* Find(std::string_view name) const {
    const auto found = first_.find(name);
    return found == first_.end() ? nullptr : found->second;
  }
  // Forgets the name; call it before the item it found goes away.
  void Remove(std::string_view name) { first_.erase(name); }
  void Clear() { first_.clear(); }

private:
  std::unordered_map<std::string_view, T*, TIniNameHash, TIniNameEqual> first_;
};
