// Remote configuration against virtual gateways (gksl-sim --log) on loopback: what each sequence
// sends, byte for byte as the gateway received it, what it reports, and how the row follows the
// gateway's answers.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "gateway/ExchangeRunner.h"
#include "gateway/Finder.h"
#include "gateway/RemoteConfig.h"
#include "support/UiCall.h"
#include "test/gateway/LoopbackOptions.h"
#include "test/gateway/RecordingReport.h"
#include "test/tools/ChildProcess.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// Reported each time the endpoint opens; Said() filters it out so tests can compare only the
// sequence's own messages.
const std::string kLocalLine = "Локальный сетевой интерфейс: 127.0.0.1";

// A datagram as the virtual gateway logged it.
struct TReceived {
  std::string at;  // the address it arrived at
  long ms = 0;     // since the gateways started
  // The datagram's payload in arrival order.
  Bytes bytes;
};

// The log line is read as: a word, the address, the milliseconds, another word, the byte count,
// one more word, and then hex bytes up to the end. std::hex is applied only inside the loop, so
// the earlier fields are read as decimal; a trailing "57 1a" gives the bytes 0x57 and 0x1A.
TReceived ParseReceived(const std::string& line) {
  std::istringstream in(line);
  TReceived received;
  std::string word;
  std::size_t size = 0;
  in >> word >> received.at >> received.ms >> word >> size >> word;
  unsigned byte = 0;
  while (in >> std::hex >> byte) received.bytes.push_back(static_cast<std::uint8_t>(byte));
  EXPECT_EQ(received.bytes.size(), size) << line;
  return received;
}

// A search starts with the ASCII bytes "ZELVOR_FIND_"; the size check keeps std::equal inside the
// vector, so shorter datagrams are never treated as searches.
bool IsSearch(const TReceived& received) {
  const std::string find = "ZELVOR_FIND_";
  return received.bytes.size() >= find.size() &&
         std::equal(find.begin(), find.end(), received.bytes.begin());
}

// Virtual gateways on a service port of the test's own that log every datagram they receive. Their
// transparent ports share one number: each listens on its own gateway's address.
constexpr std::uint16_t kTcpPort = 42079;

class LoggingGateways {
public:
  // Starts the simulator and waits up to 5 s for a line starting with "Готово"; if none comes,
  // Ready() stays false and Start fails its ASSERT.
  LoggingGateways(std::uint16_t port, std::vector<std::string> options)
      : port_(port), process_(Arguments(port, options)) {
    ready_ =
        process_.ReadUntil([](const std::string& line) { return line.starts_with("Готово"); }, 5s)
            .has_value();
  }
  bool Ready() const { return ready_; }
  std::uint16_t Port() const { return port_; }
  TChildProcess& Process() { return process_; }

  // Every datagram but the searches received since the last call (they are logged as they come).
  std::vector<TReceived> Received() {
    std::vector<TReceived> received;
    // Reads lines until 300 ms pass with none, so each call takes at least that long and returns
    // only once the log has gone quiet; lines not starting with "принят" are skipped.
    while (const auto line = process_.ReadLine(300ms)) {
      if (!line->starts_with("принят")) continue;
      TReceived datagram = ParseReceived(*line);
      if (!IsSearch(datagram)) received.push_back(datagram);
    }
    return received;
  }

private:
  static std::vector<std::string> Arguments(std::uint16_t port,
                                            const std::vector<std::string>& options) {
    // Path, logging, the service port, the shared TCP port and a 100 ms restart time come first,
    // then the test's own options such as address, model or silence.
    std::vector<std::string> argv{GKSL_SIM_PATH,        "--log",      "--port",
                                  std::to_string(port), "--tcp-port", std::to_string(kTcpPort),
                                  "--restart-ms",       "100"};
    argv.insert(argv.end(), options.begin(), options.end());
    return argv;
  }

  std::uint16_t port_;
  TChildProcess process_;
  bool ready_ = false;
};

