/*
 * Tests a list file that names description files kept in the same folder. The list is CP1251 text
 * with CRLF line ends, and its "[List]" section holds keys 1, 2, … whose values are file names.
 * SaveList writes one description file per Ethernet row beside the list and updates those keys in
 * place, keeping any other content. LoadList reads the keys in order, hands each record and its
 * byIp flag to a callback, and reports each added row. The fixture gathers those callbacks in
 * loaded_ and checks them against the golden records.
 */
#include "gateway/ListFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "gateway/DescriptionFile.h"
#include "support/Codec1251.h"
#include "test/TempFolder.h"
#include "test/gateway/DescriptionTestSupport.h"

namespace {

using Texts = std::vector<std::string>;

// Only single digits give a well-formed MAC: Mac(3) is "00-00-00-00-00-03", but Mac(10) would end
// in "-010".
std::string Mac(int n) { return "00-00-00-00-00-0" + std::to_string(n); }
std::string FileOf(int n) { return Mac(n) + ".gksl"; }

// Builds the exact bytes of a list file: each line gets "\r\n" and the whole text is converted
// from UTF-8 to CP1251, so {"[List]","1=a"} becomes "[List]\r\n1=a\r\n".
std::string ListBytes(const Texts& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return Utf8ToCp1251(text);
}

// One callback call from LoadList, kept so tests can check both the order of rows and each row's
// flag.
struct TLoadedRow {
  ZEL_FIND_INFO_GKSL record;
  bool byIp;
};

class ListFileTest : public ::testing::Test {
protected:
  std::string InFolder(const std::string& name) const { return temp_.File(name); }
  void WriteDescription(int n, bool byIp = false) const {
    // An ASSERT inside a void helper returns only from the helper, so the calling test goes on
    // after a failed save.
    ASSERT_TRUE(SaveDescription(GoldenRecord(Mac(n)), InFolder(FileOf(n)), byIp));
  }
  void WriteList(const Texts& lines) const { WriteBytes(list_, ListBytes(lines)); }
  // Returns LoadList's own result, while the lambda appends every handed-over row to loaded_ in
  // the order it arrives.
  bool Load(const std::string& path) {
    return LoadList(path, report_, [this](const ZEL_FIND_INFO_GKSL& record, bool byIp) {
      loaded_.push_back({record, byIp});
    });
  }
  Texts LoadedMacs() const {
    Texts macs;
    for (const TLoadedRow& row : loaded_) macs.push_back(MacToStr(row.record.Mac()));
    return macs;
  }
  // Even numbers get byIp true, so Rows({1,2,3}) gives the flags false, true, false; the first
  // test expects LoadDescription to return the same flag for each file.
  static std::vector<TDescribedRow> Rows(std::initializer_list<int> numbers) {
    std::vector<TDescribedRow> rows;
    for (int n : numbers) rows.push_back({GoldenRecord(Mac(n)), n % 2 == 0});
    return rows;
  }

