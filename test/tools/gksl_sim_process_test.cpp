// The virtual gateway program started as a process and asked over loopback through the toolkit's
// UDP endpoint: search by broadcast and by address, writes and restarts, the test commands, the
// transparent TCP port with its loop plug and its pseudo-terminal, and the program's own exits.
// Each test has its own ports, so that tests running side by side never meet.
#include "ChildProcess.h"
#include "gksl_sim_frames.h"

#include "support/Codec1251.h"
#include "support/Udp.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Loopback broadcast, used by the search tests; the simulator treats its loopback gateways the
// same way by default.
constexpr const char* kLoopbackBroadcast = "127.255.255.255";
// How long one request waits for its answer.
constexpr int kAnswerWaitMs = 1000;
// Passed to the program as --restart-ms so that restarts here take 100 ms instead of the default
// 500.
constexpr int kRestartMs = 100;

struct TAnswer {
  Frame bytes;
  std::string from;  // the sender's address, dotted
};

// The program with the given options, ready to serve (its ready line read).
class TSimulator {
public:
  // Starts the program and waits up to ten seconds for the line that begins with "Готово: "; tests
  // check Ready before sending anything.
  explicit TSimulator(std::vector<std::string> options) : process_(Arguments(std::move(options))) {
    ready_ = process_.ReadUntil(
        [](const std::string& line) { return line.starts_with("Готово: "); }, 10s);
  }

  bool Ready() const { return ready_.has_value(); }
  TChildProcess& Process() { return process_; }

private:
  // Puts the program path in front of the options as the first argument.
  static std::vector<std::string> Arguments(std::vector<std::string> options) {
    options.insert(options.begin(), GKSL_SIM_PATH);
    return options;
  }

  TChildProcess process_;
  std::optional<std::string> ready_;
};

// One datagram, or nothing within the wait.
std::optional<TAnswer> Receive(TUDP& udp, int waitMs = kAnswerWaitMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  while (udp.Available() == 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !udp.WaitReadable(static_cast<int>(left.count()))) {
      if (udp.Available() > 0) break;
      return std::nullopt;
    }
  }
  Frame buffer(65536);
  sockaddr_in from{};
  if (!udp.ReceiveFrom(buffer.data(), static_cast<int>(buffer.size()), &from)) return std::nullopt;
  buffer.resize(static_cast<std::size_t>(udp.LastCount));
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &from.sin_addr, text, sizeof text);
  return TAnswer{buffer, text};
}

// Sends to the endpoint's remote address and takes the first datagram that comes back, whichever
// sender it came from.
std::optional<Frame> Exchange(TUDP& udp, const Frame& request, int waitMs = kAnswerWaitMs) {
  if (!udp.SendTo(request.data(), static_cast<int>(request.size()), udp.Remote))
    return std::nullopt;
  const auto answer = Receive(udp, waitMs);
  if (!answer) return std::nullopt;
  return answer->bytes;
}

// An endpoint tied to one gateway address, as the toolkit opens it for a row addressed by IP.
std::unique_ptr<TUDP> ToGateway(const std::string& address, std::uint16_t port) {
  auto udp = std::make_unique<TUDP>();
  EXPECT_TRUE(udp->Connect("127.0.0.1", 0, address, port)) << udp->LastError;
  return udp;
}

// An endpoint sending to the loopback broadcast address.
std::unique_ptr<TUDP> ToBroadcast(std::uint16_t port) {
  auto udp = std::make_unique<TUDP>();
  EXPECT_TRUE(udp->Open("127.0.0.1", 0, kLoopbackBroadcast, port)) << udp->LastError;
  EXPECT_TRUE(udp->SetBroadcast(true));
  return udp;
}

// Record bytes 2..5 as dotted text, comparable with the sender address of the answer.
std::string IpOf(const Frame& record) {
  return std::to_string(record[2]) + "." + std::to_string(record[3]) + "." +
         std::to_string(record[4]) + "." + std::to_string(record[5]);
}

