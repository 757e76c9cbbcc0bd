/*
 * Checks the serial log writer byte for byte: each test builds a log on a file in a temporary
 * folder, gives it a clock that returns a chosen time, opens it, writes text or bytes, and
 * compares the whole file with the expected bytes. Every line is a stamp of hour, minute, second
 * and millisecond, two spaces, a body, and CR LF. Writes reach the file only between a successful
 * Open or SetActive(true) and Close. Before that, after it, or after a failed open, they are
 * dropped without any error.
 */
#include "support/Serlog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "test/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// The clock always returns the same time, so the stamp in the expected bytes is known before the
// test runs.
TLogClock FixedClock(TLogTime time) {
  return [time] { return time; };
}

class SerlogTest : public ::testing::Test {
protected:
  TempFolder temp_;
  const fs::path folder_ = temp_.Path();
  const fs::path path_ = folder_ / "Volktrev.log";
};

constexpr TLogTime kNoon{12, 34, 56, 5};
// Hour, minute and second are padded to two digits and milliseconds to four, so the 5 in kNoon is
// written as 0005.
constexpr const char* kNoonStamp = "12:34:56:0005:  ";

TEST_F(SerlogTest, TextLineIsStampedAndWrittenInCp1251) {
  SERIAL_LOG log(path_.string(), FixedClock(kNoon));
  ASSERT_TRUE(log.Open());
  EXPECT_TRUE(log.Active);
  log.WriteText("Отключение TCP");
  // Read while the file is still open: every line is flushed before the call returns.
  EXPECT_EQ(ReadBytes(path_),
            std::string(kNoonStamp) + "\xCE\xF2\xEA\xEB\xFE\xF7\xE5\xED\xE8\xE5 TCP\r\n");
}

// A text stream writes every newline as CR LF, also one inside a text.
TEST_F(SerlogTest, NewlineInsideATextIsWrittenAsCrLf) {
  SERIAL_LOG log(path_.string(), FixedClock(kNoon));
  ASSERT_TRUE(log.Open());
  log.WriteText("a\nb\r\nc");
  // The existing CR in "\r\n" is kept and its newline still gains a CR of its own, giving
  // "b\r\r\n".
  EXPECT_EQ(ReadBytes(path_), std::string(kNoonStamp) + "a\r\nb\r\r\nc\r\n");
}

TEST_F(SerlogTest, TimeStampFields) {
  struct Case {
    TLogTime time;
    const char* stamp;
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, "00:00:00:0000:  "},
      {{23, 59, 59, 999}, "23:59:59:0999:  "},
      {{7, 8, 9, 5}, "07:08:09:0005:  "},
      {{10, 0, 1, 50}, "10:00:01:0050:  "},
  };
  for (const Case& c : cases) {
    // The file is removed first because opening appends; otherwise the previous case's line would
    // come before this one.
    fs::remove(path_);
    SERIAL_LOG log(path_.string(), FixedClock(c.time));
    log.Open();
    log.WriteText("x");
    log.Close();
    EXPECT_EQ(ReadBytes(path_), std::string(c.stamp) + "x\r\n") << c.stamp;
  }
}

TEST_F(SerlogTest, ByteBodies) {
  struct Case {
    bool sent;
    std::uint8_t byte;
    bool showChars;
    std::string body;
  };
  // With ShowChars off, a sent byte keeps a blank character column but a received byte ends at its
  // hex digits. With it on, 0x1F and 0x20 show as a space, 0x41 as 'A', and 0xC0 is written as the
  // raw byte.
  const Case cases[] = {
      {true, 0x0A, false, " 0A   >  "},   {false, 0x0A, false, "      <  0A"},
      {true, 0xFF, false, " FF   >  "},   {false, 0x00, false, "      <  00"},
      {true, 0x1F, true, " 1F   >  "},    {false, 0x1F, true, "      <  1F  "},
      {true, 0x41, true, " 41 A >  "},    {false, 0x41, true, "      <  41 A"},
      {true, 0xC0, true, " C0 \xC0 >  "}, {false, 0xC0, true, "      <  C0 \xC0"},
      {true, 0x20, true, " 20   >  "},
  };
  for (const Case& c : cases) {
    fs::remove(path_);
    SERIAL_LOG log(path_.string(), FixedClock(kNoon));
    log.ShowChars = c.showChars;
    log.Open();
    if (c.sent)
      log.WriteTx(c.byte);
    else
      log.WriteRx(c.byte);
    log.Close();
    EXPECT_EQ(ReadBytes(path_), kNoonStamp + c.body + "\r\n") << c.body;
  }
}