  TempFolder temp_;
  // Initialised from temp_, which works only because temp_ is declared above it and so is
  // constructed first.
  const std::string list_ = temp_.File("found.find");
  RecordingReport report_;
  std::vector<TLoadedRow> loaded_;
};

TEST_F(ListFileTest, SavingThreeRowsWritesThreeKeysAndThreeFilesBesideTheList) {
  ASSERT_TRUE(SaveList(list_, Rows({1, 2, 3}), report_));
  EXPECT_EQ(ReadBytes(list_),
            ListBytes({"[List]", "1=" + FileOf(1), "2=" + FileOf(2), "3=" + FileOf(3)}));
  for (int n : {1, 2, 3}) {
    ZEL_FIND_INFO_GKSL record;
    // The record's first byte is set to the GKSL kind before loading, so the byte comparison below
    // covers the whole array.
    record.bytes[0] = ZEL_FIND_INFO_GKSL::kKind;
    // LoadDescription returns the stored byIp flag, which must match the even/odd rule used in
    // Rows.
    EXPECT_EQ(LoadDescription(InFolder(FileOf(n)), record), std::optional<bool>(n % 2 == 0));
    EXPECT_EQ(record.bytes, GoldenRecord(Mac(n)).bytes);
  }
  EXPECT_TRUE(report_.messages.empty());
}

// The list is updated, not replaced: its other sections and the keys beyond the saved rows stay,
// and a load then reads all five rows.
TEST_F(ListFileTest, SavingTwoRowsOverFiveKeepsKeysThreeToFive) {
  // Keys 1 and 2 name files that do not exist and are overwritten by the two saved rows; keys 3 to
  // 5 have real files, so the later load can reach all five.
  WriteList({"[Other]", "x=1", "[List]", "1=a.gksl", "2=b.gksl", "3=" + FileOf(3), "4=" + FileOf(4),
             "5=" + FileOf(5)});
  for (int n : {3, 4, 5}) WriteDescription(n);
  ASSERT_TRUE(SaveList(list_, Rows({1, 2}), report_));
  EXPECT_EQ(ReadBytes(list_),
            ListBytes({"[Other]", "x=1", "[List]", "1=" + FileOf(1), "2=" + FileOf(2),
                       "3=" + FileOf(3), "4=" + FileOf(4), "5=" + FileOf(5)}));

  EXPECT_TRUE(Load(list_));
  EXPECT_EQ(LoadedMacs(), (Texts{Mac(1), Mac(2), Mac(3), Mac(4), Mac(5)}));
}

TEST_F(ListFileTest, DinRowsAreLeftOutAndTheKeysStayConsecutive) {
  std::vector<TDescribedRow> rows = Rows({1, 3});
  ZEL_FIND_INFO_GKSL_DIN din;
  din.bytes[0] = ZEL_FIND_INFO_GKSL_DIN::kKind;
  din.SetMac(StrToMac(Mac(2)));
  // The DIN row sits between rows 1 and 3, so the saved list numbers FileOf(3) as key 2 and leaves
  // no gap for the load to stop at.
  rows.insert(rows.begin() + 1, TDescribedRow{din, false});

  ASSERT_TRUE(SaveList(list_, rows, report_));
  EXPECT_EQ(ReadBytes(list_), ListBytes({"[List]", "1=" + FileOf(1), "2=" + FileOf(3)}));
  EXPECT_FALSE(std::filesystem::exists(InFolder(FileOf(2))));
  // The only message is the one for the DIN row that was left out; saved Ethernet rows add no
  // message.
  EXPECT_EQ(report_.messages,
            Texts{"ГКСЛ-Е-DIN: " + Mac(2) + " - в файл описания сохраняются только ГКСЛ-Е..."});
}

TEST_F(ListFileTest, LoadedRowsAreToldAndHandedOverInOrder) {
  WriteDescription(1, true);
  ZEL_FIND_INFO_GKSL old = GoldenRecord(Mac(2));
  // Version 1.0 makes the stored record count as old firmware, which the loaded copy must keep.
  old.SetVersion(1, 0);
  ASSERT_TRUE(SaveDescription(old, InFolder(FileOf(2)), false));
  WriteList({"[List]", "1=" + FileOf(1), "2=" + FileOf(2)});
  // Kept so the test can show that loading leaves the list's bytes untouched.
  const std::string before = ReadBytes(list_);

  EXPECT_TRUE(Load(list_));
  ASSERT_EQ(loaded_.size(), 2u);
  EXPECT_EQ(loaded_[0].record.bytes, GoldenRecord(Mac(1)).bytes);  // unstored bytes all zero
  EXPECT_TRUE(loaded_[0].byIp);
  EXPECT_FALSE(loaded_[1].byIp);
  EXPECT_TRUE(loaded_[1].record.OldFirmware());
  const std::string added = " из файла добавлен в таблицу...";
  EXPECT_EQ(report_.messages, (Texts{"ГКСЛ-Е: " + Mac(1) + added, "ГКСЛ-Е: " + Mac(2) + added}));
  EXPECT_EQ(ReadBytes(list_), before);
}

// Where a load stops: at the first number without a key, or at the first key whose file is not
// there; later keys are not looked at.
TEST_F(ListFileTest, LoadStopsAtTheFirstGap) {
  for (int n : {1, 3, 4}) WriteDescription(n);
  // Traced per case, with description files only for 1, 3 and 4: key 2 naming a missing file stops
  // after Mac(1); no key 1 loads nothing; a missing key 2 stops after 1; an empty value or "." (a
  // folder) ends the load; a list with no "[List]" section loads nothing; "01" is not key 1; of
  // two keys 1 the first wins, then key 2 follows.
  const struct {
    Texts list;
    Texts loaded;
  } cases[] = {
      {{"[List]", "1=" + FileOf(1), "2=" + FileOf(2), "3=" + FileOf(3), "4=" + FileOf(4)},
       {Mac(1)}},
      {{"[List]", "2=" + FileOf(1), "3=" + FileOf(3)}, {}},
      {{"[List]", "1=" + FileOf(1), "3=" + FileOf(3)}, {Mac(1)}},
      {{"[List]", "1=" + FileOf(3), "2=", "3=" + FileOf(4)}, {Mac(3)}},
      {{"[List]", "1=" + FileOf(4), "2=.", "3=" + FileOf(1)}, {Mac(4)}},
      {{"[Other]", "1=" + FileOf(1)}, {}},
      {{"[List]", "01=" + FileOf(1)}, {}},
      {{"[List]", "1=" + FileOf(1), "1=" + FileOf(4), "2=" + FileOf(3)}, {Mac(1), Mac(3)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.list));
    WriteList(c.list);
    loaded_.clear();
    report_.messages.clear();
    // Load returns true even when no row is loaded; the count check below expects exactly one
    // message per loaded row.
    EXPECT_TRUE(Load(list_));
    EXPECT_EQ(LoadedMacs(), c.loaded);
    EXPECT_EQ(report_.messages.size(), c.loaded.size());
  }
}

TEST_F(ListFileTest, AnEntryWhoseFileCannotBeReadIsSkipped) {
  // Permission bits do not stop root from reading, so this case can only be shown for other users.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  for (int n : {1, 2}) WriteDescription(n);
  // With mode 0 the file exists but cannot be read; unlike a missing file, it is skipped and key 2
  // is still loaded.
  ASSERT_EQ(::chmod(InFolder(FileOf(1)).c_str(), 0), 0);
  WriteList({"[List]", "1=" + FileOf(1), "2=" + FileOf(2)});
  EXPECT_TRUE(Load(list_));
  EXPECT_EQ(LoadedMacs(), Texts{Mac(2)});
}

TEST_F(ListFileTest, AListThatCannotBeReadIsNotOverwritten) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  WriteList({"[List]", "1=" + FileOf(5)});
  // Write-only (0200): the list could be replaced but not read first, and SaveList returns false
  // instead of writing a list without its old keys.
  ASSERT_EQ(::chmod(list_.c_str(), 0200), 0);
  EXPECT_FALSE(SaveList(list_, Rows({1}), report_));
  // Read permission is restored so the test can check that the bytes stayed as they were.
  ASSERT_EQ(::chmod(list_.c_str(), 0600), 0);
  EXPECT_EQ(ReadBytes(list_), ListBytes({"[List]", "1=" + FileOf(5)}));
}

