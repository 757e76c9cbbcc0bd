// gksl: its command line, and the program against virtual gateways on loopback.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ChildProcess.h"
#include "test/TempFolder.h"
#include "tools/gksl/GkslOptions.h"

using namespace std::chrono_literals;

namespace {

using Texts = std::vector<std::string>;

// Wraps ParseGkslOptions so each case can pass a braced list of string literals; the string_views
// point into literals, so they stay valid for the whole call.
TParsedGkslOptions Parse(std::vector<std::string_view> args) { return ParseGkslOptions(args); }

TEST(GkslOptions, CommandsTheirWordsAndTheGlobalOptions) {
  // Global options come before the command word, in both the "--name value" and "--name=value"
  // forms. --timeout and --attempts are kept as unparsed text, so the non-number x still parses
  // here, while --port is parsed into a number.
  auto parsed = Parse({"--interface", "127.0.0.1", "--broadcast=127.255.255.255", "--port", "41500",
                       "--timeout", "10", "--attempts", "x", "find", "--ip", "127.0.0.5"});
  ASSERT_TRUE(parsed.Ok) << parsed.Error;
  EXPECT_EQ(parsed.Options.Interface, "127.0.0.1");
  EXPECT_EQ(parsed.Options.Broadcast, "127.255.255.255");
  EXPECT_EQ(parsed.Options.Port, 41500);
  EXPECT_EQ(parsed.Options.Timeout, "10") << "the finder's input rules apply later";
  EXPECT_EQ(parsed.Options.Command, TGkslCommand::Find);
  ASSERT_TRUE(parsed.Options.FindIp);
  EXPECT_EQ(IpToStr(*parsed.Options.FindIp), "127.0.0.5");

  // Each target word is classified: a dotted IPv4 address sets ByIp, and a dashed MAC address
  // leaves ByIp false and fills Mac with its bytes.
  parsed = Parse({"check", "127.0.0.5", "00-1A-2B-3C-4D-5E"});
  ASSERT_TRUE(parsed.Ok) << parsed.Error;
  ASSERT_EQ(parsed.Options.Targets.size(), 2u);
  EXPECT_TRUE(parsed.Options.Targets[0].ByIp);
  EXPECT_FALSE(parsed.Options.Targets[1].ByIp);
  EXPECT_EQ(MacToStr(parsed.Options.Targets[1].Mac), "00-1A-2B-3C-4D-5E");

  // compare takes a target and then a file; a lowercase MAC is accepted, and the target's Text
  // keeps the word exactly as typed.
  parsed = Parse({"compare", "00-1a-2b-3c-4d-5e", "my.gksl"});
  ASSERT_TRUE(parsed.Ok) << parsed.Error;
  EXPECT_EQ(parsed.Options.File, "my.gksl");
  EXPECT_EQ(parsed.Options.Targets.front().Text, "00-1a-2b-3c-4d-5e");
}

// Every bad command line must fail with exactly one line of text; the last check shows that --help
// alone sets Help even though no command follows.
TEST(GkslOptions, EveryMistakeIsOneLine) {
  struct Case {
    std::vector<std::string_view> args;
    const char* error;
  };
  // Notable cases: port 0 is outside 1..65535, an --ip whose first octet is 0 is refused, --ip
  // belongs to find and is unknown to save-list, and list without its file is short of parameters.
  const std::vector<Case> cases = {
      {{}, "не указана команда (--help: справка)"},
      {{"scan"}, "неизвестная команда «scan»"},
      {{"--port", "0", "find"}, "неверное значение --port «0»: нужно целое от 1 до 65535"},
      {{"--broadcast", "everyone", "find"},
       "неверное значение --broadcast «everyone»: нужен адрес IPv4"},
      {{"find", "--ip", "0.1.2.3"},
       "неверное значение --ip «0.1.2.3»: адрес не может начинаться с 0"},
      {{"check"}, "не хватает параметров команды"},
      {{"show", "10.0.0.1", "10.0.0.2"}, "лишний параметр «10.0.0.2»"},
      {{"show", "gateway"},
       "неверная цель «gateway»: нужен адрес IPv4 или MAC-адрес вида 00-1A-2B-3C-4D-5E"},
      {{"list"}, "не хватает параметров команды"},
      {{"save-list", "--ip", "1.2.3.4", "a.find"}, "неизвестный параметр «--ip»"},
      {{"find", "extra"}, "лишний параметр «extra»"},
  };
  for (const Case& c : cases) {
    const auto parsed = Parse(c.args);
    EXPECT_FALSE(parsed.Ok);
    EXPECT_EQ(parsed.Error, c.error);
  }
  EXPECT_TRUE(Parse({"--help"}).Options.Help);
}

// What one run of gksl wrote and how it ended.
struct GkslRun {
  int exit = -1;
  // Lines from standard output; err holds the lines from standard error.
  Texts out;
  Texts err;
};

// Matches a whole line exactly, not a substring of one.
bool Contains(const Texts& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Virtual gateways on a port of each test's own (tests run side by side, and gateways sharing a
// port would share its addresses), and gksl pointed at them through loopback with a work folder of
// its own (where no settings file is, unless a test writes one).
class GkslProgram : public ::testing::Test {
protected:
  void StartGateways(std::uint16_t port) {
    port_ = port;
    sim_.emplace(std::vector<std::string>{GKSL_SIM_PATH, "--address", "127.0.2.10", "--count", "3",
                                          "--port", std::to_string(port), "--tcp-port",
                                          std::to_string(port + 1)});
    // Waits up to 10 s for the simulator's ready line; a fatal assertion here returns only from
    // this helper, so the test itself keeps running.
    ASSERT_TRUE(sim_->ReadUntil([](const std::string& l) { return l.starts_with("Готово"); }, 10s));
  }

  // With pointAtLoopback, the global options go ahead of the test's own words, so the command word
  // still follows them. XDG_DATA_HOME moves gksl's work folder into data_. Standard output is
  // drained after exit, each read waiting at most 100 ms and stopping at the first one that
  // returns nothing.
  GkslRun Gksl(std::vector<std::string> args, bool pointAtLoopback = true) {
    std::vector<std::string> argv{GKSL_PATH};
    if (pointAtLoopback) {
      for (const char* option :
           {"--interface", "127.0.0.1", "--broadcast", "127.255.255.255", "--timeout", "300"})
        argv.push_back(option);
      argv.push_back("--port");
      argv.push_back(std::to_string(port_));
    }
    argv.insert(argv.end(), args.begin(), args.end());
    TChildProcess process(argv, {"XDG_DATA_HOME=" + data_.Path().string()});
    GkslRun run;
    run.exit = process.Wait(60s).value_or(-1);
    while (auto line = process.ReadLine(100ms)) run.out.push_back(*line);
    run.err = process.ErrorLines();
    return run;
  }

  // The folder where save writes its file and where compare without a file argument looks, as
  // ShowSaveAndCompare relies on.
  std::string WorkFile(const std::string& name) const {
    return (data_.Path() / "Trevolk" / name).string();
  }

  // Zero until StartGateways runs; tests that start no gateways pass pointAtLoopback as false.
  std::uint16_t port_ = 0;
  std::optional<TChildProcess> sim_;
  TempFolder data_;
};

// Only the table rows reach standard output, one per gateway; progress text goes to standard
// error, which is why the row count is exactly 3.
TEST_F(GkslProgram, FindListsEveryGatewayAsTheFinderTableDoes) {
  StartGateways(41510);
  const GkslRun run = Gksl({"find"});
  EXPECT_EQ(run.exit, 0);
  ASSERT_EQ(run.out.size(), 3u);
  EXPECT_EQ(run.out[0], " 1\t\t00-1A-2B-3C-4D-5E\t127.0.2.10\t1.7\tRS-485");
  ASSERT_GE(run.err.size(), 6u);
  EXPECT_EQ(run.err[0], "Локальный сетевой интерфейс: 127.0.0.1");
  EXPECT_EQ(run.err[1], "Выполняется поиск...");
  EXPECT_TRUE(Contains(run.err, "ГКСЛ-Е: 00-1A-2B-3C-4D-60 добавлен в таблицу..."));
  EXPECT_EQ(run.err.back(), "Поиск завершен...");
}

// One missing target makes the exit 1, yet every other target is still reported: .11 is found by
// address, and the MAC is found by broadcast at .10.
TEST_F(GkslProgram, CheckReportsEveryTargetAndFailsForOneNotFound) {
  StartGateways(41512);
  const GkslRun run = Gksl({"check", "127.0.2.11", "00-1A-2B-3C-4D-5E", "127.0.2.99"});
  EXPECT_EQ(run.exit, 1);
  EXPECT_TRUE(Contains(run.err, "gksl: шлюз 127.0.2.99 не найден"));
  EXPECT_TRUE(Contains(run.err, "IP:127.0.2.11 - По адресу"));
  EXPECT_TRUE(Contains(run.err, "IP:127.0.2.10 - Широковещательный"));
  EXPECT_EQ(run.err.back(), "       OK...");

  // With one reachable target, err[2] is the found line, and the next line already ends the
  // search.
  const GkslRun good = Gksl({"check", "127.0.2.12"});
  EXPECT_EQ(good.exit, 0);
  EXPECT_EQ(good.err[0], "Локальный сетевой интерфейс: 127.0.0.1");
  EXPECT_EQ(good.err[1], "Выполняется поиск по адресу 127.0.2.12 ...");
  EXPECT_EQ(good.err[3], "Поиск завершен...") << "the search ends once the target answered";
}

// show prints 27 key=value lines. save names its file after the MAC, and compare with no file
// argument reads that same file back, so no differences are found.
TEST_F(GkslProgram, ShowSaveAndCompare) {
  StartGateways(41514);
  const GkslRun show = Gksl({"show", "127.0.2.10"});
  EXPECT_EQ(show.exit, 0);
  ASSERT_EQ(show.out.size(), 27u);
  EXPECT_EQ(show.out.front(), "Ip=127.0.2.10");
  EXPECT_EQ(show.out[1], "Mac=00-1A-2B-3C-4D-5E");
  EXPECT_EQ(show.out.back(), "ByIP=1");

  EXPECT_EQ(Gksl({"save", "127.0.2.10"}).exit, 0);
  const std::string saved = WorkFile("00-1A-2B-3C-4D-5E.gksl");
  const GkslRun same = Gksl({"compare", "127.0.2.10"});
  EXPECT_EQ(same.exit, 0);
  EXPECT_EQ(same.err.back(), "Отличия не найдены...");

  // Rewriting only the Ip value leaves exactly one field different, so the count is 1 and the exit
  // is 1; a file that does not exist also exits 1.
  std::string bytes = ReadBytes(saved);
  const std::string ip = "Ip=127.0.2.10";
  bytes.replace(bytes.find(ip), ip.size(), "Ip=127.0.2.77");
  WriteBytes(saved, bytes);
  const GkslRun different = Gksl({"compare", "127.0.2.10", saved});
  EXPECT_EQ(different.exit, 1);
  EXPECT_TRUE(Contains(different.err, "IP:  127.0.2.10 в файле: 127.0.2.77"));
  EXPECT_EQ(different.err.back(), "Найдено отличий:  1");

  EXPECT_EQ(Gksl({"compare", "127.0.2.11", data_.File("none.gksl")}).exit, 1);
}

// save-list writes the found table to a file, and list rebuilds the same three rows from it; a
// list file that is missing exits 1.
TEST_F(GkslProgram, SaveListThenListRebuildsTheTable) {
  StartGateways(41516);
  const std::string list = data_.File("found.find");
  EXPECT_EQ(Gksl({"save-list", list}).exit, 0);
  const GkslRun run = Gksl({"list", list});
  EXPECT_EQ(run.exit, 0);
  ASSERT_EQ(run.out.size(), 3u);
  EXPECT_TRUE(Contains(run.err, "ГКСЛ-Е: 00-1A-2B-3C-4D-5F из файла добавлен в таблицу..."));
  EXPECT_EQ(Gksl({"list", data_.File("missing.find")}).exit, 1);
}

// With no options on the command line, the interface, broadcast address, port and timeout all come
// from the CRLF settings file. Comparing its bytes afterward proves that gksl only reads the file
// and never rewrites it.
TEST_F(GkslProgram, DefaultsComeFromTheSettingsFileWhichStaysUntouched) {
  StartGateways(41518);
  const std::string settings = data_.File("Trevolk.ini");
  const std::string text =
      "[SETUP]\r\nLocalNetInterface=127.0.0.1\r\n[FindGKSL]\r\n"
      "BroadcastAddress=127.255.255.255\r\nUdpPort=" +
      std::to_string(port_) + "\r\nTimeOutUdp=300\r\n";
  WriteBytes(settings, text);
  const GkslRun run = Gksl({"--settings", settings, "find", "--ip", "127.0.2.11"}, false);
  EXPECT_EQ(run.exit, 0);
  EXPECT_EQ(run.out.size(), 1u);
  EXPECT_EQ(ReadBytes(settings), text);
}

// Exit 2 means the run never started, whether from a bad option or a port that could not open;
// exit 1 is kept for gateways that were not found or that differ.
TEST_F(GkslProgram, BadOptionsAndAnEndpointThatCannotOpenExitWithTwo) {
  const GkslRun bad = Gksl({"find", "--what"}, false);
  EXPECT_EQ(bad.exit, 2);
  EXPECT_EQ(bad.err, Texts{"gksl: неизвестный параметр «--what» (--help: справка)"});
  // An interface this machine does not have: nothing is sent.
  const GkslRun closed = Gksl(
      {"--interface", "192.0.2.1", "--broadcast", "127.255.255.255", "--port", "41599", "find"},
      false);
  EXPECT_EQ(closed.exit, 2);
  EXPECT_EQ(closed.err.back(), "Не удалось открыть UDP порт 41599 (192.0.2.1)...");
}

}  // namespace