// Keeps, beside every message, the IP and MAC cells of row 1 as they were when it came, and runs
// a hook after each (a test may switch its gateway off there).
class TracingReport : public RecordingReport {
public:
  // Captures row 1's cells 3 and 2 (IP, then MAC) at the moment of each message, or an empty
  // string when there is no finder or no row 1. rowAtMessage stays index-aligned with messages, so
  // the two must be cleared together, as Find does.
  void AddMessage(const std::string& line) override {
    RecordingReport::AddMessage(line);
    const TFinderRow* row = finder ? finder->Row(1) : nullptr;
    rowAtMessage.push_back(row ? row->cells[3] + " " + row->cells[2] : "");
    if (after) after(line);
  }
  // The messages without the local interface line that every opening of the endpoint gives.
  std::vector<std::string> Said() const {
    std::vector<std::string> said;
    for (const std::string& line : messages)
      if (line != kLocalLine) said.push_back(line);
    return said;
  }
  // The row's IP and MAC cells when the message came.
  std::string RowAt(const std::string& message) const {
    // Uses the first matching message, so a repeated message always maps to its first snapshot.
    for (std::size_t i = 0; i < messages.size(); ++i)
      if (messages[i] == message) return rowAtMessage[i];
    return "no such message";
  }

  // Set by Start once the finder exists; until then messages record an empty row.
  const TFinder* finder = nullptr;
  std::function<void(const std::string&)> after;
  std::vector<std::string> rowAtMessage;
};

class RemoteConfig : public ::testing::Test {
protected:
  // The gateways must be running and ready before the finder is made with loopback options for the
  // same port and the given UDP time-out in ms.
  void Start(std::uint16_t port, std::vector<std::string> options, int timeOutUdp = 1000) {
    gateways_ = std::make_unique<LoggingGateways>(port, std::move(options));
    ASSERT_TRUE(gateways_->Ready());
    finder_ = std::make_unique<TFinder>(report_, LoopbackOptions(port, timeOutUdp));
    report_.finder = finder_.get();
  }
  // The gateway listed as a search by its address (or by broadcast) lists it.
  void Find(const std::string& ip) {
    if (ip.empty())
      finder_->StartBroadcastSearch();
    else
      finder_->SearchByIp(ip);
    // Ticks the finder up to 100 times at 20 ms (about 2 s) until a row appears.
    for (int tick = 0; tick < 100 && finder_->Rows().empty(); ++tick) {
      std::this_thread::sleep_for(20ms);
      finder_->Tick();
    }
    ASSERT_EQ(finder_->Rows().size(), 1u);
    // The search's datagrams are drained and its messages cleared, so a test sees only what the
    // configuration sequence sends and says.
    finder_->EndSearch();
    gateways_->Received();
    report_.messages.clear();
    report_.rowAtMessage.clear();
  }
  // A gateway that answers no search, listed from a record made here and addressed by its IP.
  ZEL_FIND_INFO_GKSL ListSilent(const std::string& ip) {
    ZEL_FIND_INFO_GKSL record;
    record.bytes[0] = 'I';
    record.SetIp(StrToIp(ip));
    record.SetMac(StrToMac("00-1A-2B-3C-4D-5E"));
    record.SetVersion(1, 7);
    finder_->AddLoadedRow(record, true);
    report_.messages.clear();
    return record;
  }
  const ZEL_FIND_INFO_GKSL& Listed() const {
    // std::get throws std::bad_variant_access if row 1 holds the other model's record.
    return std::get<ZEL_FIND_INFO_GKSL>(finder_->Row(1)->record);
  }
  const ZEL_FIND_INFO_GKSL_DIN& ListedDin() const {
    return std::get<ZEL_FIND_INFO_GKSL_DIN>(finder_->Row(1)->record);
  }
  // Each call builds a fresh TRemoteConfig over the same finder, report, direct UI call and stop
  // token.
  TRemoteConfig Config() { return TRemoteConfig(*finder_, report_, table_, stop_.get_token()); }

  // report_ is declared before finder_ and is destroyed after it, so the finder, which was given
  // report_, never outlives it.
  TracingReport report_;
  TDirectUiCall table_;
  std::stop_source stop_;
  std::unique_ptr<LoggingGateways> gateways_;
  std::unique_ptr<TFinder> finder_;
};

// An addressed "W" as it must arrive: letter, MAC, offset, length, checksum, data.
void ExpectWrite(const TReceived& received, const MacAddress& mac, int configOffset,
                 const Bytes& data) {
  // Layout: 'W', six MAC bytes at 1–6, the config offset low byte first at 7–8, the length at 9, a
  // checksum at 10, then the data. The checksum makes all bytes sum to 0 mod 256. Callers pass the
  // record offset minus one, so the text at record offset 36 is written at config offset 35.
  ASSERT_EQ(received.bytes.size(), 11 + data.size());
  EXPECT_EQ(received.bytes[0], 'W');
  EXPECT_EQ(Bytes(received.bytes.begin() + 1, received.bytes.begin() + 7),
            Bytes(mac.bytes.begin(), mac.bytes.end()));
  EXPECT_EQ(received.bytes[7] + 256 * received.bytes[8], configOffset);
  EXPECT_EQ(static_cast<std::size_t>(received.bytes[9]), data.size());
  EXPECT_EQ(Bytes(received.bytes.begin() + 11, received.bytes.end()), data);
  unsigned sum = 0;
  for (std::uint8_t byte : received.bytes) sum += byte;
  EXPECT_EQ(sum % 256, 0u);
}

