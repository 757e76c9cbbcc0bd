/*
 * Tests the headless tool's status printer and its command-line parser. Texts are written at once
 * through the sink, tagged [1] for info and errors and [0] for link state. Request-count lines are
 * thinned: after one is printed, later ones within 250 ms are held and only the latest is kept.
 * The held line comes out through Flush once its time is due, at once through Flush(true), or just
 * before the next other text. MsUntilDue reports the wait left, and is empty when nothing is held.
 * The fixture's clock is the now field, moved by hand.
 */
#include "tools/headless/HeadlessOptions.h"
#include "tools/headless/StatusPrinter.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

class HeadlessStatus : public testing::Test {
protected:
  // The lambdas capture only this and read lines and now when called, so declaring printer before
  // those members is fine; 250 is the interval in ms.
  TStatusPrinter printer{[this](const std::string& line) { lines.push_back(line); },
                         [this] { return now; }, 250};
  Lines lines;
  std::uint64_t now = 1000;
};

TEST_F(HeadlessStatus, TextsGoOutAsTheyComeWithTheirPanel) {
  printer.ShowLinkInfo("Подключение ...");
  printer.ShowLinkState("Открываю TCP:127.0.0.1");
  printer.ShowLinkError("Ошибка KS в запросе");
  EXPECT_EQ(lines, (Lines{"[1] Подключение ...", "[0] Открываю TCP:127.0.0.1",
                          "[1] Ошибка KS в запросе"}));
  EXPECT_FALSE(printer.MsUntilDue());
}

TEST_F(HeadlessStatus, RequestCountIsThinnedButTheLatestIsNeverLost) {
  printer.ShowLinkInfo("Запросов: 1");
  now += 10;
  printer.ShowLinkInfo("Запросов: 2");
  printer.ShowLinkInfo("Запросов: 3");
  EXPECT_EQ(lines, (Lines{"[1] Запросов: 1"}));
  // 250 - 10 = 240 ms until the held count is due.
  EXPECT_EQ(printer.MsUntilDue(), 240u);

  printer.Flush();
  EXPECT_EQ(lines.size(), 1u);
  now += 240;
  printer.Flush();
  // Count 2 was replaced by 3 while held and is never printed.
  EXPECT_EQ(lines, (Lines{"[1] Запросов: 1", "[1] Запросов: 3"}));
  EXPECT_FALSE(printer.MsUntilDue());
}

TEST_F(HeadlessStatus, HeldBackCountComesBeforeTheNextText) {
  printer.ShowLinkInfo("Запросов: 1");
  printer.ShowLinkInfo("Запросов: 2");
  printer.ShowLinkError("Слишком много TCP данных");
  printer.ShowLinkInfo("Запросов: 3");
  // true forces out the held count without waiting for its time.
  printer.Flush(true);
  EXPECT_EQ(lines, (Lines{"[1] Запросов: 1", "[1] Запросов: 2", "[1] Слишком много TCP данных",
                          "[1] Запросов: 3"}));
}

// No arguments is valid and leaves SettingsFile empty; a missing value and an empty value give
// different errors.
TEST(HeadlessOptions, SettingsFileAndErrors) {
  const auto parse = [](std::vector<std::string_view> args) { return ParseHeadlessOptions(args); };
  EXPECT_TRUE(parse({}).Ok);
  EXPECT_EQ(parse({}).Options.SettingsFile, "");
  EXPECT_EQ(parse({"--settings", "a.ini"}).Options.SettingsFile, "a.ini");
  EXPECT_EQ(parse({"--settings=b.ini"}).Options.SettingsFile, "b.ini");
  EXPECT_TRUE(parse({"--help"}).Options.Help);
  EXPECT_EQ(parse({"--settings"}).Error, "у параметра --settings нет значения");
  EXPECT_EQ(parse({"--settings="}).Error, "у параметра --settings пустое значение");
  EXPECT_EQ(parse({"-x"}).Error, "неизвестный параметр «-x»");
}

}  // namespace
