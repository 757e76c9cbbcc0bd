/*
 * Loads an INI file into memory as a list of owned sections plus a name index over them, and
 * writes it back whole. Load reads every byte, ParseLines cuts the bytes into lines the way
 * TFile::ReadLine would and converts each to UTF-8, and ParseLine carries the current section from
 * one line to the next. Reads look the section up through the index and pass the call to
 * TIniSection; writes go through SectionForWrite, which sets modified_ and appends a missing
 * section. Save serializes through FileContent and ReplaceFileContent, the destructor saves when
 * modified_ is set, and a load that was stopped blocks every later save.
 */
#include "support/Fastini.h"

#include <algorithm>

#include "support/Codec1251.h"
#include "support/FileReplace.h"

namespace {

// A line holds at most this many bytes; the rest of a longer line comes as the next line.
constexpr std::size_t LinePiece = 1024;

// About a millisecond of parsing between two questions whether to stop.
constexpr unsigned kLinesPerStopCheck = 4096;

// The file from its current position to its end. False when a read failed; what was read stays.
bool ReadWhole(TFile& file, std::string& bytes) {
  // 64 KiB on the stack per call. Read reports any short read as a failure with LastError 0, which
  // is how the end of the file shows.
  char chunk[64 * 1024];
  for (;;) {
    const bool full = file.Read(chunk, sizeof chunk);
    // LastCount is appended even when Read failed, so the bytes read before an error are kept.
    bytes.append(chunk, file.LastCount());
    // A short read without an error is the end of the file.
    if (!full) return file.LastError() == 0;
  }
}

std::string_view NameOrNoName(std::string_view name) {
  return name.empty() ? TFastIniFile::NoName : name;
}

std::string_view SkipLeadingSpaces(std::string_view text) {
  std::size_t start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view{} : text.substr(start);
}

std::string_view DropTrailingSpaces(std::string_view text, std::size_t keep = 0) {
  std::size_t end = text.find_last_not_of(' ');
  std::size_t length = end == std::string_view::npos ? 0 : end + 1;
  // keep sets a floor on the length. For a value of " " with keep 1, find_last_not_of gives npos
  // and length is 0, but max(0, min(1, 1)) = 1, so the single space stays. For an empty value,
  // min(1, 0) = 0 and it stays empty.
  return text.substr(0, std::max(length, std::min(keep, text.size())));
}

}  // namespace

TFastIniFile::TFastIniFile(std::string fileName, bool noLoad, TNewFileAccess newFile)
    : fileName_(std::move(fileName)), newFile_(newFile) {
  if (!noLoad) Load();
}

TFastIniFile::~TFastIniFile() {
  if (modified_) Save();
}

void TFastIniFile::Load(const TStopCheck& stopRequested) {
  // The index holds raw pointers into the sections that sections_ owns, so both are cleared
  // together.
  firstSection_.Clear();
  sections_.clear();
  modified_ = false;
  loadStopped_ = false;
  try {
    TFile file;
    if (!file.Open(fileName_, TFileAccess::GenericRead, TFileAttributes::FlagSequentialScan,
                   TFileCreation::OpenAlways, TFileSharing::ShareRead, newFile_)) {
      failed_ = true;
      return;
    }
    std::string bytes;
    // A failed read still parses the bytes read before the failure.
    if (!ReadWhole(file, bytes)) failed_ = true;
    loadStopped_ = !ParseLines(bytes, stopRequested);
  } catch (...) {
    failed_ = true;
  }
}

// Cuts the lines where TFile::ReadLine with a buffer of LinePiece + 1 bytes would cut them. False
// when stopRequested ended the parse early.
bool TFastIniFile::ParseLines(std::string_view bytes, const TStopCheck& stopRequested) {
  TStopPoll poll(stopRequested, kLinesPerStopCheck);
  TIniSection* current = nullptr;
  while (!bytes.empty()) {
    if (poll.Stopped()) return false;
    // The same split that ReadLine uses, over at most LinePiece bytes. "a=1\r\nb=2" yields taken 5
    // and length 3 first. A 3000-byte line with no line end yields pieces of 1024, 1024 and 952
    // bytes.
    const TLineSpan line = SplitLine(bytes.data(), std::min(bytes.size(), LinePiece));
    std::string_view text = bytes.substr(0, line.length);
    // find gives npos when there is no NUL, and substr then keeps the whole text.
    current = ParseLine(Cp1251ToUtf8(text.substr(0, text.find('\0'))), current);
    bytes.remove_prefix(line.taken);
  }
  return true;
}

// Returns the section that following lines belong to.
TIniSection* TFastIniFile::ParseLine(std::string_view line, TIniSection* current) {
  line = SkipLeadingSpaces(line);
  if (line.empty()) return current;
  if (line.front() == '[') {
    std::size_t close = line.find(']');
    // close == 1 is "[]"; a name of spaces such as "[ ]" is kept as it stands.
    if (close == std::string_view::npos || close == 1) return current;
    return AddSection(line.substr(1, close - 1));
  }
  std::size_t equals = line.find('=');
  // current is null until the first section, so keys above it are dropped.
  if (current == nullptr || equals == std::string_view::npos || equals == 0) return current;
  // "key  =  v  " gives the key "key" and the value "  v".
  current->AddParam(DropTrailingSpaces(line.substr(0, equals)),
                    DropTrailingSpaces(line.substr(equals + 1), 1));
  return current;
}