// The restart frame is 11 bytes: 'R', the MAC and four zeros, with the last zero replaced by a
// checksum. If the other bytes sum to 418, then 418 % 256 is 162, and the checksum is 94, bringing
// the total to 512.
void ExpectRestart(const TReceived& received, const MacAddress& mac) {
  Bytes expected{'R'};
  expected.insert(expected.end(), mac.bytes.begin(), mac.bytes.end());
  expected.insert(expected.end(), {0, 0, 0, 0});
  unsigned sum = 0;
  for (std::uint8_t byte : expected) sum += byte;
  expected[10] = static_cast<std::uint8_t>((256 - sum % 256) % 256);
  EXPECT_EQ(received.bytes, expected);
}

// Copies size bytes from offset without a range check.
Bytes Field(const ZEL_FIND_INFO_GKSL& record, std::size_t offset, std::size_t size) {
  return Bytes(record.bytes.begin() + offset, record.bytes.begin() + offset + size);
}

// One setting changed on its own: one "W" at its offset; a restart only where the setting needs one.
struct TSingleCase {
  const char* name;
  std::uint16_t port;
  std::function<void(ZEL_FIND_INFO_GKSL&, TGkslChangeSet&)> change;
  // The write goes to config offset offset − 1.
  std::size_t offset;  // in the record
  std::size_t size;
  std::vector<std::string> said;
  bool restart;
  std::string interfaceCell;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const TSingleCase& c, std::ostream* out) { *out << c.name; }

class RemoteConfigSingle : public RemoteConfig,
                           public ::testing::WithParamInterface<TSingleCase> {};

TEST_P(RemoteConfigSingle, WritesOneItemAndRestartsOnlyWhereNeeded) {
  const TSingleCase& c = GetParam();
  Start(c.port, {"--address", "127.0.3." + std::to_string(c.port % 100)});
  Find("127.0.3." + std::to_string(c.port % 100));
  ZEL_FIND_INFO_GKSL edited = Listed();
  TGkslChangeSet changes;
  c.change(edited, changes);

  EXPECT_TRUE(Config().WriteSettings(1, edited, changes));
  EXPECT_EQ(report_.Said(), c.said);
  const auto received = gateways_->Received();
  // One "W" for the setting, plus the "R" only in cases whose setting needs a restart.
  ASSERT_EQ(received.size(), c.restart ? 2u : 1u);
  // The data expected in the frame is taken from the edited record, so the check is of the bytes
  // sent, not of the gateway's answer.
  ExpectWrite(received[0], edited.Mac(), static_cast<int>(c.offset - 1),
              Field(edited, c.offset, c.size));
  if (c.restart) ExpectRestart(received[1], edited.Mac());
  EXPECT_EQ(Listed().bytes[c.offset], edited.bytes[c.offset])
      << "the row holds the gateway's answer";
  // Cell 5 shows the serial interface, which changes only in the "kind and parity" case.
  EXPECT_EQ(finder_->Row(1)->cells[5], c.interfaceCell);
  // The endpoint is closed again once the sequence ends.
  EXPECT_FALSE(finder_->Channel().Endpoint().Opened);
}

