// Finding sections and keys by name in large files: every lookup gives what a search from the
// start would give (the first of the name, Latin letters a to z without regard to case), through
// duplicates, erased sections and reloads; lines are cut as TFile::ReadLine cuts them; and a stop
// request ends a long load.
#include "support/Fastini.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/File.h"
#include "test/TempFolder.h"

namespace {

class IniLookupTest : public ::testing::Test {
protected:
  TempFolder temp_;
  const std::string path_ = temp_.File("test.ini");
};

// What a lookup must find: the first key of the name, searched from the start.
const TIniParam* FirstFromTheStart(const TIniSection& section, std::string_view name) {
  for (std::size_t i = 0; i < section.ParamCount(); ++i)
    if (SameIniName(section.ParamAt(i)->Name(), name)) return section.ParamAt(i);
  return nullptr;
}

const TIniSection* FirstSectionFromTheStart(TFastIniFile& ini, std::string_view name) {
  for (std::size_t i = 0; i < ini.SectionCount(); ++i)
    if (SameIniName(ini.SectionAt(i)->Name(), name)) return ini.SectionAt(i);
  return nullptr;
}

std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

TEST_F(IniLookupTest, KeysAreFoundAsASearchFromTheStartFindsThem) {
  TFastIniFile ini(path_, true);
  TIniSection* section = ini.AddSection("LiftBreak");
  const std::vector<std::string> tricky = {"Key", "KEY", "kEy",  "Лифт", "лифт", "a[",    "A{",
                                           "@",   "`",   "Ключ", "Cur",  "cur",  "Text1", "text1"};
  for (std::size_t i = 0; i < tricky.size(); ++i) section->AddParam(tricky[i], std::to_string(i));
  for (int i = 0; i < 5000; ++i) {
    section->AddParam("Text" + std::to_string(i), "t" + std::to_string(i));
    section->AddParam("Code" + std::to_string(i), std::to_string(i));
  }
  // Later duplicates, in other cases too.
  for (int i = 0; i < 5000; i += 7) section->AddParam("CODE" + std::to_string(i), "late");

  std::vector<std::string> queries = {"key",      "KeY",  "лифт", "ЛИФТ",  "Лифт", "A[",
                                      "a{",       "@",    "`",    "ключ",  "CUR",  "TEXT1",
                                      "Text5000", "Text", "",     "Code-1"};
  for (int i = 0; i < 5000; i += 13) {
    queries.push_back("Text" + std::to_string(i));
    queries.push_back(Upper("code" + std::to_string(i)));
  }
  for (const std::string& query : queries) {
    SCOPED_TRACE(query);
    EXPECT_EQ(section->FindParam(query), FirstFromTheStart(*section, query));
    EXPECT_EQ(section->ValueExists(query), FirstFromTheStart(*section, query) != nullptr);
  }
  EXPECT_EQ(ini.ReadString("LIFTBREAK", "code7", ""), "7");
  ini.WriteString("liftbreak", "CODE7", "changed");
  EXPECT_EQ(section->ParamAt(tricky.size() + 15)->Value(), "changed");
  EXPECT_EQ(section->ParamCount(), tricky.size() + 10000 + 715);
}

TEST_F(IniLookupTest, SavedKeysKeepTheirOrderAndDuplicates) {
  std::string file = "[s]\r\n";
  for (int i = 5000; i > 0; --i)
    file += (i % 2 ? "k" : "K") + std::to_string(i % 2500) + "=" + std::to_string(i) + "\r\n";
  WriteBytes(path_, file);
  TFastIniFile ini(path_);
  EXPECT_EQ(ini.FileContent(), file);
  EXPECT_EQ(ini.ReadString("s", "K1", ""), "2501");
  EXPECT_EQ(ini.ReadString("s", "k2", ""), "2502");
}

// Erasing a section leaves the next one of its name to be found; a reload starts afresh.
TEST_F(IniLookupTest, SectionsFollowErasuresAndReloads) {
  WriteBytes(path_, "[a]\r\nk=1\r\n[b]\r\n[A]\r\nk=2\r\n[NONAMED]\r\nk=n\r\n[a]\r\nk=3\r\n");
  TFastIniFile ini(path_);
  for (const char* expected : {"1", "2", "3"}) {
    EXPECT_EQ(ini.FindSection("a"), FirstSectionFromTheStart(ini, "a"));
    EXPECT_EQ(ini.ReadString("A", "k", ""), expected);
    ini.EraseSection("a");
  }
  EXPECT_EQ(ini.FindSection("a"), nullptr);
  EXPECT_EQ(ini.ReadString("", "k", ""), "n");
  ini.WriteString("a", "k", "4");
  EXPECT_EQ(ini.FileContent(), "[b]\r\n[NONAMED]\r\nk=n\r\n[a]\r\nk=4\r\n");

  ini.Load();
  EXPECT_EQ(ini.ReadString("a", "k", ""), "1");
  EXPECT_EQ(ini.FindSection("b"), ini.SectionAt(1));
}

// The file as ReadLine gives its lines, each written back with CR LF: every line at most 1024
// bytes, so the engine cannot cut it differently.
std::string LinesAsReadLineGivesThem(const std::string& path) {
  TFile file(path, TFileAccess::GenericRead);
  char line[1025];
  std::string lines;
  while (file.ReadLine(line, sizeof line)) lines += std::string(line) + "\r\n";
  return lines;
}

TEST_F(IniLookupTest, LinesAreCutAsReadLineCutsThem) {
  std::vector<std::string> inputs = {
      "[s]\nk=1\n\nj=2",
      "[s]\r\rk=1\n\r[t]\r\n\r\nk=2\r\n\n",
      std::string("[s]\r\nk=a\0b\r\nj=2\r\n", 17),
      "[s]\r\n" + std::string(1022, 'k') + "=\r\n" + "j=1\r\n",
      "[s]\r\n" + std::string(1021, 'k') + "=\r\nj=1\r\n",
      "[s]\r\nk=" + std::string(2100, 'v') + "\r\nj=" + std::string(1020, 'w') + "\n\r" + "x=1",
  };
  std::mt19937 random(2024);
  const std::string alphabet = "[]=aK \r\n\r\n";
  for (int n = 0; n < 200; ++n) {
    std::string input = "[s]\r\n";
    const int length = static_cast<int>(random() % 3000);
    for (int i = 0; i < length; ++i) {
      const char c = random() % 50 == 0 ? '\0' : alphabet[random() % alphabet.size()];
      input.append(random() % 100 == 0 ? 600 : 1, c);
    }
    inputs.push_back(input);
  }
  for (const std::string& input : inputs) {
    SCOPED_TRACE(testing::PrintToString(input.substr(0, 80)));
    WriteBytes(path_, input);
    const std::string loaded = TFastIniFile(path_).FileContent();
    WriteBytes(path_, LinesAsReadLineGivesThem(path_));
    EXPECT_EQ(loaded, TFastIniFile(path_).FileContent());
  }
}

// A load that is asked to stop keeps what it read, and its file is never written over with it.
TEST_F(IniLookupTest, AStoppedLoadIsNeverSaved) {
  std::string file = "[LiftBreak]\r\n";
  for (int i = 0; i < 50000; ++i) file += "Text" + std::to_string(i) + "=x\r\n";
  WriteBytes(path_, file);

  int asked = 0;
  {
    TFastIniFile ini(path_, true);
    ini.Load([&asked] { return ++asked >= 2; });
    EXPECT_TRUE(ini.LoadStopped());
    EXPECT_EQ(asked, 2);
    ASSERT_EQ(ini.SectionCount(), 1u);
    EXPECT_LT(ini.SectionAt(0)->ParamCount(), 50000u);
    ini.WriteString("LiftBreak", "Cur", "0");
    EXPECT_FALSE(ini.Save());
    EXPECT_TRUE(ini.Modified());
  }
  EXPECT_EQ(ReadBytes(path_), file);

  TFastIniFile ini(path_, true);
  ini.Load([] { return false; });
  EXPECT_FALSE(ini.LoadStopped());
  EXPECT_EQ(ini.SectionAt(0)->ParamCount(), 50000u);
}

}  // namespace
