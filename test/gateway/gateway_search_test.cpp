// The finder's channel against virtual gateways (gksl-sim) over loopback: a search by broadcast
// finds each of them, and the waiting rule copes with late and wrong-size answers.
#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <array>
#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "gateway/ZelFindInfoGksl.h"
#include "gateway/ZelFindInfoGkslDin.h"
#include "gateway/ZelvorChannel.h"
#include "test/tools/ChildProcess.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class SilentReport : public TZelvorReport {
public:
  void AddMessage(const std::string&) override {}
  void ShowStatus(const std::string&) override {}
};

// Virtual gateways on a service port of the test's own (a port per test: gateways that share a
// port also share its broadcast address).
class VirtualGateways {
public:
  VirtualGateways(std::uint16_t port, std::vector<std::string> options)
      : port_(port), process_(Arguments(port, std::move(options))) {
    ready_ = process_.ReadUntil([](const std::string& line) { return line.starts_with("Готово"); },
                                5s).has_value();
  }
  bool Ready() const { return ready_; }
  std::uint16_t Port() const { return port_; }

private:
  static std::vector<std::string> Arguments(std::uint16_t port, std::vector<std::string> options) {
    std::vector<std::string> argv{GKSL_SIM_PATH, "--port", std::to_string(port), "--tcp-port",
                                  std::to_string(port + 1)};
    argv.insert(argv.end(), options.begin(), options.end());
    return argv;
  }

  std::uint16_t port_;
  TChildProcess process_;
  bool ready_ = false;
};

TZelvorOptions LoopbackOptions(std::uint16_t port) {
  TZelvorOptions options;
  options.localAddress = "127.0.0.1";
  options.broadcastAddress = "127.255.255.255";
  options.servicePort = port;
  options.timeOutUdp = 2000;
  return options;
}

TEST(GatewaySearch, ABroadcastFindsEveryVirtualGatewayEachFromItsOwnAddress) {
  VirtualGateways gateways(41210, {"--address", "127.0.1.20", "--count", "3"});
  ASSERT_TRUE(gateways.Ready());
  SilentReport report;
  TZelvorChannel channel(report, LoopbackOptions(gateways.Port()));
  ASSERT_TRUE(channel.OpenChannel(kEveryGateway));
  ASSERT_TRUE(channel.Send(DiscoveryRequest()));

  std::set<std::string> found;
  std::array<std::uint8_t, ZEL_FIND_INFO_GKSL::kSize> answer{};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(channel.WaitReply(answer.data(), answer.size()));
    const auto record = ZEL_FIND_INFO_GKSL::FromAnswer(answer);
    ASSERT_TRUE(record);
    found.insert(IpToStr(record->Ip()) + " " + MacToStr(record->Mac()));
  }
  EXPECT_EQ(found, (std::set<std::string>{"127.0.1.20 00-1A-2B-3C-4D-5E",
                                          "127.0.1.21 00-1A-2B-3C-4D-5F",
                                          "127.0.1.22 00-1A-2B-3C-4D-60"}));
}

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
  channel.Options().timeOutUdp = 200;
  EXPECT_FALSE(channel.WaitReply(answer.data(), answer.size())) << "only the gateway asked answers";
}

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
  EXPECT_TRUE(toLate.WaitReply(answer.data(), answer.size()));
  EXPECT_GE(Clock::now() - start, 250ms);

  TZelvorChannel toLong(report, LoopbackOptions(tooLong.Port()));
  toLong.Options().timeOutUdp = 300;
  ASSERT_TRUE(toLong.OpenChannel(StrToIp("127.0.1.41")));
  ASSERT_TRUE(toLong.Send(DiscoveryRequest()));
  EXPECT_FALSE(toLong.WaitReply(answer.data(), answer.size()));
  EXPECT_EQ(toLong.Endpoint().Available(), 0u) << "the 133-byte answer was consumed";
}

}  // namespace