// Telnet, TCP 4001 and UDP 3000 restart the gateway; text, baud, debug and kind/parity do not.
INSTANTIATE_TEST_SUITE_P(
    Table, RemoteConfigSingle,
    ::testing::Values(TSingleCase{"text",
                                  42050,
                                  [](ZEL_FIND_INFO_GKSL& r, TGkslChangeSet& c) {
                                    r.SetText("Лифт 7");
                                    c.Text = true;
                                  },
                                  36,
                                  16,
                                  {"Текст успешно записан..."},
                                  false,
                                  "RS-485"},
                      TSingleCase{"baud",
                                  42051,
                                  [](ZEL_FIND_INFO_GKSL& r, TGkslChangeSet& c) {
                                    r.SetBaudVal(53);
                                    c.BaudVal = true;
                                  },
                                  33,
                                  2,
                                  {"Константы скорости успешно записаны..."},
                                  false,
                                  "RS-485"},
                      TSingleCase{"debug",
                                  42052,
                                  [](ZEL_FIND_INFO_GKSL& r, TGkslChangeSet& c) {
                                    r.SetFlag(GkslSerialFlag::DebugMode, true);
                                    c.Flags = c.FlagDebug = true;
                                  },
                                  35,
                                  1,
                                  {"Настройки ГКСЛ-Е успешно записаны...",
                                   "Изменены:", " Разрешен режим отладки"},
                                  false,
                                  "RS-485"},
                      TSingleCase{"telnet",
                                  42053,
                                  [](ZEL_FIND_INFO_GKSL& r, TGkslChangeSet& c) {
                                    r.SetFlag(GkslSerialFlag::TelnetConfig, true);
                                    c.Flags = c.FlagTelnet = true;
                                  },
                                  35,
                                  1,
                                  {"Настройки ГКСЛ-Е успешно записаны...",
                                   "Изменены:", " Разрешено конфигурирование через Telnet",
                                   "Выполнен перезапуск ГКСЛ-Е ..."},
                                  true,
                                  "RS-485"},
                      TSingleCase{"kind and parity",
                                  42054,
                                  [](ZEL_FIND_INFO_GKSL& r, TGkslChangeSet& c) {
                                    r.SetFlag(GkslSerialFlag::Rs485, false);
                                    r.SetParity(2);
                                    c.Flags = c.FlagKind = c.FlagParity = true;
                                  },
                                  35,
                                  1,
                                  {"Настройки ГКСЛ-Е успешно записаны...", "Изменены:",
                                   " Установлен режим RS232", " Изменена настройка четности"},
                                  false,
                                  "RS-232"},
                      TSingleCase{"tcp 4001",
                                  42055,
                                  [](ZEL_FIND_INFO_GKSL& r, TGkslChangeSet& c) {
                                    r.SetDisable4001(1);
                                    c.Disable4001 = true;
                                  },
                                  23,
                                  1,
                                  {"Доступ к последовательному порту TCP 4001 запрещен...",
                                   "Выполнен перезапуск ГКСЛ-Е ..."},
                                  true,
                                  "RS-485"},
                      TSingleCase{"udp 3000",
                                  42056,
                                  [](ZEL_FIND_INFO_GKSL& r, TGkslChangeSet& c) {
                                    r.SetEnableUDP(0);
                                    c.EnableUDP = true;
                                  },
                                  24,
                                  1,
                                  {"Доступ к последовательному порту UDP 3000 запрещен...",
                                   "Выполнен перезапуск ГКСЛ-Е ..."},
                                  true,
                                  "RS-485"}),
    [](const auto& info) {
      // Gtest accepts only letters, digits and underscores in parameter names, so spaces become
      // underscores.
      std::string name = info.param.name;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

TEST_F(RemoteConfig, TextThenIpThenRestartWithTheRowFollowingEachAnswer) {
  Start(42057, {"--address", "127.0.3.57"});
  Find("127.0.3.57");
  ZEL_FIND_INFO_GKSL edited = Listed();
  edited.SetText("Шахта 2");
  edited.SetIp(StrToIp("127.0.3.157"));
  TGkslChangeSet changes;
  changes.Text = changes.Ip = true;

  EXPECT_TRUE(Config().WriteSettings(1, edited, changes));
  const std::vector<std::string> said{"Текст успешно записан...", "IP адрес успешно записан...",
                                      "Выполнен перезапуск ГКСЛ-Е ..."};
  EXPECT_EQ(report_.Said(), said);
  // The endpoint is opened for every item and for the restart.
  EXPECT_EQ(report_.messages, (std::vector<std::string>{kLocalLine, said[0], kLocalLine, said[1],
                                                        kLocalLine, said[2]}));
  const std::string mac = "00-1A-2B-3C-4D-5E";
  // The text is answered while the row still shows the old IP; the next snapshot already has the
  // new IP from the gateway's answer.
  EXPECT_EQ(report_.RowAt(said[0]), "127.0.3.57 " + mac);
  EXPECT_EQ(report_.RowAt(said[1]), "127.0.3.157 " + mac);
  EXPECT_EQ(finder_->Row(1)->cells[1], "Шахта 2");

  const auto received = gateways_->Received();
  ASSERT_EQ(received.size(), 3u);
  ExpectWrite(received[0], edited.Mac(), 35, Field(edited, 36, 16));
  EXPECT_EQ(received[0].at, "127.0.3.57");
  // The IP is four bytes at config offset 1, still sent to the old address.
  ExpectWrite(received[1], edited.Mac(), 1, {127, 0, 3, 157});
  EXPECT_EQ(received[1].at, "127.0.3.57");
  ExpectRestart(received[2], edited.Mac());
  EXPECT_EQ(received[2].at, "127.0.3.157")
      << "the restart goes to the address the gateway answered with";
}

// No gateway runs here. Rows are numbered from 1, so with two rows, 0, 3 and −1 all fall outside
// the table; row 1 is Ethernet and row 2 is DIN.
TEST(RemoteConfigRows, RowsOutsideTheTableOrOfTheOtherModelAreLeftAlone) {
  RecordingReport report;
  TFinder finder(report, LoopbackOptions(42050));
  TDirectUiCall table;
  ZEL_FIND_INFO_GKSL gksl;
  gksl.bytes[0] = 'I';
  ZEL_FIND_INFO_GKSL_DIN din;
  din.bytes[0] = 'i';
  finder.AddLoadedRow(gksl, true);
  finder.AddLoadedRow(din, true);
  report.messages.clear();
  TRemoteConfig config(finder, report, table);
  TGkslChangeSet changes;
  changes.Text = true;
  // A password answer that is never asked for, since every call is refused before any prompt.
  const auto ask = [] { return std::optional<std::string>("Pass"); };

  for (const int row : {0, 3, -1}) {
    EXPECT_FALSE(config.WriteSettings(row, gksl, changes));
    EXPECT_FALSE(config.RestartGateway(row, ask));
    EXPECT_FALSE(config.WriteDinConfig(row, din, ""));
  }
  EXPECT_FALSE(config.WriteSettings(2, gksl, changes)) << "a DIN row takes its block whole";
  EXPECT_FALSE(config.WriteItem(2, gksl.bytes, 35));
  EXPECT_FALSE(config.WriteDinConfig(1, din, "")) << "an Ethernet row takes no DIN block";
  // Refused calls report nothing.
  EXPECT_TRUE(report.messages.empty());
}

TEST_F(RemoteConfig, NothingChangedSendsNothing) {
  Start(42058, {"--address", "127.0.3.58"});
  Find("127.0.3.58");
  // An empty change set succeeds without opening the endpoint, so not even the local interface
  // line is reported.
  EXPECT_TRUE(Config().WriteSettings(1, Listed(), {}));
  EXPECT_TRUE(report_.messages.empty());
  EXPECT_TRUE(gateways_->Received().empty());
}

TEST_F(RemoteConfig, ASilentGatewayIsAskedAttemptsTimesEachWithAFullWait) {
  constexpr int kTimeOut = 150;
  Start(42059, {"--address", "127.0.3.59", "--silent"}, kTimeOut);
  ZEL_FIND_INFO_GKSL edited = ListSilent("127.0.3.59");
  edited.SetText("Молчун");
  edited.SetIp(StrToIp("127.0.3.159"));
  TGkslChangeSet changes;
  changes.Text = changes.Ip = true;
  // With 150 ms per attempt, three attempts must take at least 450 ms.
  finder_->Options().attempts = 3;

  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(Config().WriteSettings(1, edited, changes));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(3 * kTimeOut));
  EXPECT_EQ(report_.Said(),
            (std::vector<std::string>{"Не удалось запиcать - не получен ответ от ГКСЛ-Е...",
                                      "Текст не записан..."}));
  const auto received = gateways_->Received();
  // After the text fails, the IP write and the restart are not tried.
  ASSERT_EQ(received.size(), 3u) << "the text three times; neither the IP address nor a restart";
  for (const TReceived& datagram : received)
    ExpectWrite(datagram, edited.Mac(), 35, Field(edited, 36, 16));
  for (std::size_t i = 1; i < received.size(); ++i)
    EXPECT_GE(received[i].ms - received[i - 1].ms, kTimeOut - 1)
        << "each send waits its whole time-out";
}

TEST_F(RemoteConfig, AttemptsBelowOneCountAsOneAndDataIsCutTo64Bytes) {
  Start(42060, {"--address", "127.0.3.60", "--silent"}, 50);
  const ZEL_FIND_INFO_GKSL record = ListSilent("127.0.3.60");
  // Zero attempts is raised to one in the options themselves, as the check after the call shows.
  finder_->Options().attempts = 0;
  // 70 bytes are more than one frame carries; the frame gets only the first 64.
  const Bytes data(70, 0x5A);
  EXPECT_FALSE(Config().WriteItem(1, data, 35));
  EXPECT_EQ(finder_->Options().attempts, 1);
  const auto received = gateways_->Received();
  ASSERT_EQ(received.size(), 1u);
  ExpectWrite(received[0], record.Mac(), 35, Bytes(64, 0x5A));
}

TEST_F(RemoteConfig, OldFirmwareFoundByBroadcastIsWrittenAndRestartedThroughItsAddress) {
  Start(42061, {"--address", "127.0.3.61", "--firmware", "1.0"});
  Find("");
  ASSERT_FALSE(finder_->Row(1)->byIp);
  ASSERT_TRUE(finder_->Row(1)->oldFirmware);
  ZEL_FIND_INFO_GKSL edited = Listed();
  edited.SetSymbolGap(7);
  TGkslChangeSet changes;
  changes.SymbolGap = true;

  EXPECT_TRUE(Config().WriteSettings(1, edited, changes));
  EXPECT_EQ(report_.Said(), (std::vector<std::string>{"Межблочный интервал успешно записан...",
                                                      "Выполнен перезапуск ГКСЛ-Е ..."}));
  const auto received = gateways_->Received();
  ASSERT_EQ(received.size(), 2u);
  // Old firmware frames carry no MAC. The frame is 69 bytes: 'W', offset 21 low byte first, length
  // 1, the checksum, the value 7, then zero padding. The checksum is 256 − (87+21+1+7) = 140.
  Bytes write(69, 0);
  const Bytes header{'W', 21, 0, 1, 0, 7};
  std::copy(header.begin(), header.end(), write.begin());
  write[4] = static_cast<std::uint8_t>(256 - ('W' + 21 + 1 + 7));
  EXPECT_EQ(received[0].bytes, write);
  // 'R' (82) plus 0xAE (174) is 256, so the short restart frame also sums to 0 mod 256.
  EXPECT_EQ(received[1].bytes, (Bytes{'R', 0, 0, 0, 0xAE}));
  // Both frames go to the address the broadcast found, since the row has no MAC to address.
  for (const TReceived& datagram : received) EXPECT_EQ(datagram.at, "127.0.3.61");
  EXPECT_TRUE(finder_->Row(1)->oldFirmware);
}

TEST_F(RemoteConfig, ANewMacIsFollowedByTheSerialNumberLowByteFirstToTheNewMac) {
  Start(42062, {"--address", "127.0.3.62"});
  Find("127.0.3.62");
  ZEL_FIND_INFO_GKSL edited = Listed();
  const MacAddress mac = StrToMac("02-11-22-33-AB-CD");
  edited.SetMac(mac);
  TGkslChangeSet changes;
  changes.Mac = true;

  EXPECT_TRUE(Config().WriteSettings(1, edited, changes));
  EXPECT_EQ(report_.Said(), (std::vector<std::string>{"MAC адрес успешно записан...",
                                                      "Выполнен перезапуск ГКСЛ-Е ..."}));
  const auto received = gateways_->Received();
  ASSERT_EQ(received.size(), 3u);
  // The new MAC goes to config offset 5, addressed to the old MAC.
  ExpectWrite(received[0], StrToMac("00-1A-2B-3C-4D-5E"), 5,
              Bytes(mac.bytes.begin(), mac.bytes.end()));
  // The serial number comes from the MAC's last two bytes (AB-CD gives 0xABCD) and is sent low
  // byte first to config offset 19, addressed to the new MAC, which the gateway now answers to.
  ExpectWrite(received[1], mac, 19, {0xCD, 0xAB});
  ExpectRestart(received[2], mac);
  EXPECT_EQ(finder_->Row(1)->cells[2], "02-11-22-33-AB-CD");
  EXPECT_EQ(Listed().SerNum(), 0xABCD);
}

TEST_F(RemoteConfig, AGatewayThatStopsAnsweringEndsTheSequenceAtThatItemWithoutARestart) {
  Start(42063, {"--address", "127.0.3.63"}, 150);
  Find("127.0.3.63");
  finder_->Options().attempts = 2;
  ZEL_FIND_INFO_GKSL edited = Listed();
  edited.SetLogin("root");
  edited.SetPassword("secret");
  edited.SetIp(StrToIp("127.0.3.163"));
  TGkslChangeSet changes;
  changes.Login = changes.Password = changes.Ip = true;
  // Switched off (stopped) once the login is written.
  report_.after = [this](const std::string& line) {
    // SIGSTOP freezes the simulator, so the password write gets no answer; its datagrams wait in
    // the socket and are logged after SIGCONT.
    if (line == "Login успешно записан...") gateways_->Process().Signal(SIGSTOP);
  };

  EXPECT_FALSE(Config().WriteSettings(1, edited, changes));
  gateways_->Process().Signal(SIGCONT);
  EXPECT_EQ(report_.Said(),
            (std::vector<std::string>{"Login успешно записан...",
                                      "Не удалось запиcать - не получен ответ от ГКСЛ-Е...",
                                      "Password не записан..."}));
  const auto received = gateways_->Received();
  ASSERT_EQ(received.size(), 3u) << "the login, then the password twice; no IP address, no restart";
  // Byte 7 is the offset's low byte; 59 marks both frames as the password retries.
  EXPECT_EQ(received[1].bytes[7], 59);
  EXPECT_EQ(received[2].bytes[7], 59);
}

TEST_F(RemoteConfig, TheDinBlockAndRestartGoThroughOnlyWithTheRightPassword) {
  Start(42064, {"--address", "127.0.3.64", "--model", "din", "--password", "ключ"}, 150);
  Find("127.0.3.64");
  finder_->Options().attempts = 2;
  ZEL_FIND_INFO_GKSL_DIN edited = ListedDin();
  edited.SetText("Подъезд 3");
  const Bytes block(edited.ConfigBlock().begin(), edited.ConfigBlock().end());

  // With the wrong password, both attempts go unanswered.
  EXPECT_FALSE(Config().WriteDinConfig(1, edited, "неверный"));
  EXPECT_EQ(report_.Said(),
            (std::vector<std::string>{"Не удалось запиcать - не получен ответ от ГКСЛ-Е-DIN..."}));
  auto received = gateways_->Received();
  ASSERT_EQ(received.size(), 2u);

  report_.messages.clear();
  EXPECT_TRUE(Config().WriteDinConfig(1, edited, "ключ"));
  EXPECT_EQ(report_.Said(), (std::vector<std::string>{"Успешно записанов ГКСЛ-Е-DIN..."}));
  received = gateways_->Received();
  ASSERT_EQ(received.size(), 1u);
  // The 'w' frame is 122 bytes, with the 98-byte config block at 23 to 120.
  ASSERT_EQ(received[0].bytes.size(), 122u);
  EXPECT_EQ(received[0].bytes[0], 'w');
  EXPECT_EQ(Bytes(received[0].bytes.begin() + 23, received[0].bytes.begin() + 121), block);
  EXPECT_EQ(ListedDin().Text(), "") << "the row is not refreshed";

  report_.messages.clear();
  // The prompt returning no value cancels the restart before anything is sent.
  EXPECT_FALSE(Config().RestartGateway(1, [] { return std::optional<std::string>(); }));
  EXPECT_TRUE(report_.Said().empty());
  EXPECT_TRUE(gateways_->Received().empty()) << "a cancelled prompt sends nothing";

  EXPECT_FALSE(Config().RestartGateway(1, [] { return std::optional<std::string>("неверный"); }));
  EXPECT_EQ(report_.Said(), (std::vector<std::string>{"Не удалось перезапустить ГКСЛ-Е..."}));
  received = gateways_->Received();
  ASSERT_EQ(received.size(), 1u) << "a restart is tried once";
  // A DIN restart frame is 23 bytes long.
  EXPECT_EQ(received[0].bytes.size(), 23u);

  report_.messages.clear();
  EXPECT_TRUE(Config().RestartGateway(1, [] { return std::optional<std::string>("ключ"); }));
  EXPECT_EQ(report_.Said(), (std::vector<std::string>{"Выполнен перезапуск ГКСЛ-Е-DIN..."}));
}

// The table's thread of a window, without a window: calls from the runner wait in a queue until
// the owning thread serves them; a call still queued is given up once its stop is requested.
class QueuedUiCall : public TUiCall {
public:
  // Returns false without queueing if a stop is already requested. Otherwise it queues pointers to
  // the call and to a local flag, then waits. If the stop comes while the entry is still queued,
  // it is removed and false returned. Once Serve has taken the entry, the wait can no longer be
  // cut short, because the pointers refer to this frame and must stay valid until the call is
  // done.
  bool Run(const std::function<void()>& call, std::stop_token stop) override {
    std::unique_lock lock(mutex_);
    if (stop.stop_requested()) return false;
    bool done = false;
    queue_.push_back({&call, &done});
    changed_.notify_all();
    if (changed_.wait(lock, stop, [&] { return done; })) return true;
    for (auto it = queue_.begin(); it != queue_.end(); ++it) {
      if (it->done != &done) continue;
      queue_.erase(it);
      return false;
    }
    changed_.wait(lock, [&] { return done; });
    return true;
  }
  // On the owning thread: every call waiting now.
  void Serve() {
    std::unique_lock lock(mutex_);
    while (!queue_.empty()) {
      const TQueued next = queue_.front();
      queue_.pop_front();
      lock.unlock();
      (*next.call)();
      lock.lock();
      *next.done = true;
      changed_.notify_all();
    }
  }

private:
  struct TQueued {
    // Both point into the waiting Run's frame, which stays alive until done is set.
    const std::function<void()>* call;
    bool* done;
  };
  std::mutex mutex_;
  std::condition_variable_any changed_;
  std::deque<TQueued> queue_;
};

// The sequence on the exchange runner, as the finder window runs it; this thread owns the table,
// serves the runner's calls and reads the rows meanwhile, as a window repaints.
class RemoteConfigOnRunner : public RemoteConfig {
protected:
  void RunAndServe(const std::function<void(TRemoteConfig&)>& work) {
    // The work runs on the runner's thread with a config built over window_ and the runner's stop
    // token; it captures by reference, which holds because this function loops until the runner is
    // idle.
    ASSERT_TRUE(runner_.Start([&](std::stop_token stop) {
      TRemoteConfig config(*finder_, report_, window_, stop);
      work(config);
    }));
    // While the runner is busy, queued UI calls are served and row 1's text is read on this
    // thread, as a repaint would read it.
    while (runner_.Busy()) {
      window_.Serve();
      for (const TFinderRow& row : finder_->Rows()) painted_ += row.cells[1].size();
      if (onServe) onServe();
      std::this_thread::sleep_for(1ms);
    }
  }

  // window_ is declared before runner_, so it is destroyed after it.
  QueuedUiCall window_;
  TExchangeRunner runner_;
  std::size_t painted_ = 0;
  std::function<void()> onServe;
};

TEST_F(RemoteConfigOnRunner, TheRowChangesOnlyOnTheTablesThreadAndTheMessagesKeepTheirOrder) {
  Start(42071, {"--address", "127.0.3.71"});
  Find("127.0.3.71");
  ZEL_FIND_INFO_GKSL edited = Listed();
  edited.SetText("Поток");
  edited.SetIp(StrToIp("127.0.3.171"));
  TGkslChangeSet changes;
  changes.Text = changes.Ip = true;
  bool written = false;
  RunAndServe([&](TRemoteConfig& config) { written = config.WriteSettings(1, edited, changes); });
  EXPECT_TRUE(written);
  EXPECT_EQ(report_.Said(),
            (std::vector<std::string>{"Текст успешно записан...", "IP адрес успешно записан...",
                                      "Выполнен перезапуск ГКСЛ-Е ..."}));
  // The new IP reached the row through calls served on this thread.
  EXPECT_EQ(finder_->Row(1)->cells[3], "127.0.3.171");
  EXPECT_EQ(gateways_->Received().size(), 3u);
}

TEST_F(RemoteConfigOnRunner, ACancelEndsTheWaitAtOnceWithoutAFailureMessage) {
  // The 60 s time-out would keep the test waiting unless the cancel cuts it short.
  Start(42072, {"--address", "127.0.3.72", "--silent"}, 60000);
  ZEL_FIND_INFO_GKSL edited = ListSilent("127.0.3.72");
  edited.SetText("Отмена");
  TGkslChangeSet changes;
  changes.Text = true;
  // Cancelled once the gateway has the frame and the wait has begun.
  onServe = [&] {
    // Received() blocks for at least 300 ms on each call, so the cancel comes only after the frame
    // is logged and the wait has begun.
    if (!gateways_->Received().empty()) runner_.Cancel();
  };
  bool written = true;
  const auto start = std::chrono::steady_clock::now();
  RunAndServe([&](TRemoteConfig& config) { written = config.WriteSettings(1, edited, changes); });
  // A cancel that took effect only at the time-out would exceed this bound.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 20s) << "far less than the 60 s time-out";
  EXPECT_FALSE(written);
  // A cancel reports no failure message, and the endpoint is still closed afterwards.
  EXPECT_TRUE(report_.Said().empty());
  EXPECT_FALSE(finder_->Channel().Endpoint().Opened);
}

}  // namespace