TEST_F(SerlogTest, BlockGivesOneLineWithItsOwnStampPerByte) {
  int calls = 0;
  // The clock puts its call count into the millisecond field. The stamps 0000 to 0009 therefore
  // show that it is read once per byte and in order: the eight received bytes, then the two sent
  // ones.
  SERIAL_LOG log(path_.string(), [&calls] { return TLogTime{1, 2, 3, calls++}; });
  log.Open();
  const std::uint8_t request[8] = {0x01, 0x04, 0x00, 0x00, 0x00, 0x33, 0x30, 0x1F};
  log.WriteRxBlock(request, 8);
  const std::uint8_t reply[2] = {0x01, 0x84};
  log.WriteTxBlock(reply, 2);
  EXPECT_EQ(ReadBytes(path_),
            "01:02:03:0000:        <  01\r\n"
            "01:02:03:0001:        <  04\r\n"
            "01:02:03:0002:        <  00\r\n"
            "01:02:03:0003:        <  00\r\n"
            "01:02:03:0004:        <  00\r\n"
            "01:02:03:0005:        <  33\r\n"
            "01:02:03:0006:        <  30\r\n"
            "01:02:03:0007:        <  1F\r\n"
            "01:02:03:0008:   01   >  \r\n"
            "01:02:03:0009:   84   >  \r\n");
}

// Open creates the file before anything is written, so an empty block leaves an existing file of
// size zero. A null pointer with a count of zero is accepted.
TEST_F(SerlogTest, EmptyBlockWritesNothing) {
  SERIAL_LOG log(path_.string(), FixedClock(kNoon));
  log.Open();
  const std::uint8_t byte = 0x55;
  log.WriteTxBlock(&byte, 0);
  log.WriteRxBlock(nullptr, 0);
  EXPECT_TRUE(fs::exists(path_));
  EXPECT_EQ(fs::file_size(path_), 0u);
}

// SetActive(true) opens for appending: the old line survives, and a second log on the same file
// writes after the first one.
TEST_F(SerlogTest, OpeningAppendsToExistingContent) {
  WriteBytes(path_, "old line\r\n");
  SERIAL_LOG first(path_.string(), FixedClock(kNoon));
  first.SetActive(true);
  first.WriteText("one");
  first.SetActive(false);
  SERIAL_LOG second(path_.string(), FixedClock(kNoon));
  second.SetActive(true);
  second.WriteText("two");
  EXPECT_EQ(ReadBytes(path_),
            std::string("old line\r\n") + kNoonStamp + "one\r\n" + kNoonStamp + "two\r\n");
}

TEST_F(SerlogTest, InactiveLogCreatesNoFile) {
  SERIAL_LOG log(path_.string(), FixedClock(kNoon));
  // A new log starts inactive with ShowChars off, so writes made before any open create no file.
  EXPECT_FALSE(log.Active);
  EXPECT_FALSE(log.ShowChars);
  log.WriteText("lost");
  log.WriteTx(0x01);
  EXPECT_FALSE(fs::exists(path_));
}

TEST_F(SerlogTest, ClosedLogWritesNothing) {
  SERIAL_LOG log(path_.string(), FixedClock(kNoon));
  log.Open();
  log.WriteText("kept");
  log.Close();
  EXPECT_FALSE(log.Active);
  log.WriteText("lost");
  log.WriteRx(0x02);
  EXPECT_EQ(ReadBytes(path_), std::string(kNoonStamp) + "kept\r\n");
}

TEST_F(SerlogTest, EmptyNameOpensNothing) {
  SERIAL_LOG log("", FixedClock(kNoon));
  EXPECT_FALSE(log.Open());
  EXPECT_FALSE(log.Active);
  log.WriteText("lost");
  // An empty folder shows that no file was made under any name.
  EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(SerlogTest, UnwritablePathIsSilent) {
  // Two kinds of failure: a parent folder that does not exist, which Open does not create, and a
  // path that names the folder itself.
  const fs::path paths[] = {folder_ / "missing" / "Volktrev.log", folder_};
  for (const fs::path& path : paths) {
    SERIAL_LOG log(path.string(), FixedClock(kNoon));
    EXPECT_FALSE(log.Open()) << path;
    EXPECT_FALSE(log.Active);
    log.WriteText("lost");
    log.WriteTx(0x03);
  }
  EXPECT_FALSE(fs::exists(folder_ / "missing"));
}

TEST_F(SerlogTest, FailedReopenLeavesLogInactive) {
  SERIAL_LOG log(path_.string(), FixedClock(kNoon));
  ASSERT_TRUE(log.Open());
  fs::remove(path_);
  fs::create_directory(path_);  // the name now stands for a folder
  // Opening again while open fails once the name has become a folder, and the log is left
  // inactive, so the write after it touches nothing.
  EXPECT_FALSE(log.Open());
  log.WriteText("lost");
  EXPECT_TRUE(fs::is_directory(path_));
}

TEST(SerlogClock, LocalTimeIsInRange) {
  const TLogTime now = LocalLogTime();
  EXPECT_GE(now.Hour, 0);
  EXPECT_LE(now.Hour, 23);
  EXPECT_GE(now.Minute, 0);
  EXPECT_LE(now.Minute, 59);
  EXPECT_GE(now.Second, 0);
  // Up to 60 allows for a leap second, as struct tm does.
  EXPECT_LE(now.Second, 60);
  EXPECT_GE(now.Millisecond, 0);
  EXPECT_LE(now.Millisecond, 999);
}

}  // namespace