// Only a file is read or written as a list: a folder or a pipe at the path (which would wait for
// a writer) gives false and leaves nothing behind; a missing list is not read, nor made.
TEST_F(ListFileTest, OnlyAFileServesAsAList) {
  // A missing list gives false and is not created by the attempt.
  EXPECT_FALSE(Load(list_));
  EXPECT_FALSE(std::filesystem::exists(list_));

  const std::string pipe = InFolder("pipe.find");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // The temp folder itself and the FIFO are both paths that are not regular files.
  for (const std::string& path : {temp_.Path().string(), pipe}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(Load(path));
    EXPECT_FALSE(SaveList(path, Rows({1}), report_));
  }
  // No description file is written when the list path is rejected.
  EXPECT_FALSE(std::filesystem::exists(InFolder(FileOf(1))));
  EXPECT_TRUE(loaded_.empty());
}

// Entries that name no description file end the load quietly; a list naming itself is read as a
// description file without a "DATA" section, so its rows are empty.
TEST_F(ListFileTest, EntriesNamingOtherThingsEndWithoutAHang) {
  const std::string pipe = InFolder("pipe.find");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  WriteDescription(1);
  // The pipe at key 1 ends the load without blocking, so Mac(1) at key 2 is never reached.
  WriteList({"[List]", "1=pipe.find", "2=" + FileOf(1)});
  EXPECT_TRUE(Load(list_));
  EXPECT_TRUE(loaded_.empty());

  // Keys 1 and 2 name the list itself, each giving a row with an all-zero MAC; "nothing" at key 3
  // then ends the load before key 4.
  WriteList({"[List]", "1=found.find", "2=found.find", "3=nothing", "4=" + FileOf(1)});
  EXPECT_TRUE(Load(list_));
  ASSERT_EQ(loaded_.size(), 2u);
  EXPECT_EQ(MacToStr(loaded_[0].record.Mac()), "00-00-00-00-00-00");
}

TEST_F(ListFileTest, ListInTheCurrentFolderKeepsItsFilesThere) {
  // The results are held in locals and the old folder is restored before any check, so later tests
  // run in their usual folder whatever the outcome.
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(temp_.Path());
  const bool saved = SaveList("here.find", Rows({1}), report_);
  const bool loadedList = Load("here.find");
  std::filesystem::current_path(previous);

  EXPECT_TRUE(saved);
  EXPECT_TRUE(loadedList);
  // The list was given by a bare name, and its description file still lands in the current folder,
  // which is the temp folder.
  EXPECT_TRUE(std::filesystem::exists(InFolder(FileOf(1))));
  EXPECT_EQ(LoadedMacs(), Texts{Mac(1)});
}

}  // namespace