// All answers to one broadcast search that come within the wait.
std::map<std::string, Frame> Search(std::uint16_t port, int waitMs) {
  auto udp = ToBroadcast(port);
  const Frame request = Discovery();
  EXPECT_TRUE(udp->SendTo(request.data(), static_cast<int>(request.size()), udp->Remote));
  std::map<std::string, Frame> answers;
  while (auto answer = Receive(*udp, waitMs)) answers[answer->from] = answer->bytes;
  return answers;
}

// Returns -1 when the connection is refused. The one-second receive time-out keeps later reads
// from blocking forever.
int ConnectTcp(const std::string& address, std::uint16_t port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  inet_pton(AF_INET, address.c_str(), &to.sin_addr);
  if (connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
    close(fd);
    return -1;
  }
  timeval timeout{1, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  return fd;
}

// Reads until `count` bytes came or the one-second time-out of the descriptor passed.
std::string ReadBytes(int fd, std::size_t count) {
  std::string bytes;
  char chunk[256];
  while (bytes.size() < count) {
    const ssize_t size = read(fd, chunk, sizeof chunk);
    if (size <= 0) break;
    bytes.append(chunk, static_cast<std::size_t>(size));
  }
  return bytes;
}

// Sleeps 100 + 150 = 250 ms so that the restart is complete before the next step; without an
// acknowledgement it returns an empty frame, which fails the comparison with Ack.
Frame Restarting(TUDP& udp, const Frame& restart) {
  const auto ack = Exchange(udp, restart);
  std::this_thread::sleep_for(std::chrono::milliseconds(kRestartMs + 150));
  return ack.value_or(Frame{});
}

// Five gateways on 127.0.3.20..24; each answers the broadcast from its own address with its own IP
// in the record and a MAC of its own.
TEST(GkslSimProcess, BroadcastSearchReachesEveryGatewayFromItsOwnAddress) {
  TSimulator sim(
      {"--address", "127.0.3.20", "--count", "5", "--port", "47311", "--tcp-port", "47312"});
  ASSERT_TRUE(sim.Ready());
  const auto answers = Search(47311, 500);
  ASSERT_EQ(answers.size(), 5u);
  std::set<Frame> macs;
  for (const auto& [from, record] : answers) {
    ASSERT_EQ(record.size(), 132u);
    EXPECT_EQ(record[0], 'I');
    EXPECT_EQ(IpOf(record), from);
    macs.insert(Frame(record.begin() + 6, record.begin() + 12));
  }
  // String order of the map keys matches numeric order here, since the last parts 20..24 have the
  // same number of digits.
  EXPECT_EQ(answers.begin()->first, "127.0.3.20");
  EXPECT_EQ(answers.rbegin()->first, "127.0.3.24");
  EXPECT_EQ(macs.size(), 5u);
}

TEST(GkslSimProcess, SearchSwitchedOffAnswersOnlyItsOwnAddress) {
  TSimulator sim({"--address", "127.0.3.30", "--port", "47321", "--tcp-port", "47322",
                  "--restart-ms", std::to_string(kRestartMs)});
  ASSERT_TRUE(sim.Ready());
  auto udp = ToGateway("127.0.3.30", 47321);
  // Record byte 35 becomes 0x01: RS-485 kept, broadcast search dropped.
  const auto written = Exchange(*udp, Addressed('W', kFirstMac, 34, {0x01}));  // RS-485, no search
  ASSERT_TRUE(written);
  EXPECT_EQ((*written)[35], 0x01);
  // The setting only takes effect with the restart, so the broadcast still gets one answer here.
  EXPECT_EQ(Search(47321, 300).size(), 1u);  // still searched until the restart
  ASSERT_EQ(Restarting(*udp, Addressed('R', kFirstMac, 0)), Ack('R'));
  EXPECT_TRUE(Search(47321, 300).empty());
  // After the restart a discovery sent to the gateway's own address is still answered.
  EXPECT_EQ(Exchange(*udp, Discovery())->size(), 132u);
}

TEST(GkslSimProcess, NewAddressAnswersAtOnceAndAloneAfterTheRestart) {
  TSimulator sim({"--address", "127.0.3.40", "--port", "47331", "--tcp-port", "47332",
                  "--restart-ms", std::to_string(kRestartMs)});
  ASSERT_TRUE(sim.Ready());
  auto old = ToGateway("127.0.3.40", 47331);
  ASSERT_TRUE(Exchange(*old, Addressed('W', kFirstMac, 1, {127, 0, 3, 41})));
  auto fresh = ToGateway("127.0.3.41", 47331);
  const auto record = Exchange(*fresh, Discovery());
  ASSERT_TRUE(record);
  EXPECT_EQ(IpOf(*record), "127.0.3.41");
  ASSERT_EQ(Restarting(*fresh, Addressed('R', kFirstMac, 0)), Ack('R'));
  // After the restart the old address stays silent for the whole 300 ms wait.
  EXPECT_FALSE(Exchange(*old, Discovery(), 300));
  EXPECT_TRUE(Exchange(*fresh, Discovery()));
  // The transparent port moved with it.
  EXPECT_EQ(ConnectTcp("127.0.3.40", 47332), -1);
  const int fd = ConnectTcp("127.0.3.41", 47332);
  EXPECT_GE(fd, 0);
  close(fd);
}

struct CommandCase {
  const char* name;
  Frame request;
  std::size_t answerSize;
  Frame answerStart;
};

// Bytes 7, 8, 9 and on, so the loop answer can be recognised by its first bytes after "LOK".
Frame Pattern() {
  Frame block(64);
  for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::uint8_t>(i + 7);
  return block;
}

// The commands run in table order: the channel is opened before the exchange, and the restart
// comes last so it disturbs none of the others.
TEST(GkslSimProcess, EveryCommandOfTheEthernetModelIsAnswered) {
  TSimulator sim({"--address", "127.0.3.50", "--port", "47341", "--tcp-port", "47342"});
  ASSERT_TRUE(sim.Ready());
  // Through the broadcast address: the MAC in the frame picks the gateway.
  auto udp = ToBroadcast(47341);
  // The state answer starts 0, 0, 0, 0, 0, 4: bytes 4..5 read 0x0400 = 1024. The exchange answer
  // is 13 bytes with byte 2 = 13 - 4 = 9 and counter 0.
  const std::vector<CommandCase> cases{
      {"discovery", Discovery(), 132, {'I'}},
      {"write", Addressed('W', kFirstMac, 21, {5}), 132, {'I'}},
      {"loop block", Addressed('L', kFirstMac, 0, Pattern()), 67, {'L', 'O', 'K', 7, 8, 9}},
      {"RTS active", Addressed('T', kFirstMac, 0, {0}), 3, Ack('T')},
      {"state", Addressed('S', kFirstMac, 0), 20, {0, 0, 0, 0, 0, 4}},
      {"state clearing errors", Addressed('C', kFirstMac, 0), 20, {0, 0, 0, 0, 0, 4}},
      {"open channel", Sequenced('B', kFirstMac, 1, 0, {0, 0, 255, 255, 255, 0}), 25, {'B', 1, 21}},
      {"exchange", Sequenced('P', kFirstMac, 2, 0, {'1'}), 13, {'P', 2, 9, 0, 0}},
      {"restart", Addressed('R', kFirstMac, 0), 3, Ack('R')},
  };
  for (const CommandCase& c : cases) {
    const auto answer = Exchange(*udp, c.request);
    ASSERT_TRUE(answer) << c.name;
    EXPECT_EQ(answer->size(), c.answerSize) << c.name;
    EXPECT_EQ(Frame(answer->begin(), answer->begin() + static_cast<long>(c.answerStart.size())),
              c.answerStart)
        << c.name;
  }
}

// A DIN gateway with the password "ключ": the relay switches, a write or restart with a wrong or
// empty password gets no answer, and the correct ones are acknowledged.
TEST(GkslSimProcess, DinModelNeedsItsPasswordAndSwitchesItsRelay) {
  TSimulator sim({"--address", "127.0.3.60", "--port", "47351", "--tcp-port", "47352", "--model",
                  "din", "--password", "ключ", "--restart-ms", std::to_string(kRestartMs)});
  ASSERT_TRUE(sim.Ready());
  auto udp = ToGateway("127.0.3.60", 47351);
  auto record = Exchange(*udp, Discovery());
  ASSERT_TRUE(record);
  ASSERT_EQ(record->size(), 102u);
  EXPECT_EQ((*record)[0], 'i');
  EXPECT_EQ(Exchange(*udp, Sequenced('N', kFirstMac, 0, 0, {0, 255})), Ack('N'));
  const auto state = Exchange(*udp, Addressed('S', kFirstMac, 0));
  ASSERT_TRUE(state);
  ASSERT_EQ(state->size(), 35u);
  EXPECT_NE((*state)[33], 0);
  EXPECT_EQ((*state)[34], 5);

  (*record)[30] = 'A';  // the text identifier
  EXPECT_FALSE(Exchange(*udp, DinWrite(kFirstMac, Utf8ToCp1251("ключи"), *record), 300));
  EXPECT_EQ(Exchange(*udp, DinWrite(kFirstMac, Utf8ToCp1251("ключ"), *record)), Ack('w'));
  EXPECT_FALSE(Exchange(*udp, DinRestart(kFirstMac, ""), 300));
  ASSERT_EQ(Restarting(*udp, DinRestart(kFirstMac, Utf8ToCp1251("ключ"))), Ack('R'));
  EXPECT_EQ((*Exchange(*udp, Discovery()))[30], 'A');
}

TEST(GkslSimProcess, OldFirmwareIsWrittenWithShortFrames) {
  TSimulator sim(
      {"--address", "127.0.3.70", "--port", "47361", "--tcp-port", "47362", "--firmware", "1.0"});
  ASSERT_TRUE(sim.Ready());
  auto udp = ToGateway("127.0.3.70", 47361);
  // Firmware 1.0 shows in the record as byte 129 = 0 and byte 130 = 1.
  const auto answer = Exchange(*udp, Short('W', 21, {9}, 69));
  ASSERT_TRUE(answer);
  EXPECT_EQ((*answer)[22], 9);
  EXPECT_EQ((*answer)[129], 0);
  EXPECT_EQ((*answer)[130], 1);
  EXPECT_EQ(Exchange(*udp, Short('R', 0, {}, 5)), Ack('R'));
}

// An empty datagram, one of 65507 bytes (the largest UDP payload over IPv4), a wrong checksum and
// an unknown MAC all go unanswered; the gateway then still answers a valid state query.
TEST(GkslSimProcess, GarbageAndStrangersGetNoAnswer) {
  TSimulator sim({"--address", "127.0.3.80", "--port", "47371", "--tcp-port", "47372"});
  ASSERT_TRUE(sim.Ready());
  auto udp = ToGateway("127.0.3.80", 47371);
  Frame wrongSum = Addressed('S', kFirstMac, 0);
  wrongSum[10] ^= 0x55;
  for (const Frame& request :
       {Frame{}, Frame(65507, 'W'), wrongSum, Addressed('S', {1, 2, 3, 4, 5, 6}, 0)}) {
    ASSERT_TRUE(udp->SendTo(request.data(), static_cast<int>(request.size()), udp->Remote))
        << request.size();
  }
  EXPECT_FALSE(Receive(*udp, 300));
  EXPECT_EQ(Exchange(*udp, Addressed('S', kFirstMac, 0))->size(), 20u);  // and still serving
}

// Bytes written to the transparent port come back through the loop plug. A second client is
// accepted and closed at once, seen as end of file, while the first keeps working.
TEST(GkslSimProcess, TransparentPortEchoesThroughTheLoopPlugForOneClientAtATime) {
  TSimulator sim({"--address", "127.0.3.90", "--port", "47381", "--tcp-port", "47382"});
  ASSERT_TRUE(sim.Ready());
  const int first = ConnectTcp("127.0.3.90", 47382);
  ASSERT_GE(first, 0);
  ASSERT_EQ(write(first, "12345", 5), 5);
  EXPECT_EQ(ReadBytes(first, 5), "12345");
  const int second = ConnectTcp("127.0.3.90", 47382);
  ASSERT_GE(second, 0);
  char byte = 0;
  EXPECT_EQ(read(second, &byte, 1), 0);  // closed at once
  close(second);
  ASSERT_EQ(write(first, "6", 1), 1);
  EXPECT_EQ(ReadBytes(first, 1), "6");
  close(first);
}

TEST(GkslSimProcess, Disable4001RefusesConnectionsAfterTheRestart) {
  TSimulator sim({"--address", "127.0.3.100", "--port", "47391", "--tcp-port", "47392",
                  "--restart-ms", std::to_string(kRestartMs)});
  ASSERT_TRUE(sim.Ready());
  auto udp = ToGateway("127.0.3.100", 47391);
  // Parameter 22 set to 1; the port stays open until the restart, so the connection below still
  // succeeds.
  ASSERT_TRUE(Exchange(*udp, Addressed('W', kFirstMac, 22, {1})));
  const int before = ConnectTcp("127.0.3.100", 47392);
  EXPECT_GE(before, 0);
  ASSERT_EQ(Restarting(*udp, Addressed('R', kFirstMac, 0)), Ack('R'));
  char byte = 0;
  // End of file on the open connection shows the restart closed it.
  EXPECT_EQ(read(before, &byte, 1), 0);  // the restart dropped the connection
  close(before);
  EXPECT_EQ(ConnectTcp("127.0.3.100", 47392), -1);
}

// The program prints the pseudo-terminal path on a line with a fixed prefix; the last such line
// wins. Bytes from the TCP client come out of the terminal and bytes written to the terminal reach
// the client.
TEST(GkslSimProcess, PseudoTerminalCarriesTheSerialLine) {
  TSimulator sim(
      {"--address", "127.0.3.110", "--port", "47401", "--tcp-port", "47402", "--serial", "pty"});
  ASSERT_TRUE(sim.Ready());
  const std::string prefix = "шлюз 1: последовательный порт ";
  std::string path;
  for (const std::string& line : sim.Process().Lines()) {
    if (line.starts_with(prefix)) path = line.substr(prefix.size());
  }
  ASSERT_TRUE(path.starts_with("/dev/pts/")) << path;
  const int serial = open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(serial, 0);
  const int tcp = ConnectTcp("127.0.3.110", 47402);
  ASSERT_GE(tcp, 0);
  ASSERT_EQ(write(tcp, "ask", 3), 3);
  EXPECT_EQ(ReadBytes(serial, 3), "ask");
  ASSERT_EQ(write(serial, "reply", 5), 5);
  EXPECT_EQ(ReadBytes(tcp, 5), "reply");
  close(tcp);
  close(serial);
}

// How fast they answer is measured by scripts/bench-sim.sh; here: every one answers, each from
// its own address.
TEST(GkslSimProcess, ThousandGatewaysEachAnswerOneSearchFromTheirOwnAddress) {
  TSimulator sim(
      {"--address", "127.0.4.0", "--count", "1000", "--port", "47411", "--tcp-port", "47412"});
  ASSERT_TRUE(sim.Ready());
  // One second of silence ends the search.
  const auto answers = Search(47411, 1000);
  EXPECT_EQ(answers.size(), 1000u);
  for (const auto& [from, record] : answers) EXPECT_EQ(IpOf(record), from);
}

TEST(GkslSimProcess, StopsWithZeroOnSigterm) {
  TSimulator sim({"--address", "127.0.3.120", "--port", "47421", "--tcp-port", "47422"});
  ASSERT_TRUE(sim.Ready());
  // SIGTERM must end the program with exit code 0 within five seconds.
  sim.Process().Signal(SIGTERM);
  EXPECT_EQ(sim.Process().Wait(5s), 0);
}

TEST(GkslSimProcess, BadOptionsExitWithTwoAndOneLine) {
  // Bad options end the program with exit code 2 and one line on standard error: the program name,
  // the same error text as the parser gives, and a pointer to --help.
  TChildProcess process({GKSL_SIM_PATH, "--model", "x"});
  EXPECT_EQ(process.Wait(5s), 2);
  EXPECT_EQ(process.ErrorText(),
            "gksl-sim: неверное значение --model «x»: нужно e или din (--help: справка)\n");
  TChildProcess help({GKSL_SIM_PATH, "--help"});
  // The usage text must contain the --serial line, and --help ends with code 0.
  EXPECT_TRUE(help.ReadUntil(
      [](const std::string& line) { return line.starts_with("  --serial loop|pty"); }, 5s));
  EXPECT_EQ(help.Wait(5s), 0);
}

}  // namespace
