// gksl test and gksl terminal: their command line, and the program against virtual gateways of
// both models on loopback, with a loop plug on the serial port.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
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

// on defaults to false, so only the rts and relay cases set it: active gives true and off gives
// false. Every case must parse with exactly one target.
TEST(GkslTestOptions, WordsAndOptionsOfEachTest) {
  struct Case {
    std::vector<std::string_view> args;
    TGkslTestKind kind;
    bool on = false;
  };
  const std::vector<Case> cases = {
      {{"test", "127.0.0.5", "state", "--clear-errors"}, TGkslTestKind::State},
      {{"test", "00-1A-2B-3C-4D-5E", "ethernet", "--blocks=7"}, TGkslTestKind::Ethernet},
      {{"test", "127.0.0.5", "serial", "--via", "udp", "--chars", "3"}, TGkslTestKind::Serial},
      {{"test", "127.0.0.5", "rts", "active"}, TGkslTestKind::Rts, true},
      {{"test", "127.0.0.5", "relay", "off"}, TGkslTestKind::Relay, false},
      {{"terminal", "127.0.0.5", "--hex", "--via", "udp", "--tcp-port", "42000"},
       TGkslTestKind::Terminal},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseGkslOptions(c.args);
    ASSERT_TRUE(parsed.Ok) << parsed.Error;
    const TGkslTestRequest& test = parsed.Options.Test;
    EXPECT_EQ(test.Kind, c.kind);
    EXPECT_EQ(test.On, c.on);
    EXPECT_EQ(parsed.Options.Targets.size(), 1u);
  }
  // These checks index the table above by position, so reordering the cases breaks them. The check
  // without --blocks shows its default of 100.
  const auto serial = ParseGkslOptions(cases[2].args).Options.Test;
  EXPECT_TRUE(serial.ViaUdp);
  EXPECT_EQ(serial.Chars, 3u);
  const auto terminal = ParseGkslOptions(cases[5].args).Options.Test;
  EXPECT_TRUE(terminal.Hex);
  EXPECT_EQ(terminal.TcpPort, 42000);
  EXPECT_EQ(ParseGkslOptions(cases[1].args).Options.Test.Blocks, 7u);
  EXPECT_EQ(ParseGkslOptions({{"test", "127.0.0.5", "ethernet"}}).Options.Test.Blocks, 100u);
}

// An option that belongs to another test gets its own message, unlike an unknown one; --blocks
// must lie in 1..1000000, and terminal takes no test word.
TEST(GkslTestOptions, EveryMistakeIsOneLine) {
  struct Case {
    std::vector<std::string_view> args;
    const char* error;
  };
  const std::vector<Case> cases = {
      {{"test", "127.0.0.5"}, "не указан тест: state, ethernet, serial, rts или relay"},
      {{"test", "127.0.0.5", "ping"}, "неизвестный тест «ping»"},
      {{"test", "127.0.0.5", "rts"}, "не хватает параметров команды"},
      {{"test", "127.0.0.5", "rts", "high"}, "неверный параметр «high»"},
      {{"test", "127.0.0.5", "state", "now"}, "лишний параметр «now»"},
      {{"test", "127.0.0.5", "state", "--blocks", "5"},
       "параметр «--blocks» не подходит к этому тесту"},
      {{"test", "127.0.0.5", "serial", "--via", "ip"},
       "неверное значение --via «ip»: нужно tcp или udp"},
      {{"test", "127.0.0.5", "ethernet", "--blocks", "0"},
       "неверное значение --blocks «0»: нужно целое от 1 до 1000000"},
      {{"terminal", "127.0.0.5", "serial"}, "лишний параметр «serial»"},
      {{"terminal", "127.0.0.5", "--chars", "2"}, "параметр «--chars» не подходит к этому тесту"},
      {{"terminal"}, "не хватает параметров команды"},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseGkslOptions(c.args);
    EXPECT_FALSE(parsed.Ok);
    EXPECT_EQ(parsed.Error, c.error);
  }
}

// Only standard output is kept here; standard error is not captured.
struct GkslRun {
  int exit = -1;
  Texts out;
};

// Virtual gateways of each model with a loop plug, on ports of this test's own.
class GkslTestProgram : public ::testing::Test {
protected:
  static constexpr const char* kGateway = "127.0.9.50";
  static constexpr const char* kDinGateway = "127.0.9.60";
  // Tests offset from kPort by 0, 4, 6 and 12, each using two ports; kPort + 9 is left free so
  // nothing listens there.
  static constexpr int kPort = 42092;  // its TCP serial port is kPort + 1
  static constexpr int kDinPort = 42094;

