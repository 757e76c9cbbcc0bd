#include "gateway/ZelvorChannel.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <array>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "gateway/ZelFindInfoGksl.h"
#include "test/UdpPeer.h"
#include "test/gateway/RecordingReport.h"
#include "test/gateway/ByteText.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;
using Texts = std::vector<std::string>;

// A gateway of the test's own on 127.0.0.1, answering from its service port.
class ZelvorChannelTest : public ::testing::Test {
protected:
  // channel_ is declared after gateway_ and report_, so both already exist when Options() reads
  // gateway_.Port() and the report is handed over.
  ZelvorChannelTest() : channel_(report_, Options()) {}

  TZelvorOptions Options() const {
    TZelvorOptions options;
    options.localAddress = "127.0.0.1";
    options.broadcastAddress = "127.255.255.255";
    options.servicePort = gateway_.Port();
    // The wait limit for replies, 500 ms here; later tests shorten it through Options() to show
    // how it is clamped.
    options.timeOutUdp = 500;
    return options;
  }

  // Opens the channel to the gateway and makes the gateway learn the channel's address.
  void OpenToGateway() {
    ASSERT_TRUE(channel_.OpenChannel(StrToIp("127.0.0.1")));
    // The discovery request is the first datagram the peer sees, and Receive stores its sender in
    // client_; without it AnswerLater would send to a zeroed address.
    ASSERT_TRUE(channel_.Send(DiscoveryRequest()));
    ASSERT_TRUE(gateway_.Receive(2000, &client_).has_value());
  }

  // The gateway answers each datagram after its delay, in order, from another thread.
  void AnswerLater(std::vector<std::pair<int, Bytes>> answers) {
    // answers is captured by value, so the thread keeps its own copy after AnswerLater returns.
    answerer_ = std::thread([this, answers] {
      for (const auto& [delayMs, bytes] : answers) {
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        gateway_.SendTo(bytes, client_);
      }
    });
  }

  ~ZelvorChannelTest() override {
    // Joined before the members are destroyed, because the thread still uses gateway_ and client_.
    if (answerer_.joinable()) answerer_.join();
  }

  UdpPeer gateway_;
  RecordingReport report_;
  TZelvorChannel channel_;
  sockaddr_in client_{};
  std::thread answerer_;
};

TEST_F(ZelvorChannelTest, OpenChannelReportsTheInterfaceAndReachesTheGateway) {
  OpenToGateway();
  EXPECT_EQ(report_.messages, Texts{"Локальный сетевой интерфейс: 127.0.0.1"});
  EXPECT_TRUE(report_.statuses.empty());
  // Equal ports show that the discovery came from the channel's own local endpoint.
  EXPECT_EQ(ntohs(client_.sin_port), ntohs(channel_.Endpoint().Local.sin_port));
}

TEST_F(ZelvorChannelTest, BroadcastChannelGoesToTheBroadcastAddressOfTheOptions) {
  // Bound to the broadcast address of the options on the gateway's port, so it receives what a
  // kEveryGateway channel sends.
  UdpPeer everyGateway("127.255.255.255", gateway_.Port());
  ASSERT_TRUE(channel_.OpenChannel(kEveryGateway));
  ASSERT_TRUE(channel_.Send(DiscoveryRequest()));
  EXPECT_EQ(everyGateway.Receive(), DiscoveryRequest());
  EXPECT_EQ(report_.messages.size(), 1u);
}

TEST(ZelvorChannelFailures, TheTextsOfAChannelThatCannotOpen) {
  // An interface this machine does not have: binding fails before anything is sent.
  RecordingReport report;
  TZelvorOptions options;
  options.localAddress = "192.0.2.1";
  TZelvorChannel channel(report, options);

  EXPECT_FALSE(channel.OpenChannel(StrToIp("127.0.0.1")));
  // For a directed channel the failure names the target address and also sets a status; the
  // broadcast case below names the local address and sets none.
  EXPECT_EQ(report.messages, (Texts{"Локальный сетевой интерфейс: 192.0.2.1",
                                    "Не удалось открыть UDP порт 1030 (127.0.0.1)..."}));
  EXPECT_EQ(report.statuses, Texts{"Не удалось открыть UDP порт 1030..."});

  report.messages.clear();
  report.statuses.clear();
  EXPECT_FALSE(channel.OpenChannel(kEveryGateway));
  EXPECT_EQ(report.messages, (Texts{"Локальный сетевой интерфейс: 192.0.2.1",
                                    "Не удалось открыть UDP порт 1030 (192.0.2.1)..."}));
  EXPECT_TRUE(report.statuses.empty());
  EXPECT_FALSE(channel.Endpoint().Opened);
}

