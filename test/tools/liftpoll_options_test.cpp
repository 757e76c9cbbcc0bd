/*
 * Checks ParsePollOptions on its defaults, on values given in both forms, on the three modes and
 * on the one-line errors it refuses with. It then checks the latency summary, its number text
 * under another locale, the poll counters and the per-poll report lines.
 */
#include "tools/liftpoll/LatencyStats.h"
#include "tools/liftpoll/PollOptions.h"
#include "tools/liftpoll/PollReport.h"

#include <gtest/gtest.h>

#include <ostream>

#include <clocale>
#include <string_view>
#include <vector>

namespace {

TParsedPollOptions Parse(std::vector<std::string_view> args) { return ParsePollOptions(args); }

TEST(LiftPollOptions, Defaults) {
  const TParsedPollOptions parsed = Parse({});
  ASSERT_TRUE(parsed.Ok);
  EXPECT_EQ(parsed.Options.ListenAddress, "127.0.0.1");
  EXPECT_EQ(parsed.Options.Port, 4001);
  EXPECT_EQ(parsed.Options.Request.Slave, 1);
  EXPECT_EQ(parsed.Options.Request.First, 0);
  EXPECT_EQ(parsed.Options.Request.Count, 42);
  EXPECT_EQ(parsed.Options.PeriodMs, 1000);
  EXPECT_EQ(parsed.Options.Mode, TPollMode::Monitor);
}

TEST(LiftPollOptions, ValuesAndModes) {
  TParsedPollOptions parsed =
      Parse({"--port=0", "--slave", "3", "--first", "9", "--count=42", "--once"});
  ASSERT_TRUE(parsed.Ok) << parsed.Error;
  EXPECT_EQ(parsed.Options.Port, 0);
  EXPECT_EQ(parsed.Options.Request.Slave, 3);
  EXPECT_EQ(parsed.Options.Request.First, 9);
  EXPECT_EQ(parsed.Options.Mode, TPollMode::Once);

  // --raw may be given more than once; each block is kept in order, and a block holding a single
  // zero byte is valid.
  parsed = Parse({"--raw", "01 04 00 00 00 09 30 0C", "--raw=00", "--repeat", "300"});
  ASSERT_TRUE(parsed.Ok) << parsed.Error;
  EXPECT_EQ(parsed.Options.Mode, TPollMode::Raw);
  ASSERT_EQ(parsed.Options.RawBlocks.size(), 2u);
  EXPECT_EQ(parsed.Options.RawBlocks[0].size(), 8u);
  EXPECT_EQ(parsed.Options.RawBlocks[1], std::vector<std::uint8_t>{0});
  EXPECT_EQ(parsed.Options.Repeat, 300);

  parsed = Parse({"--bench", "20000", "--warmup", "500"});
  ASSERT_TRUE(parsed.Ok) << parsed.Error;
  EXPECT_EQ(parsed.Options.Mode, TPollMode::Bench);
  EXPECT_EQ(parsed.Options.BenchCount, 20000);
  EXPECT_EQ(parsed.Options.Warmup, 500);
}

struct BadCase {
  std::vector<std::string_view> Args;
  std::string_view Error;
};

void PrintTo(const BadCase& c, std::ostream* out) { *out << c.Error; }

class LiftPollBadOptions : public testing::TestWithParam<BadCase> {};

TEST_P(LiftPollBadOptions, AreRefusedWithOneLine) {
  const TParsedPollOptions parsed = Parse(GetParam().Args);
  EXPECT_FALSE(parsed.Ok);
  EXPECT_EQ(parsed.Error, GetParam().Error);
}

// Each case expects exactly the first error: 65536 is one past the port range, and --count refuses
// -1 because its range starts at 0. --listen wants a dotted IPv4 address, not a host name. --once
// with --bench names all three exclusive modes, and --repeat alone is refused without --raw.
INSTANTIATE_TEST_SUITE_P(
    Table, LiftPollBadOptions,
    testing::Values(
        BadCase{{"--frobnicate"}, "неизвестный параметр «--frobnicate»"},
        BadCase{{"--port"}, "у параметра --port нет значения"},
        BadCase{{"--port", "65536"}, "неверное значение --port «65536»: нужно целое от 0 до 65535"},
        BadCase{{"--slave", "1x"}, "неверное значение --slave «1x»: нужно целое от 0 до 255"},
        BadCase{{"--count=-1"}, "неверное значение --count «-1»: нужно целое от 0 до 65535"},
        BadCase{{"--listen", "localhost"}, "неверный адрес --listen «localhost»: нужен адрес IPv4"},
        BadCase{{"--raw", "0"}, "неверные байты --raw «0»: нужны пары шестнадцатеричных цифр"},
        BadCase{{"--once", "--bench", "5"}, "режимы --once, --raw и --bench несовместимы"},
        BadCase{{"--once=1"}, "параметр --once не принимает значения"},
        BadCase{{"--repeat", "3"}, "параметр --repeat действует только с --raw"}));

TEST(LiftPollStats, NearestRankPercentiles) {
  std::vector<double> latencies;
  // The 100 latencies come in descending order, so Summarize has to sort them. By nearest rank,
  // p50 of 100 values is the 50th smallest (50) and p99 is the 99th (99).
  for (int i = 100; i >= 1; --i) latencies.push_back(i);
  // The count is divided by the second argument, so 100 samples over 0.5 give rps=200.
  const TLatencySummary summary = Summarize(latencies, 0.5);
  EXPECT_EQ(summary.P50, 50);
  EXPECT_EQ(summary.P90, 90);
  EXPECT_EQ(summary.P99, 99);
  EXPECT_EQ(summary.Max, 100);
  EXPECT_EQ(FormatSummary(summary),
            "p50_us=50.0 p90_us=90.0 p99_us=99.0 max_us=100.0 rps=200.0 n=100");
  // With no samples every field is zero, rps included, whatever the second argument.
  EXPECT_EQ(FormatSummary(Summarize({}, 1)),
            "p50_us=0.0 p90_us=0.0 p99_us=0.0 max_us=0.0 rps=0.0 n=0");
}

TEST(LiftPollStats, NumbersIgnoreTheProcessLocale) {
  // A Russian locale would print a comma as the decimal separator. The test skips when that locale
  // is missing, and it resets the process locale to "C" afterwards so later tests run under the
  // usual locale.
  const char* russian = std::setlocale(LC_ALL, "ru_RU.UTF-8");
  if (russian == nullptr) GTEST_SKIP() << "ru_RU.UTF-8 locale is not installed";
  EXPECT_EQ(Milliseconds(2.5), "2.50");
  // 1.25 printed with one decimal gives 1.2, so only the first field and its trailing space are
  // compared.
  EXPECT_EQ(FormatSummary(Summarize({1.25}, 1)).substr(0, 11), "p50_us=1.2 ");
  std::setlocale(LC_ALL, "C");
}

TEST(LiftPollReport, CountsAndHeadings) {
  const TReadRequest request{1, 5, 1};
  TPollCounters counters;
  // Two normal replies and one reply of each other kind give six polls. Incomplete counts as a
  // time-out, and a mismatch counts as a wrong answer.
  for (TReplyKind kind : {TReplyKind::Normal, TReplyKind::Incomplete, TReplyKind::CrcError,
                          TReplyKind::Exception, TReplyKind::Mismatch, TReplyKind::Normal}) {
    counters.Count(kind);
  }
  EXPECT_EQ(
      counters.Line(),
      "Итого: опросов 6, ответов 2, тайм-аутов 1, ошибок CRC 1, исключений 1, неверных ответов 1");

  const std::vector<std::uint8_t> reply{1, 4, 2, 0, 1, 0x78, 0xF0};
  // An elapsed 0.256 ms is shown with two decimals as 0.26. Register 5 decodes to the floor line,
  // indented under the heading, and 500 is the time-out in ms.
  EXPECT_EQ(ReportPoll(3, request, CheckReply(request, reply), reply, 0.256, 500),
            (std::vector<std::string>{"Опрос 3: ответ за 0.26 мс", "  Этаж кабины лифта: 1"}));
  const std::vector<std::uint8_t> exception{1, 0x84, 2, 0xC2, 0xC1};
  // Exception code 2 is named in words, and the raw reply bytes follow.
  EXPECT_EQ(ReportPoll(4, request, CheckReply(request, exception), exception, 0.1, 500),
            (std::vector<std::string>{
                "Опрос 4: исключение 2 (неверный адрес регистра): 01 84 02 C2 C1"}));
  const std::vector<std::uint8_t> part{1, 4};
  // With only two bytes received, the poll is reported as a time-out that still lists the bytes
  // that arrived.
  EXPECT_EQ(ReportPoll(5, request, CheckReply(request, part), part, 500, 500),
            (std::vector<std::string>{"Опрос 5: нет ответа за 500 мс, получено: 01 04"}));
}

}  // namespace