  // Starts one gateway of the given model, with UDP on port and TCP on port + 1, and waits for its
  // ready line.
  void Start(const char* address, int port, const char* model) {
    sim_.emplace(std::vector<std::string>{GKSL_SIM_PATH, "--address", address, "--port",
                                          std::to_string(port), "--tcp-port",
                                          std::to_string(port + 1), "--model", model});
    ASSERT_TRUE(sim_->ReadUntil([](const std::string& l) { return l.starts_with("Готово"); }, 10s));
  }

  // gksl pointed at the gateway's ports; `input` goes to its standard input.
  GkslRun Gksl(int port, std::vector<std::string> args, const std::string& input = "") {
    // Runs through /bin/sh so that input can be piped in. input sits inside single quotes and is
    // read by printf as its format, so "AT\\r" in C++ reaches printf as AT\r and becomes a
    // carriage return. input must not contain a single quote or a %, and the arguments are added
    // unquoted, so they must not contain spaces.
    std::string command = "printf '" + input + "' | " + GKSL_PATH;
    for (const std::string& arg :
         std::vector<std::string>{"--interface", "127.0.0.1", "--broadcast", "127.255.255.255",
                                  "--timeout", "300", "--port", std::to_string(port)})
      command += " " + arg;
    for (const std::string& arg : args) command += " " + arg;
    // A --tcp-port given by the test takes the place of the default port + 1; it is appended after
    // the test's words, where the test parser reads it.
    if (std::find(args.begin(), args.end(), "--tcp-port") == args.end())
      command += " --tcp-port " + std::to_string(port + 1);
    TChildProcess process({"/bin/sh", "-c", command}, {"XDG_DATA_HOME=" + data_.Path().string()});
    GkslRun run;
    // The shell's status is that of the last command in the pipeline, which is gksl.
    run.exit = process.Wait(60s).value_or(-1);
    while (auto line = process.ReadLine(100ms)) run.out.push_back(*line);
    return run;
  }

  std::optional<TChildProcess> sim_;
  TempFolder data_;
};

// On this model, state prints 12 lines, all 300 Ethernet blocks come back, and serial loops bytes
// through the plug over TCP and then over UDP. relay fails with exit 1.
TEST_F(GkslTestProgram, EthernetModel) {
  Start(kGateway, kPort, "e");
  GkslRun run = Gksl(kPort, {"test", kGateway, "state"});
  EXPECT_EQ(run.exit, 0);
  ASSERT_EQ(run.out.size(), 12u);
  EXPECT_EQ(run.out[0], "Состояние получено...1");
  EXPECT_EQ(run.out[3], "Размер приемного буфера: 1024");
  EXPECT_EQ(run.out[8], "Сигнал RTS - пассивный");
  EXPECT_EQ(run.out[11], "Перемычка отсутствует");

  run = Gksl(kPort, {"test", kGateway, "ethernet", "--blocks", "300"});
  EXPECT_EQ(run.exit, 0);
  EXPECT_EQ(run.out, (Texts{"Послано блоков (размер 64 байта): 300", "Утеряно блоков: 0",
                            "Принято ответных блоков: 300", "Качество связи: 100 %"}));

  run = Gksl(kPort, {"test", kGateway, "serial", "--chars", "12"});
  EXPECT_EQ(run.exit, 0);
  EXPECT_EQ(run.out, (Texts{"OK", "92 %", "Послано в RS-485 байтов: 13 Ошибок: 1"}));
  run = Gksl(kPort, {"test", kGateway, "serial", "--via", "udp", "--chars", "4"});
  EXPECT_EQ(run.exit, 0);
  EXPECT_EQ(run.out.front(), "OK");

  run = Gksl(kPort, {"test", kGateway, "rts", "active"});
  EXPECT_EQ(run.exit, 0);
  EXPECT_EQ(run.out, Texts{"RTS=0"});
  run = Gksl(kPort, {"test", kGateway, "relay", "on"});
  EXPECT_EQ(run.exit, 1) << "this model has no relay";
  EXPECT_EQ(run.out, Texts{"Не удалось управлять реле..."});
}

