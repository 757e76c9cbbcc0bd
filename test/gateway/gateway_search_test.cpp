// The finder's channel against virtual gateways (gksl-sim) over loopback: a search by broadcast
// finds each of them, and the waiting rule copes with late and wrong-size answers.
#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <array>
#include <chrono>
#include <optional>
#include <set>
#include <thread>
#include <string>
#include <vector>

#include "gateway/Finder.h"
#include "gateway/ZelFindInfoGksl.h"
#include "gateway/ZelFindInfoGkslDin.h"
#include "gateway/ZelvorChannel.h"
#include "test/gateway/LoopbackOptions.h"
#include "test/gateway/RecordingReport.h"
#include "test/tools/ChildProcess.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Drops every message and status line, so the channel tests print nothing; the FinderCheck fixture
// uses RecordingReport instead because it compares the messages.
class SilentReport : public TZelvorReport {
public:
  void AddMessage(const std::string&) override {}
  void ShowStatus(const std::string&) override {}
};

// Virtual gateways on a service port of the test's own (a port per test: gateways that share a
// port also share its broadcast address).
class VirtualGateways {
public:
  // Starts the simulator as a child process and waits up to 5 s for an output line starting with
  // "Готово"; ready_ keeps whether that line came, and each test asserts Ready() before talking to
  // the gateways, so a simulator that never gets ready stops the test at that assertion.
  VirtualGateways(std::uint16_t port, std::vector<std::string> options)
      : port_(port), process_(Arguments(port, std::move(options))) {
    ready_ =
        process_.ReadUntil([](const std::string& line) { return line.starts_with("Готово"); }, 5s)
            .has_value();
  }
  bool Ready() const { return ready_; }
  std::uint16_t Port() const { return port_; }

private:
  // The command line is the UDP service port, the TCP port one above it, then the test's own
  // options. With port 41210 the simulator also takes 41211, so the tests step their ports by two
  // to keep these pairs apart.
  static std::vector<std::string> Arguments(std::uint16_t port, std::vector<std::string> options) {
    std::vector<std::string> argv{GKSL_SIM_PATH, "--port", std::to_string(port), "--tcp-port",
                                  std::to_string(port + 1)};
    argv.insert(argv.end(), options.begin(), options.end());
    return argv;
  }

  // The UDP port the channel is pointed at through LoopbackOptions.
  std::uint16_t port_;
  TChildProcess process_;
  // Stays false when ReadUntil gives no ready line within the 5 s.
  bool ready_ = false;
};

TEST(GatewaySearch, ABroadcastFindsEveryVirtualGatewayEachFromItsOwnAddress) {
  VirtualGateways gateways(41210, {"--address", "127.0.1.20", "--count", "3"});
  ASSERT_TRUE(gateways.Ready());
  SilentReport report;
  TZelvorChannel channel(report, LoopbackOptions(gateways.Port()));
  ASSERT_TRUE(channel.OpenChannel(kEveryGateway));
  ASSERT_TRUE(channel.Send(DiscoveryRequest()));

  std::set<std::string> found;
  // The buffer is exactly one GKSL record long. FromAnswer turns it into a record, and the
  // assertion below fails if it refuses.
  std::array<std::uint8_t, ZEL_FIND_INFO_GKSL::kSize> answer{};
  for (int i = 0; i < 3; ++i) {
    // There is one WaitReply per expected gateway, so a gateway that stays silent fails here.
    ASSERT_TRUE(channel.WaitReply(answer.data(), answer.size()));
    const auto record = ZEL_FIND_INFO_GKSL::FromAnswer(answer);
    ASSERT_TRUE(record);
    // IP and MAC are joined into one key, so a gateway answering twice collapses into one entry
    // and the set comparison below fails.
    found.insert(IpToStr(record->Ip()) + " " + MacToStr(record->Mac()));
  }
  EXPECT_EQ(found,
            (std::set<std::string>{"127.0.1.20 00-1A-2B-3C-4D-5E", "127.0.1.21 00-1A-2B-3C-4D-5F",
                                   "127.0.1.22 00-1A-2B-3C-4D-60"}));
}

