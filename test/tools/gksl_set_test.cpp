// gksl set and gksl restart against virtual gateways on loopback, with what the gateways received.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ChildProcess.h"
#include "test/TempFolder.h"
#include "test/gateway/ByteText.h"
#include "tools/gksl/GkslOptions.h"

using namespace std::chrono_literals;

namespace {

using Texts = std::vector<std::string>;
using Bytes = std::vector<std::uint8_t>;

// Appears in the gateway's messages, the unknown-key refusals and the failed DIN restart; the DIN
// model's own messages carry the "-DIN" suffix instead.
const std::string kDevice = "ГКСЛ-Е";
const std::string kRestarted = "Выполнен перезапуск " + kDevice + " ...";
// The DIN test writes this password file and compares it byte for byte after all its runs, proving
// that no run rewrote it.
const std::string kDinPasswordFile = "[FindGKSL]\r\nPass=secret\r\n";

// One gksl run as Gksl collects it: exit stays -1 when the process does not end within 60 s, and
// err keeps every standard-error line in order.
struct SetRun {
  int exit = -1;
  Texts err;
  Texts reported;  // the finder's messages after the search, without the interface lines
  std::vector<Bytes> received;  // what the gateways took in during the run, searches left out
};

// What a received datagram was: "W<config offset> <data>", "R", or "w" with the DIN block.
std::string Summary(const Bytes& datagram) {
  // Received never returns an empty datagram, so reading the first byte is always in range.
  switch (datagram[0]) {
    case 'W':
      // The config offset is the little-endian pair at bytes 7 and 8, the data length is byte 9
      // and the data starts at byte 11; for example, "W32 44 01" is offset 32 with two data bytes.
      return "W" + std::to_string(datagram[7] | datagram[8] << 8) + " " +
             HexText(std::span(datagram).subspan(11, datagram[9]));
    case 'R':
      return "R";
    case 'w':
      // A DIN block is summed up by its size alone; the DIN test checks its contents byte by byte.
      return "w" + std::to_string(datagram.size());
    default:
      return "?" + HexText(datagram);
  }
}

// One virtual gateway on a port of the test's own, and gksl pointed at it through loopback.
class GkslSet : public ::testing::Test {
protected:
  // The gateway also takes a TCP port one above the given one, so each test spaces its port by
  // two.
  void StartGateway(std::uint16_t port, const std::string& address, Texts extra = {}) {
    port_ = port;
    Texts argv{GKSL_SIM_PATH,
               "--address",
               address,
               "--port",
               std::to_string(port),
               "--tcp-port",
               std::to_string(port + 1),
               "--restart-ms",
               "0",
               "--log"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    sim_.emplace(argv);
    // An assertion failing here returns only from this helper, so the test body still runs on and
    // its expectations fail in turn.
    ASSERT_TRUE(sim_->ReadUntil([](const std::string& l) { return l.starts_with("Готово"); }, 10s));
  }

  // Targets whichever gateway StartGateway started last, through port_. XDG_DATA_HOME points at
  // data_, so gksl's work folder is the test's own.
  SetRun Gksl(const Texts& args) {
    Texts argv{
        GKSL_PATH, "--interface", "127.0.0.1", "--broadcast", "127.255.255.255",    "--timeout",
        "300",     "--attempts",  "2",         "--port",      std::to_string(port_)};
    argv.insert(argv.end(), args.begin(), args.end());
    TChildProcess process(argv, {"XDG_DATA_HOME=" + data_.Path().string()});
    SetRun run;
    run.exit = process.Wait(60s).value_or(-1);
    run.err = process.ErrorLines();
    // searched is set after the check, so the "Поиск завершен..." line itself is not reported.
    bool searched = false;
    for (const std::string& line : run.err) {
      if (searched && !line.starts_with("Локальный сетевой интерфейс"))
        run.reported.push_back(line);
      searched = searched || line == "Поиск завершен...";
    }
    // The gateway's log is read only once gksl has exited, so every datagram of this run is
    // already printed.
    run.received = Received();
    return run;
  }

  // The datagrams logged since the last call; the run has ended, so every one is logged.
  std::vector<Bytes> Received() {
    std::vector<Bytes> received;
    // Stops at the first 300 ms without a line, leaving nothing behind for the next run's call.
    while (const auto line = sim_->ReadLine(300ms)) {
      const std::size_t bytes = line->find("байт: ");
      if (!line->starts_with("принят") || bytes == std::string::npos) continue;
      Bytes datagram = HexBytes(line->substr(bytes + std::string("байт: ").size()));
      // Datagrams starting with 'Z' are the searches, which the expected summaries leave out.
      if (!datagram.empty() && datagram[0] != 'Z') received.push_back(datagram);
    }
    return received;
  }

  // Set by StartGateway, so StartGateway must run before Gksl.
  std::uint16_t port_ = 0;
  std::optional<TChildProcess> sim_;
  TempFolder data_;
};

struct Session {
  Texts args;
  int exit;
  Texts written;   // summaries of what the gateway received
  Texts reported;  // the finder's messages after the search
};

// Each session run in turn against the same gateway.
void Expect(const std::vector<Session>& sessions, const std::function<SetRun(const Texts&)>& gksl) {
  // Sessions share the gateway, so each one starts from what the earlier ones wrote; a repeated
  // value therefore sends nothing.
  for (const Session& s : sessions) {
    const SetRun run = gksl(s.args);
    // The last argument names the session in failure output, so no session may have empty args.
    SCOPED_TRACE(s.args.back());
    EXPECT_EQ(run.exit, s.exit);
    Texts written;
    for (const Bytes& datagram : run.received) written.push_back(Summary(datagram));
    EXPECT_EQ(written, s.written);
    EXPECT_EQ(run.reported, s.reported);
  }
}

TEST(GkslSetOptions, PasswordTargetAndAssignments) {
  const std::vector<std::string_view> set{"--password", "p w",      "set",
                                          "127.0.0.5",  "Text=a=b", "Ip=1.2.3.4"};
  const TParsedGkslOptions parsed = ParseGkslOptions(set);
  ASSERT_TRUE(parsed.Ok) << parsed.Error;
  EXPECT_EQ(parsed.Options.Command, TGkslCommand::Set);
  EXPECT_EQ(parsed.Options.Password, "p w");
  EXPECT_EQ(parsed.Options.Targets.front().Text, "127.0.0.5");
  // "Text=a=b" stays one assignment, so a value may itself hold '='.
  EXPECT_EQ(parsed.Options.Assignments, (Texts{"Text=a=b", "Ip=1.2.3.4"}));
  const std::vector<std::string_view> restart{"restart", "00-1A-2B-3C-4D-5E"};
  // restart takes a MAC address as its target as well as an IPv4 address.
  EXPECT_EQ(ParseGkslOptions(restart).Options.Command, TGkslCommand::Restart);
  const std::vector<std::string_view> two{"restart", "127.0.0.5", "127.0.0.6"};
  EXPECT_EQ(ParseGkslOptions(two).Error, "лишний параметр «127.0.0.6»");
  const std::vector<std::string_view> noKey{"set", "127.0.0.5", "=1"};
  EXPECT_EQ(ParseGkslOptions(noKey).Error, "неверный параметр «=1»: нужно КЛЮЧ=ЗНАЧЕНИЕ");
}

TEST_F(GkslSet, EthernetSettingsAreWrittenInOrderAndRestartedWhereNeeded) {
  StartGateway(42010, "127.0.4.10");
  const std::string at = "127.0.4.10";
  // The writes follow an order of gksl's own, not of the arguments: in the fifth session NetFlag,
  // given last, is written second at offset 25. Each session ends with at most one "R", sent after
  // its last write and only for keys that need a restart.
  const std::vector<Session> sessions = {
      {{"set", at, "Text=Шахта 3"},
       0,
       {"W35 D8 E0 F5 F2 E0 20 33 00 FF FF FF FF FF FF FF FF"},
       {"Текст успешно записан..."}},
      // Nothing differs from what the gateway holds: nothing is sent.
      {{"set", at, "Text=Шахта 3", "Baud=9600"}, 0, {}, {}},
      {{"set", at, "Baud=19200"}, 0, {"W32 44 01"}, {"Константы скорости успешно записаны..."}},
      {{"set", at, "Baud=115200"}, 0, {"W32 35 00"}, {"Константы скорости успешно записаны..."}},
      {{"set", at, "Flags=97"},
       0,
       {"W34 61"},
       {"Настройки " + kDevice + " успешно записаны...", "Изменены:", " Разрешен режим отладки"}},
      {{"set", at, "Flags=113"},
       0,
       {"W34 71", "R"},
       {"Настройки " + kDevice + " успешно записаны...",
        "Изменены:", " Разрешено конфигурирование через Telnet", kRestarted}},
      {{"set", at, "TcpActivity=15", "SymbolGap=2", "Disable4001=1", "EnableUDP=0", "NetFlag=1"},
       0,
       {"W30 0F 00", "W25 01", "W21 02", "W22 01", "W23 00", "R"},
       {"Таймаут активности TCP соединения успешно записан...",
        "Настройка DHCP успешно записана...", "Межблочный интервал успешно записан...",
        "Доступ к последовательному порту TCP 4001 запрещен...",
        "Доступ к последовательному порту UDP 3000 запрещен...", kRestarted}},
      {{"set", at, "Ip=127.0.4.20", "Text=Лифт"},
       0,
       {"W35 CB E8 F4 F2 00 20 33 00 FF FF FF FF FF FF FF FF", "W1 7F 00 04 14", "R"},
       {"Текст успешно записан...", "IP адрес успешно записан...", kRestarted}},
  };
  // Each session's datagrams are summarised and compared in the order the gateway received them.
  Expect(sessions, [this](const Texts& args) { return Gksl(args); });
  // After the last session the gateway is found only at the IP address it was given.
  const SetRun show = Gksl({"show", "127.0.4.20"});
  EXPECT_EQ(show.exit, 0) << "the gateway answers at its new address";
}

// NetIp1 is reported as network 0; zeroing the address in the second session still sends a write
// and a restart.
TEST_F(GkslSet, AccessListModeFollowsEntryOne) {
  StartGateway(42012, "127.0.4.30");
  const std::string at = "127.0.4.30";
  const std::vector<Session> sessions = {
      {{"set", at, "NetIp1=127.0.0.0", "NetMask1=255.0.0.0"},
       0,
       {"W67 7F 00 00 00", "W71 FF 00 00 00", "R"},
       {"Адрес разрешенной сети 0 успешно записан...",
        "Маска разрешенной сети 0 успешно записана...", kRestarted}},
      {{"set", at, "NetIp1=0.0.0.0"},
       0,
       {"W67 00 00 00 00", "R"},
       {"Адрес разрешенной сети 0 успешно записан...", kRestarted}},
      {{"restart", at}, 0, {"R"}, {kRestarted}},
  };
  Expect(sessions, [this](const Texts& args) { return Gksl(args); });
}

// Every refusal comes before anything is written.
TEST_F(GkslSet, RefusedKeysAndValuesSendNothing) {
  // Firmware 1.1 is what makes SymbolGap and Disable4001 refusals rather than writes.
  StartGateway(42014, "127.0.4.50", {"--firmware", "1.1"});
  const std::string at = "127.0.4.50";
  struct Refusal {
    Texts args;
    std::string error;
  };
  const std::vector<Refusal> refusals = {
      {{"set", at, "Colour=red"}, "gksl: неизвестный ключ «Colour»"},
      {{"set", at, "Ip=127.0.4"}, "gksl: неверное значение Ip «127.0.4»: нужен адрес IPv4"},
      {{"set", at, "Mac=00-1A-2B"},
       "gksl: неверное значение Mac «00-1A-2B»: нужен MAC-адрес вида 00-1A-2B-3C-4D-5E"},
      {{"set", at, "Baud=50"},
       "gksl: неверное значение Baud «50»: нужна скорость от 96 до 6250000 бит/c"},
      {{"set", at, "Text=0123456789abcdef"},
       "gksl: неверное значение Text «0123456789abcdef»: нужен текст до 15 символов Windows-1251"},
      {{"set", at, "TcpActivity=65536"},
       "gksl: неверное значение TcpActivity «65536»: нужно целое от 0 до 65535"},
      {{"set", at, "Flags=x"}, "gksl: неверное значение Flags «x»: нужно целое от 0 до 255"},
      {{"set", at, "NetFlag=2"}, "gksl: неверное значение NetFlag «2»: нужно 1 или 0"},
      {{"set", at, "Text=a", "Text=b"}, "gksl: ключ «Text» указан дважды"},
      {{"set", at, "Text"},
       "gksl: неверный параметр «Text»: нужно КЛЮЧ=ЗНАЧЕНИЕ (--help: справка)"},
      {{"set", at}, "gksl: не хватает параметров команды (--help: справка)"},
      {{"set", at, "Text=a", "Relay=1"}, "gksl: ключ «Relay» не настраивается у ГКСЛ-Е"},
      {{"set", at, "Text=a", "SymbolGap=3"}, "gksl: ключ «SymbolGap» недоступен для прошивки 1.1"},
      {{"set", at, "Disable4001=1"}, "gksl: ключ «Disable4001» недоступен для прошивки 1.1"},
  };
  // Every refusal exits with status 2, ends standard error with its text and leaves the gateway
  // with no write and no restart.
  for (const Refusal& r : refusals) {
    const SetRun run = Gksl(r.args);
    EXPECT_EQ(run.exit, 2) << r.error;
    ASSERT_FALSE(run.err.empty());
    EXPECT_EQ(run.err.back(), r.error);
    EXPECT_TRUE(run.received.empty()) << r.error;
  }
  // No gateway answers at this address: the search fails with status 1, not the status 2 of a
  // refused argument.
  const SetRun silent = Gksl({"set", "127.0.4.59", "Text=a"});
  EXPECT_EQ(silent.exit, 1);
  EXPECT_EQ(silent.err.back(), "gksl: шлюз 127.0.4.59 не найден");
}

TEST_F(GkslSet, DinBlockAndRestartWithTheAccessPassword) {
  // The DIN model writes its whole record as one 122-byte 'w' block and checks the access
  // password.
  StartGateway(42016, "127.0.4.70", {"--model", "din", "--password", "secret"});
  const std::string at = "127.0.4.70";
  const std::string settings = data_.File("Trevolk.ini");
  WriteBytes(settings, kDinPasswordFile);
  // With the wrong password, set sends the block once per attempt (two here) and then fails with
  // status 1, while restart sends one "R" and fails.
  const std::vector<Session> sessions = {
      {{"--password", "secret", "set", at, "Name=Щит", "Relay=1", "Baud485=19200"},
       0,
       {"w122"},
       {"Успешно записанов ГКСЛ-Е-DIN..."}},
      {{"--password", "secret", "set", at, "Name=Щит"}, 0, {}, {}},
      {{"--password", "wrong", "set", at, "Relay=0"},
       1,
       {"w122", "w122"},
       {"Не удалось запиcать - не получен ответ от ГКСЛ-Е-DIN..."}},
      // The password of the settings file, read and left as it was.
      {{"--settings", settings, "set", at, "Port232=5000"},
       0,
       {"w122"},
       {"Успешно записанов ГКСЛ-Е-DIN..."}},
      {{"--password", "secret", "restart", at}, 0, {"R"}, {"Выполнен перезапуск ГКСЛ-Е-DIN..."}},
      {{"--password", "wrong", "restart", at},
       1,
       {"R"},
       {"Не удалось перезапустить " + kDevice + "..."}},
      {{"set", at, "Text=a"}, 2, {}, {"gksl: ключ «Text» не настраивается у ГКСЛ-Е-DIN"}},
  };
  std::vector<Bytes> blocks;
  // Every 'w' block is kept: front() is the first session's block and back() is the one written
  // with the password from the settings file.
  Expect(sessions, [&](const Texts& args) {
    SetRun run = Gksl(args);
    for (const Bytes& datagram : run.received)
      if (datagram[0] == 'w') blocks.push_back(datagram);
    return run;
  });
  // The settings file gave its password but was never rewritten.
  EXPECT_EQ(ReadBytes(settings), kDinPasswordFile);
  // The block after the name and relay were changed: bytes 2 to 99 of the record follow the
  // letter, the MAC address and the 16 bytes of the password.
  ASSERT_FALSE(blocks.empty());
  // Record byte 2 sits at datagram index 23, after the letter, the six MAC bytes and the 16
  // password bytes; so record(30) reads index 51.
  const auto record = [&](std::size_t offset) { return blocks.front()[23 + offset - 2]; };
  EXPECT_EQ(record(30), 0xD9);
  // The three letters of the new name fill record bytes 30 to 32, and the zero at 33 ends it.
  EXPECT_EQ(record(33), 0x00);
  EXPECT_EQ(record(79), 1);
  // Baud485 is a little-endian pair at record bytes 91 and 92.
  EXPECT_EQ(record(91) | record(92) << 8, 19200);
  // Port232 is a little-endian pair at record bytes 85 and 86 of the block written with the file's
  // password.
  EXPECT_EQ(blocks.back()[23 + 85 - 2] | blocks.back()[23 + 86 - 2] << 8, 5000);
}

}  // namespace
