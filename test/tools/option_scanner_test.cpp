// The option walk that the command-line tools share: value forms, flags, integers and errors.
#include "tools/common/OptionScanner.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// "yes"/"no" as a truth value, for the generic wrong-value text.
std::optional<bool> ParseYesNo(std::string_view text) {
  if (text == "yes") return true;
  if (text == "no") return false;
  return std::nullopt;
}

// A small tool on top of the scanner. It writes down what each option gave, so a case can show
// both the values taken and the error that stopped the walk.
std::string Scan(const std::vector<std::string_view>& args) {
  TOptionScanner scanner(args);
  std::string seen;
  while (scanner.Next()) {
    const std::string& name = scanner.Name();
    if (name == "--flag") {
      bool flag = false;
      scanner.Flag(flag);
      if (flag) seen += "flag ";
    } else if (name == "--level") {
      int level = 0;
      scanner.Integer(level, -5, 10);
      if (!scanner.Failed()) seen += "level=" + std::to_string(level) + " ";
    } else if (name == "--word") {
      if (const auto word = scanner.Value()) seen += "word=" + std::string(*word) + " ";
    } else if (name == "--answer") {
      if (const auto answer = scanner.ParsedValue(ParseYesNo, "нужно yes или no")) {
        seen += *answer ? "answer=yes " : "answer=no ";
      }
    } else if (name == "--stop") {
      scanner.Fail("остановлено");
    } else {
      scanner.UnknownOption();
    }
  }
  return scanner.Failed() ? seen + "| " + scanner.Error() : seen;
}

struct ScanCase {
  std::vector<std::string_view> args;
  std::string_view result;
};

void PrintTo(const ScanCase& c, std::ostream* out) {
  *out << (c.result.empty() ? "nothing" : c.result);
}

class OptionScannerCases : public testing::TestWithParam<ScanCase> {};

TEST_P(OptionScannerCases, GiveValuesOrTheFirstError) {
  EXPECT_EQ(Scan(GetParam().args), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OptionScannerCases,
    testing::Values(
        // Both value forms, and an "=" inside the value.
        ScanCase{{}, ""}, ScanCase{{"--word", "abc", "--word=def"}, "word=abc word=def "},
        ScanCase{{"--word=a=b", "--word="}, "word=a=b word= "},
        ScanCase{{"--word", "--flag"}, "word=--flag "},
        ScanCase{{"--flag", "--level", "7", "--level=-5"}, "flag level=7 level=-5 "},
        // A missing value, and a flag given a value.
        ScanCase{{"--word"}, "| у параметра --word нет значения"},
        ScanCase{{"--flag", "--level"}, "flag | у параметра --level нет значения"},
        ScanCase{{"--flag=1"}, "| параметр --flag не принимает значения"},
        ScanCase{{"--flag="}, "| параметр --flag не принимает значения"},
        // Unknown options are quoted by their name; a short one is taken whole.
        ScanCase{{"--frobnicate"}, "| неизвестный параметр «--frobnicate»"},
        ScanCase{{"--frobnicate=3"}, "| неизвестный параметр «--frobnicate»"},
        ScanCase{{"-x=3"}, "| неизвестный параметр «-x=3»"},
        ScanCase{{"word"}, "| неизвестный параметр «word»"},
        // Integer limits: both ends are taken, one past them is not, nor any other text.
        ScanCase{{"--level=10", "--level", "-5"}, "level=10 level=-5 "},
        ScanCase{{"--level", "11"}, "| неверное значение --level «11»: нужно целое от -5 до 10"},
        ScanCase{{"--level=-6"}, "| неверное значение --level «-6»: нужно целое от -5 до 10"},
        ScanCase{{"--level", "1x"}, "| неверное значение --level «1x»: нужно целое от -5 до 10"},
        ScanCase{{"--level", "+1"}, "| неверное значение --level «+1»: нужно целое от -5 до 10"},
        ScanCase{{"--level", " 1"}, "| неверное значение --level « 1»: нужно целое от -5 до 10"},
        ScanCase{{"--level="}, "| неверное значение --level «»: нужно целое от -5 до 10"},
        ScanCase{{"--level", "99999999999999999999"},
                 "| неверное значение --level «99999999999999999999»: нужно целое от -5 до 10"},
        // A value read by the tool's own parser, and the generic wrong-value text.
        ScanCase{{"--answer=yes", "--answer", "no"}, "answer=yes answer=no "},
        ScanCase{{"--answer", "maybe"}, "| неверное значение --answer «maybe»: нужно yes или no"},
        // The first error wins: the walk stops there, and later errors are dropped.
        ScanCase{{"--level=1", "--flag=1", "--frobnicate", "--word"},
                 "level=1 | параметр --flag не принимает значения"},
        ScanCase{{"--stop", "--frobnicate"}, "| остановлено"},
        ScanCase{{"--word=x", "--frobnicate", "--word=y"},
                 "word=x | неизвестный параметр «--frobnicate»"}));

TEST(OptionScanner, NameAndArgumentOfTheCurrentOption) {
  const std::vector<std::string_view> args{"--port=5", "-h", "--port", "6"};
  TOptionScanner scanner(args);
  ASSERT_TRUE(scanner.Next());
  EXPECT_EQ(scanner.Name(), "--port");
  EXPECT_EQ(scanner.Argument(), "--port=5");
  EXPECT_EQ(scanner.Value(), "5");
  ASSERT_TRUE(scanner.Next());
  EXPECT_EQ(scanner.Name(), "-h");
  EXPECT_TRUE(scanner.WithoutValue());
  ASSERT_TRUE(scanner.Next());
  EXPECT_EQ(scanner.Argument(), "--port");
  EXPECT_EQ(scanner.IntegerValue(0, 65535), 6);
  EXPECT_FALSE(scanner.Next());
  EXPECT_FALSE(scanner.Failed());
  EXPECT_EQ(scanner.Error(), "");
}

TEST(OptionScanner, UnknownArgumentIsQuotedAsTyped) {
  const std::vector<std::string_view> args{"--help=1"};
  TOptionScanner scanner(args);
  ASSERT_TRUE(scanner.Next());
  scanner.UnknownArgument();
  EXPECT_EQ(scanner.Error(), "неизвестный параметр «--help=1»");
  EXPECT_FALSE(scanner.Next());
}

TEST(OptionScanner, ParseIntegerTakesTheWholeTextWithinItsRange) {
  EXPECT_EQ(ParseInteger("255", 0, 255), 255);
  EXPECT_EQ(ParseInteger("-7", -7, 0), -7);
  EXPECT_EQ(ParseInteger("4294967295", 0, 4294967295L), 4294967295L);
  EXPECT_FALSE(ParseInteger("256", 0, 255));
  EXPECT_FALSE(ParseInteger("", 0, 255));
  EXPECT_FALSE(ParseInteger("0x10", 0, 255));
  EXPECT_FALSE(ParseInteger("1.5", 0, 255));
}

}  // namespace