// There are two DIN gateways, at .30 and .31, but the request goes only to .31. The one answer
// must carry .31, and a second wait must time out because .30 was never asked.
TEST(GatewaySearch, ASearchByAddressFindsTheDinGatewayThere) {
  VirtualGateways gateways(41212, {"--address", "127.0.1.30", "--count", "2", "--model", "din"});
  ASSERT_TRUE(gateways.Ready());
  SilentReport report;
  TZelvorChannel channel(report, LoopbackOptions(gateways.Port()));
  ASSERT_TRUE(channel.OpenChannel(StrToIp("127.0.1.31")));
  ASSERT_TRUE(channel.Send(DiscoveryRequest()));
  std::array<std::uint8_t, ZEL_FIND_INFO_GKSL_DIN::kSize> answer{};
  ASSERT_TRUE(channel.WaitReply(answer.data(), answer.size()));
  const auto record = ZEL_FIND_INFO_GKSL_DIN::FromAnswer(answer);
  ASSERT_TRUE(record);
  EXPECT_EQ(IpToStr(record->Ip()), "127.0.1.31");
  // Options() gives the channel's live options, so the shorter time-out takes effect on the next
  // WaitReply and the expected silence ends sooner.
  channel.Options().timeOutUdp = 200;
  EXPECT_FALSE(channel.WaitReply(answer.data(), answer.size())) << "only the gateway asked answers";
}

// One gateway answers 300 after the request (--delay 300), and the other answers with a record of
// the wrong length; each is reached through its own channel.
TEST(GatewaySearch, WaitingRuleWithLateAndWrongSizeAnswers) {
  VirtualGateways late(41214, {"--address", "127.0.1.40", "--delay", "300"});
  VirtualGateways tooLong(41216, {"--address", "127.0.1.41", "--wrong-length"});
  ASSERT_TRUE(late.Ready());
  ASSERT_TRUE(tooLong.Ready());
  SilentReport report;
  std::array<std::uint8_t, ZEL_FIND_INFO_GKSL::kSize> answer{};

  TZelvorChannel toLate(report, LoopbackOptions(late.Port()));
  ASSERT_TRUE(toLate.OpenChannel(StrToIp("127.0.1.40")));
  ASSERT_TRUE(toLate.Send(DiscoveryRequest()));
  const auto start = Clock::now();
  // The late answer must still be taken. The elapsed-time check asks for at least 250 ms, below
  // the configured 300, which shows the wait spanned the delay.
  EXPECT_TRUE(toLate.WaitReply(answer.data(), answer.size()));
  EXPECT_GE(Clock::now() - start, 250ms);

  TZelvorChannel toLong(report, LoopbackOptions(tooLong.Port()));
  // This is set before OpenChannel, so the failing wait below lasts only this long.
  toLong.Options().timeOutUdp = 300;
  ASSERT_TRUE(toLong.OpenChannel(StrToIp("127.0.1.41")));
  ASSERT_TRUE(toLong.Send(DiscoveryRequest()));
  // A 133-byte datagram does not match the record size, so WaitReply reports no reply. The
  // Available() check then shows the datagram was read off the socket rather than left queued for
  // a later wait.
  EXPECT_FALSE(toLong.WaitReply(answer.data(), answer.size()));
  EXPECT_EQ(toLong.Endpoint().Available(), 0u) << "the 133-byte answer was consumed";
}

// Ticks the finder's search every 10 ms until it ends or lists `rows` gateways.
void RunSearch(TFinder& finder, std::size_t rows) {
  // Stops when the finder goes idle or lists at least `rows` rows. The loop has no time limit of
  // its own and ends only through one of these two conditions.
  while (!finder.Idle() && finder.Rows().size() < rows) {
    finder.Tick();
    std::this_thread::sleep_for(10ms);
  }
}

TEST(FinderSearch, EveryOneOfAThousandGatewaysIsListedByOneSearch) {
  VirtualGateways gateways(41220, {"--address", "127.0.8.0", "--count", "1000"});
  ASSERT_TRUE(gateways.Ready());
  RecordingReport report;
  TFinder finder(report, LoopbackOptions(gateways.Port()));
  finder.StartBroadcastSearch();
  RunSearch(finder, 1000);
  ASSERT_EQ(finder.Rows().size(), 1000u);
  std::set<std::string> addresses;
  for (const TFinderRow& row : finder.Rows()) addresses.insert(row.cells[3]);
  EXPECT_EQ(addresses.size(), 1000u);
  EXPECT_EQ(finder.Status0(), "Найдено  блоков: 1000");
  // The grid has one row more than the 1000 found.
  EXPECT_EQ(finder.GridRows(), 1001);
}