// This model has a relay and reports RS-232 and RS-485 separately. Their buffer counts vary
// between runs, so only the line prefixes are checked.
TEST_F(GkslTestProgram, DinModel) {
  Start(kDinGateway, kDinPort, "din");
  GkslRun run = Gksl(kDinPort, {"test", kDinGateway, "relay", "on"});
  EXPECT_EQ(run.exit, 0);
  EXPECT_EQ(run.out, Texts{"RELE=1"});
  run = Gksl(kDinPort, {"test", kDinGateway, "state"});
  EXPECT_EQ(run.exit, 0);
  ASSERT_EQ(run.out.size(), 15u);
  EXPECT_EQ(run.out[0], "Состояние получено...1");
  EXPECT_TRUE(run.out[1].starts_with("RS-232 Байтов в приемном буфере: ")) << run.out[1];
  EXPECT_TRUE(run.out[7].starts_with("RS-485 Байтов в приемном буфере: ")) << run.out[7];
  EXPECT_EQ(run.out[13], "Состояние реле: Включено");
}

// Each typed key appears once as sent and once as echoed through the loop plug, so A and T each
// count twice.
TEST_F(GkslTestProgram, TerminalOverTcpAndUdp) {
  Start(kGateway, kPort + 4, "e");
  // Typed keys and their echoes through the loop plug, as the terminal page lists them.
  GkslRun run = Gksl(kPort + 4, {"terminal", kGateway}, "AT\\r");
  EXPECT_EQ(run.exit, 0);
  ASSERT_FALSE(run.out.empty());
  std::string all;
  for (const std::string& line : run.out) all += line + "|";
  EXPECT_EQ(std::count(all.begin(), all.end(), 'A'), 2) << all;
  EXPECT_EQ(std::count(all.begin(), all.end(), 'T'), 2) << all;

  run = Gksl(kPort + 4, {"terminal", kGateway, "--via", "udp", "--hex"}, "AT\\r");
  EXPECT_EQ(run.exit, 0);
  all.clear();
  for (const std::string& line : run.out) all += line;
  // 41 is the hex code of 'A'. Each byte is printed with a trailing space and the lines are joined
  // with no separator, so the three keys A, T and return give six spaces.
  EXPECT_NE(all.find("41 "), std::string::npos) << all;
  EXPECT_EQ(std::count(all.begin(), all.end(), ' '), 6) << "three keys sent, three echoed: " << all;
}

TEST_F(GkslTestProgram, TerminalEndsOnSigint) {
  Start(kGateway, kPort + 12, "e");
  // Standard input that stays open: a pipe whose writer is this test.
  const std::string fifo = data_.File("input");
  // A FIFO held open by this test never reaches end-of-file, so gksl can only stop on the signal;
  // opening it O_RDWR keeps the open from blocking until a reader appears.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int writer = ::open(fifo.c_str(), O_RDWR);
  ASSERT_GE(writer, 0);
  // exec replaces the shell with gksl, so SIGINT reaches gksl itself and Wait returns gksl's own
  // status.
  std::string command = std::string("exec ") + GKSL_PATH +
                        " --interface 127.0.0.1 --broadcast 127.255.255.255 --timeout 300 --port " +
                        std::to_string(kPort + 12) + " terminal " + kGateway + " --tcp-port " +
                        std::to_string(kPort + 13) + " < " + fifo;
  TChildProcess process({"/bin/sh", "-c", command}, {"XDG_DATA_HOME=" + data_.Path().string()});
  ASSERT_EQ(::write(writer, "A\r", 2), 2);
  // The first line is complete once the typed return went out: the terminal runs.
  EXPECT_TRUE(process.ReadLine(20s));
  process.Signal(SIGINT);
  // SIGINT must end the terminal with exit 0.
  EXPECT_EQ(process.Wait(10s), 0);
  ::close(writer);
}

// The port left free above makes the TCP connect fail: exit 1 after three lines, the first of them
// the connecting line.
TEST_F(GkslTestProgram, ASerialPortThatRefusesFailsTheLoop) {
  Start(kGateway, kPort + 6, "e");
  // Nothing listens on the next port but one.
  const GkslRun run = Gksl(kPort + 6, {"test", kGateway, "serial", "--chars", "2", "--tcp-port",
                                       std::to_string(kPort + 9)});
  EXPECT_EQ(run.exit, 1);
  ASSERT_EQ(run.out.size(), 3u);
  EXPECT_EQ(run.out[0], "Выполняется TCP подключение...");
}

}  // namespace
