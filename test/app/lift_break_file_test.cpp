/*
 * Tests the custom fault list file: saving writes one [LiftBreak] section of TextN/CodeN pairs and
 * Cur, with CRLF line ends and Windows-1251 text, and replaces the whole file. Loading is checked
 * for round trips, lenient parsing, missing files and a stop request that cuts a long read short.
 * The section helpers are shown working on a shared ini object without touching foreign keys.
 * Saving keeps an existing file's mode and gives a new file the user's umask.
 */
#include "app/LiftBreakFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "LiftBreakPrinter.h"

#include "test/TempFolder.h"
#include "support/Codec1251.h"
#include "support/Fastini.h"

namespace {

// This builds a list from the entries in order and then selects the given index.
TLiftBreakList ListOf(std::vector<TLiftBreak> entries, int selected) {
  TLiftBreakList list;
  for (TLiftBreak& entry : entries) list.Append(std::move(entry));
  list.Select(selected);
  return list;
}

TEST(LiftBreakFile, WritesKeysInOrder) {
  TempFolder folder;
  const std::string path = folder.File("two.alarms");
  // UTF-8 text is written as Windows-1251 bytes. Negative codes are written as signed decimals.
  ASSERT_TRUE(SaveFaultFile(path, ListOf({{"Режим МП1", 8}, {"B", -3}}, 1)));
  EXPECT_EQ(ReadBytes(path), "[LiftBreak]\r\nText0=" + Utf8ToCp1251("Режим МП1") +
                                 "\r\nCode0=8\r\nText1=B\r\nCode1=-3\r\nCur=1\r\n");
}

TEST(LiftBreakFile, EmptyListWritesCurOnly) {
  TempFolder folder;
  const std::string path = folder.File("empty.alarms");
  ASSERT_TRUE(SaveFaultFile(path, TLiftBreakList{}));
  // An empty list has no selection, and it is written as Cur=-1.
  EXPECT_EQ(ReadBytes(path), "[LiftBreak]\r\nCur=-1\r\n");
}

TEST(LiftBreakFile, OverwritingALongerFileLeavesNoStaleKeys) {
  TempFolder folder;
  const std::string path = folder.File("list.alarms");
  WriteBytes(path,
             "[Other]\r\nX=1\r\n[LiftBreak]\r\nText0=a\r\nCode0=1\r\nText1=b\r\nCode1=2\r\n"
             "Text2=c\r\nCode2=3\r\nCur=2\r\n");
  ASSERT_TRUE(SaveFaultFile(path, ListOf({{"z", 9}}, 0)));
  // The [Other] section and the entries beyond the new list are gone, so saving rewrites the file
  // instead of merging keys.
  EXPECT_EQ(ReadBytes(path), "[LiftBreak]\r\nText0=z\r\nCode0=9\r\nCur=0\r\n");
}

TEST(LiftBreakFile, RoundTrip) {
  TempFolder folder;
  const std::string path = folder.File("round.alarms");
  std::vector<TLiftBreak> entries;
  // There are 500 entries with trailing dots of lengths 0 to 89 and codes from -100 upwards.
  // Quotes, an equals sign and INT32_MIN in the extra entry test what the INI format must carry.
  for (int i = 0; i < 500; ++i)
    entries.push_back(
        {"Неисправность №" + std::to_string(i) + std::string(i % 90, '.'), i * 7 - 100});
  entries.push_back({"Кавычки \"ОТМЕНА\" и =знак", INT32_MIN});
  const TLiftBreakList saved = ListOf(entries, 321);
  ASSERT_TRUE(SaveFaultFile(path, saved));

  // The list starts non-empty, to show that loading replaces its contents.
  TLiftBreakList loaded = ListOf({{"old", 1}}, 0);
  ASSERT_TRUE(LoadFaultFile(path, loaded));
  EXPECT_EQ(loaded.Items(), saved.Items());
  EXPECT_EQ(loaded.Selected(), 321);
}

TEST(LiftBreakFile, ReadRules) {
  struct Case {
    const char* what;
    std::string section;
    std::vector<TLiftBreak> entries;
    int selected;
  };
  // An empty text is skipped but a missing one ends the list. A code keeps its leading digits
  // ("7up" reads 7, "x12" reads 0). Cur outside -1..count-1 means no selection. Keys match in any
  // order and case. The section uses bare LF line ends.
  const Case cases[] = {
      {"empty text skipped",
       "Text0=a\nCode0=1\nText1=\nCode1=2\nText2=c\nCode2=3\nCur=1\n",
       {{"a", 1}, {"c", 3}},
       1},
      {"missing text ends the list", "Text0=a\nCode0=1\nText2=c\nCode2=3\nCur=0\n", {{"a", 1}}, 0},
      {"missing code reads 0", "Text0=a\nCur=-1\n", {{"a", 0}}, kNoSelection},
      {"junk code", "Text0=a\nCode0=x12\nText1=b\nCode1=7up\n", {{"a", 0}, {"b", 7}}, kNoSelection},
      {"Cur beyond the list", "Text0=a\nCode0=1\nCur=5\n", {{"a", 1}}, kNoSelection},
      {"Cur below -1", "Text0=a\nCode0=1\nCur=-9\n", {{"a", 1}}, kNoSelection},
      {"Cur junk reads 0", "Text0=a\nCode0=1\nCur=abc\n", {{"a", 1}}, 0},
      {"keys in any order and case", "cur=1\ncode1=5\ntext1=b\nTEXT0=a\n", {{"a", 0}, {"b", 5}}, 1},
      {"empty section", "", {}, kNoSelection},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    const std::string path = folder.File("read.alarms");
    WriteBytes(path, "[LiftBreak]\n" + c.section);
    TLiftBreakList list = ListOf({{"old", 1}}, 0);
    EXPECT_TRUE(LoadFaultFile(path, list)) << c.what;
    EXPECT_EQ(list.Items(), c.entries) << c.what;
    EXPECT_EQ(list.Selected(), c.selected) << c.what;
  }
}

TEST(LiftBreakFile, ReadsWindows1251Text) {
  TempFolder folder;
  const std::string path = folder.File("cp.alarms");
  WriteBytes(path, "[LiftBreak]\r\nText0=\xD2\xE5\xF1\xF2\r\nCode0=1\r\nCur=0\r\n");  // "Тест"
  TLiftBreakList list;
  ASSERT_TRUE(LoadFaultFile(path, list));
  EXPECT_EQ(list.Items(), (std::vector<TLiftBreak>{{"Тест", 1}}));
}

TEST(LiftBreakFile, MissingFileGivesEmptyListAndCreatesNothing) {
  TempFolder folder;
  const std::string path = folder.File("missing.alarms");
  TLiftBreakList list = ListOf({{"old", 1}}, 0);
  // A failed load still clears the list and its selection, and it must not create the file.
  EXPECT_FALSE(LoadFaultFile(path, list));
  EXPECT_TRUE(list.Empty());
  EXPECT_EQ(list.Selected(), kNoSelection);
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(LiftBreakFile, UnwritablePathReportsFailure) {
  TempFolder folder;
  // Saving into a folder that does not exist reports failure instead of creating the folder.
  EXPECT_FALSE(SaveFaultFile(folder.File("no-such-folder/x.alarms"), ListOf({{"a", 1}}, 0)));
}

TEST(LiftBreakFile, SectionKeepsOtherKeys) {
  TempFolder folder;
  TFastIniFile ini(folder.File("s.ini"), true);
  ini.WriteBool(kFaultFileSection, "13", true);
  WriteLiftBreakList(ini, ListOf({{"a", 1}}, 0));
  TLiftBreakList list;
  ReadLiftBreakList(ini, list);
  EXPECT_EQ(list.Items(), (std::vector<TLiftBreak>{{"a", 1}}));
  EXPECT_TRUE(ini.ReadBool(kFaultFileSection, "13", false));
  // The foreign key "13" keeps its place before the list keys in the shared section.
  EXPECT_EQ(ini.FileContent(), "[LiftBreak]\r\n13=1\r\nText0=a\r\nCode0=1\r\nCur=0\r\n");
}

}  // namespace

// A stop request ends the reading of a long list early; without one the whole list is read.
TEST(LiftBreakFile, AStopRequestEndsALongList) {
  TempFolder folder;
  TFastIniFile ini(folder.File("long.ini"), true);
  TLiftBreakList written;
  for (int i = 0; i < 5000; ++i) written.Append({"Неисправность " + std::to_string(i), i});
  written.Select(4999);
  WriteLiftBreakList(ini, written);

  TLiftBreakList list;
  // A stop callback that answers true makes the read return false with a partial list and no
  // selection.
  EXPECT_FALSE(ReadLiftBreakList(ini, list, [] { return true; }));
  EXPECT_LT(list.Count(), 5000);
  EXPECT_EQ(list.Selected(), kNoSelection);

  // The same list object is read again and ends up with every entry and the selection.
  EXPECT_TRUE(ReadLiftBreakList(ini, list, [] { return false; }));
  EXPECT_EQ(list.Items(), written.Items());
  EXPECT_EQ(list.Selected(), 4999);
}

// A fault file holds nothing secret: a new one gets the user's usual mode, an existing one keeps
// its own.
TEST(LiftBreakFile, SavingKeepsTheFilesMode) {
  using Perms = std::filesystem::perms;
  TempFolder folder;
  const std::string path = folder.File("list.alarms");
  const auto mode = [&path] { return std::filesystem::status(path).permissions() & Perms::mask; };
  // umask can only be read by setting it, so the old mask is put back straight away.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ASSERT_TRUE(SaveFaultFile(path, ListOf({{"a", 1}}, 0)));
  // A new file gets 0666 minus the umask, for example 0644 under 022.
  EXPECT_EQ(mode(), static_cast<Perms>(0666 & ~mask));
  std::filesystem::permissions(path, Perms::owner_read | Perms::owner_write | Perms::group_read);
  // After the mode is changed to 0640, saving again must not reset it.
  ASSERT_TRUE(SaveFaultFile(path, ListOf({{"b", 2}}, 0)));
  EXPECT_EQ(mode(), static_cast<Perms>(0640));
}