// Two virtual gateways on a port of each test's own (tests run side by side), found by a
// broadcast search, then a row for an address where no gateway is, addressed by IP.
class FinderCheck : public ::testing::Test {
protected:
  // Starts gateways at .50 and .51, builds the finder in place, finds both, then adds a third row
  // for .59, where nothing listens. finder_ is declared after report_, so it is destroyed before
  // the report it was given.
  void FindGateways(std::uint16_t port) {
    gateways_.emplace(port, std::vector<std::string>{"--address", "127.0.1.50", "--count", "2"});
    ASSERT_TRUE(gateways_->Ready());
    finder_.emplace(report_, LoopbackOptions(port));
    // Keeps the wait for the silent .59 row short when the tests check availability.
    finder_->Options().timeOutUdp = 300;
    finder_->StartBroadcastSearch();
    RunSearch(*finder_, 2);
    ASSERT_EQ(finder_->Rows().size(), 2u);
    finder_->SearchByIp("127.0.1.59");
    // This record has only byte 0 and the IP set. Passing it to HandleAnswer adds the .59 row
    // without any gateway answering, and that row later stays silent.
    ZEL_FIND_INFO_GKSL silent;
    silent.bytes[0] = 'I';
    silent.SetIp(StrToIp("127.0.1.59"));
    finder_->HandleAnswer(silent.bytes);
    ASSERT_EQ(finder_->Rows().size(), 3u);
    // Clears the search messages, so each test sees only those its own check produces.
    report_.messages.clear();
  }

  // Optional, so the gateways start only inside FindGateways, on the port each test passes.
  std::optional<VirtualGateways> gateways_;
  RecordingReport report_;
  std::optional<TFinder> finder_;
};

// The check goes through the rows in order, writing each row's address and how it was found, the
// local interface, and the outcome. The two simulated gateways pass and the .59 row is marked
// notAnswering; afterwards the finder is idle with its channel closed.
TEST_F(FinderCheck, AnsweringRowsAreOkAndASilentOneIsMarked) {
  FindGateways(41222);
  finder_->CheckAvailability();
  EXPECT_EQ(
      report_.messages,
      (std::vector<std::string>{
          "IP:127.0.1.50 - Широковещательный", "Локальный сетевой интерфейс: 127.0.0.1",
          "       OK...", "IP:127.0.1.51 - Широковещательный",
          "Локальный сетевой интерфейс: 127.0.0.1", "       OK...", "IP:127.0.1.59 - По адресу",
          "Локальный сетевой интерфейс: 127.0.0.1", "       Не отвечает..."}));
  EXPECT_FALSE(finder_->Rows()[0].notAnswering);
  EXPECT_FALSE(finder_->Rows()[1].notAnswering);
  EXPECT_TRUE(finder_->Rows()[2].notAnswering);
  EXPECT_TRUE(finder_->Idle());
  EXPECT_FALSE(finder_->Channel().Endpoint().Opened);
}

// After a first check marks row 3 silent, a second check with a 60000 time-out is cut short by a
// stop request 100 ms in.
TEST_F(FinderCheck, ACancelledCheckLeavesTheRowsNotCheckedAsTheyWere) {
  FindGateways(41224);
  finder_->CheckAvailability();  // the silent row is marked
  report_.messages.clear();
  finder_->SelectRow(3);
  finder_->SetSelectedByIp(true);
  finder_->Options().timeOutUdp = 60000;
  // stop lives until canceller is joined below, so the reference the thread captures stays valid
  // for the thread's whole run.
  std::stop_source stop;
  std::thread canceller([&stop] {
    std::this_thread::sleep_for(100ms);
    stop.request_stop();
  });
  // Rows 1 and 2 answer at once; the wait for row 3 is cut short and its flag stays as it was.
  const auto start = Clock::now();
  finder_->CheckAvailability(stop.get_token());
  canceller.join();
  // Well below the 60000 time-out, so only the stop request can have ended the wait.
  EXPECT_LT(Clock::now() - start, 10s);
  // Row 3 keeps the mark from the first check, since its second check never finished.
  EXPECT_TRUE(finder_->Rows()[2].notAnswering);
  // The last message is the interface line for row 3, with no outcome line after it.
  EXPECT_EQ(report_.messages.back(), "Локальный сетевой интерфейс: 127.0.0.1");
}

}  // namespace