TEST_F(ZelvorChannelTest, RowChannelFollowsTheRowsAddressingMode) {
  // A null row fails at once: no idle call and no message.
  EXPECT_FALSE(channel_.OpenRowChannel(nullptr));
  EXPECT_EQ(report_.idles, 0);
  EXPECT_TRUE(report_.messages.empty());

  const TRowTarget byIp{StrToIp("127.0.0.1"), true};
  ASSERT_TRUE(channel_.OpenRowChannel(&byIp));
  // idles rises by one for each successful open.
  EXPECT_EQ(report_.idles, 1);
  EXPECT_NE(channel_.Endpoint().Remote.sin_addr.s_addr, INADDR_BROADCAST);

  // The open endpoint is closed first, then opened through the broadcast address.
  const TRowTarget byBroadcast{StrToIp("127.0.0.1"), false};
  ASSERT_TRUE(channel_.OpenRowChannel(&byBroadcast));
  EXPECT_EQ(report_.idles, 2);
  EXPECT_EQ(channel_.Endpoint().Remote.sin_addr.s_addr, inet_addr("127.255.255.255"));
}

TEST_F(ZelvorChannelTest, SendAddressedSealsTheFrame) {
  TAddressedFrame frame('R', StrToMac("00-1A-2B-3C-4D-5E"));
  EXPECT_FALSE(channel_.SendAddressed(frame)) << "no endpoint yet";
  OpenToGateway();
  ASSERT_TRUE(channel_.SendAddressed(frame));
  const auto sent = gateway_.Receive();
  ASSERT_TRUE(sent);
  // The last byte makes the sum zero modulo 256: 0x52+0x1A+0x2B+0x3C+0x4D+0x5E is 382, 382 mod 256
  // is 126, and 256−126 is 0x82.
  EXPECT_EQ(HexText(*sent), "52 00 1A 2B 3C 4D 5E 00 00 00 82");
}

TEST_F(ZelvorChannelTest, WaitReplyTakesTheFirstDatagramOfTheRightSize) {
  OpenToGateway();
  // A 4-byte datagram after 30 ms is skipped for its size, "ROK" comes 5 ms later and is taken,
  // and "wOK" follows at once and stays queued.
  AnswerLater({{30, Bytes(4, 'x')}, {5, TextBytes("ROK")}, {0, TextBytes("wOK")}});
  std::array<std::uint8_t, 3> reply{};
  ASSERT_TRUE(channel_.WaitReply(reply.data(), 3)) << "a late answer after a wrong-size one";
  EXPECT_EQ(Bytes(reply.begin(), reply.end()), TextBytes("ROK"));
  answerer_.join();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(channel_.Endpoint().Available(), 3u) << "the second answer stays for the next wait";
  // The queued "wOK" is read and rejected because its letter is 'w', not 'R'.
  EXPECT_FALSE(channel_.WaitAck('R')) << "it acknowledges another letter";
}

TEST_F(ZelvorChannelTest, AcknowledgementMustBeExact) {
  OpenToGateway();
  // A short wait, so each rejected acknowledgement returns quickly.
  channel_.Options().timeOutUdp = 50;
  for (const Bytes& wrong : {TextBytes("RKO"), TextBytes("ROK!")}) {
    ASSERT_TRUE(gateway_.SendTo(wrong, client_));
    EXPECT_FALSE(channel_.WaitAck('R')) << HexText(wrong);
  }
  ASSERT_TRUE(gateway_.SendTo(TextBytes("ROK"), client_));
  EXPECT_TRUE(channel_.WaitAck('R'));
}

TEST_F(ZelvorChannelTest, TimeOutBelowTenIsRaisedToTenAndKept) {
  OpenToGateway();
  channel_.Options().timeOutUdp = 5;
  std::array<std::uint8_t, 3> reply{};
  const auto start = Clock::now();
  EXPECT_FALSE(channel_.WaitReply(reply.data(), 3));
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(10));
  // The raised value is written back into the options, so later waits use 10 as well.
  EXPECT_EQ(channel_.Options().timeOutUdp, 10);
}

TEST_F(ZelvorChannelTest, WriteAnswerNeedsARecordAndHasNoFloor) {
  OpenToGateway();
  Bytes din(132, 'i');
  Bytes record(132, 0);
  record[0] = 'I';
  record[2] = 127;
  AnswerLater({{10, din}, {5, record}});
  ZEL_FIND_INFO_GKSL answer;
  // The 132-byte datagram of 'i' is of another kind, so the wait goes on to the 'I' record 5 ms
  // later.
  ASSERT_TRUE(channel_.WaitWriteAnswer(answer)) << "a 132-byte datagram of another kind is skipped";
  EXPECT_EQ(answer.bytes[2], 127);
  answerer_.join();

  channel_.Options().timeOutUdp = 2;
  EXPECT_FALSE(channel_.WaitWriteAnswer(answer));
  // Unlike WaitReply, this wait leaves a limit of 2 as it is.
  EXPECT_EQ(channel_.Options().timeOutUdp, 2);
}

TEST_F(ZelvorChannelTest, AStopRequestEndsTheWait) {
  OpenToGateway();
  // Sixty seconds, so only the stop request can end the wait within the 5 s checked below.
  channel_.Options().timeOutUdp = 60000;
  std::stop_source stop;
  channel_.SetStopToken(stop.get_token());
  std::thread canceller([&stop] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    stop.request_stop();
  });
  std::array<std::uint8_t, 3> reply{};
  const auto start = Clock::now();
  EXPECT_FALSE(channel_.WaitReply(reply.data(), 3));
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
  canceller.join();
}

}  // namespace