std::string TFastIniFile::FileContent() const {
  std::string text;
  for (const auto& section : sections_) {
    // Sections and keys come out in stored order, duplicates included.
    text += "[" + section->Name() + "]\r\n";
    for (std::size_t i = 0; i < section->ParamCount(); ++i) {
      const TIniParam* param = section->ParamAt(i);
      text += param->Name() + "=" + param->Value() + "\r\n";
    }
  }
  // Converted once for the whole text; characters Windows-1251 lacks become '?'.
  return Utf8ToCp1251(text);
}

bool TFastIniFile::Save() {
  try {
    // A stopped load never saves. On failure modified_ stays set, so the destructor tries again.
    if (loadStopped_ || !ReplaceFileContent(fileName_, FileContent(), newFile_)) {
      failed_ = true;
      return false;
    }
    modified_ = false;
    return true;
  } catch (...) {
    failed_ = true;
    return false;
  }
}

TIniSection* TFastIniFile::AddSection(std::string_view name) {
  // An empty name is stored as NoName, so FindSection("") finds it again.
  sections_.push_back(std::make_unique<TIniSection>(NameOrNoName(name)));
  firstSection_.Add(sections_.back().get());
  return sections_.back().get();
}

TIniSection* TFastIniFile::FindSection(std::string_view name) {
  return firstSection_.Find(NameOrNoName(name));
}

const TIniSection* TFastIniFile::FindSection(std::string_view name) const {
  // Shares the lookup of the non-const overload.
  return const_cast<TFastIniFile*>(this)->FindSection(name);
}

TIniSection* TFastIniFile::SectionAt(std::size_t index) {
  return index < sections_.size() ? sections_[index].get() : nullptr;
}

void TFastIniFile::EraseSection(std::string_view name) {
  TIniSection* section = FindSection(name);
  if (section == nullptr) return;
  // Copied because erase_if destroys the section and its name with it.
  const std::string erased = section->Name();
  firstSection_.Remove(erased);
  // Compared by pointer, so only this one of several same-named sections goes.
  std::erase_if(sections_, [section](const auto& held) { return held.get() == section; });
  // A later section of the same name is the one found from now on.
  const auto sameName = [&erased](const auto& held) { return SameIniName(held->Name(), erased); };
  const auto next = std::find_if(sections_.begin(), sections_.end(), sameName);
  // The index then points at the next same-named section in file order, if there is one.
  if (next != sections_.end()) firstSection_.Add(next->get());
  modified_ = true;
}

bool TFastIniFile::ValueExists(std::string_view section, std::string_view key) const {
  const TIniSection* found = FindSection(section);
  return found && found->ValueExists(key);
}

std::string TFastIniFile::ReadString(std::string_view section, std::string_view key,
                                     std::string_view defaultValue) const {
  const TIniSection* found = FindSection(section);
  return found ? found->ReadString(key, defaultValue) : std::string(defaultValue);
}

int TFastIniFile::ReadInteger(std::string_view section, std::string_view key,
                              int defaultValue) const {
  const TIniSection* found = FindSection(section);
  return found ? found->ReadInteger(key, defaultValue) : defaultValue;
}

bool TFastIniFile::ReadBool(std::string_view section, std::string_view key,
                            bool defaultValue) const {
  const TIniSection* found = FindSection(section);
  return found ? found->ReadBool(key, defaultValue) : defaultValue;
}

double TFastIniFile::ReadFloat(std::string_view section, std::string_view key,
                               double defaultValue) const {
  const TIniSection* found = FindSection(section);
  return found ? found->ReadFloat(key, defaultValue) : defaultValue;
}

TIniSection* TFastIniFile::SectionForWrite(std::string_view name) {
  // Set before the write, even when the value written equals the stored one.
  modified_ = true;
  TIniSection* section = FindSection(name);
  return section ? section : AddSection(name);
}

void TFastIniFile::WriteString(std::string_view section, std::string_view key,
                               std::string_view value) {
  SectionForWrite(section)->WriteString(key, value);
}

void TFastIniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  SectionForWrite(section)->WriteInteger(key, value);
}

void TFastIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  SectionForWrite(section)->WriteBool(key, value);
}

void TFastIniFile::WriteFloat(std::string_view section, std::string_view key, double value) {
  SectionForWrite(section)->WriteFloat(key, value);
}

void TFastIniFile::ReadBounds(std::string_view section, TRect& bounds) const {
  const TIniSection* found = FindSection(section);
  // "Left" alone decides whether any field is read.
  if (found == nullptr || !found->ValueExists("Left")) return;
  bounds.Left = found->ReadInteger("Left", bounds.Left);
  bounds.Top = found->ReadInteger("Top", bounds.Top);
  bounds.Width = found->ReadInteger("Width", bounds.Width);
  bounds.Height = found->ReadInteger("Height", bounds.Height);
}

void TFastIniFile::WriteBounds(std::string_view section, const TRect& bounds) {
  TIniSection* target = SectionForWrite(section);
  target->WriteInteger("Left", bounds.Left);
  target->WriteInteger("Top", bounds.Top);
  target->WriteInteger("Width", bounds.Width);
  target->WriteInteger("Height", bounds.Height);
}
