// zelvor-probe: one discovery request through the finder's channel, every answer listed.
//
//   zelvor-probe LOCAL BROADCAST PORT LISTEN_MS [EXPECT]
//
// Sends the request to BROADCAST:PORT from the interface LOCAL and lists each answer as it comes
// ("<sender> <kind> <IP> <MAC>"), then one line "answers N distinct M last_ms T". Stops after
// LISTEN_MS, or once EXPECT distinct senders have answered. Exit 0 when at least one gateway (or
// EXPECT of them) answered. Used by the broadcast test in a private network namespace and by the
// benchmark of the virtual gateways.
#include <arpa/inet.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "gateway/ZelFindInfoGksl.h"
#include "gateway/ZelFindInfoGkslDin.h"
#include "gateway/ZelvorChannel.h"

namespace {

using Clock = std::chrono::steady_clock;

class ConsoleReport : public TZelvorReport {
public:
  void AddMessage(const std::string& line) override { std::cerr << line << '\n'; }
  void ShowStatus(const std::string& text) override { std::cerr << text << '\n'; }
};

std::string Describe(const std::vector<std::uint8_t>& answer) {
  switch (ClassifyAnswer(answer)) {
    case TAnswerKind::Gksl: {
      const auto record = ZEL_FIND_INFO_GKSL::FromAnswer(answer);
      return "ГКСЛ-Е " + IpToStr(record->Ip()) + " " + MacToStr(record->Mac());
    }
    case TAnswerKind::GkslDin: {
      const auto record = ZEL_FIND_INFO_GKSL_DIN::FromAnswer(answer);
      return "ГКСЛ-Е-DIN " + IpToStr(record->Ip()) + " " + MacToStr(record->Mac());
    }
    case TAnswerKind::Unintelligible:
      return "unintelligible " + std::to_string(answer.size());
    case TAnswerKind::Unknown:
      break;
  }
  return "unknown " + std::to_string(answer.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::cerr << "zelvor-probe LOCAL BROADCAST PORT LISTEN_MS [EXPECT]\n";
    return 2;
  }
  TZelvorOptions options;
  options.localAddress = argv[1];
  options.broadcastAddress = argv[2];
  options.servicePort = static_cast<std::uint16_t>(std::atoi(argv[3]));
  const auto listen = std::chrono::milliseconds(std::atoi(argv[4]));
  const std::size_t expect = argc > 5 ? static_cast<std::size_t>(std::atoi(argv[5])) : 1;

  ConsoleReport report;
  TZelvorChannel channel(report, options);
  if (!channel.OpenChannel(kEveryGateway)) return 1;
  const auto start = Clock::now();
  if (!channel.Send(DiscoveryRequest())) {
    std::cerr << "send failed: " << channel.Endpoint().LastError << '\n';
    return 1;
  }
  TUDP& udp = channel.Endpoint();
  std::set<std::string> senders;
  std::size_t answers = 0;
  auto last = Clock::duration::zero();
  std::vector<std::uint8_t> answer(65536);
  while (Clock::now() - start < listen && senders.size() < expect) {
    udp.WaitReadable(10);
    while (udp.Available() > 0) {
      sockaddr_in from{};
      if (!udp.ReceiveFrom(answer.data(), static_cast<int>(answer.size()), &from)) continue;
      last = Clock::now() - start;
      ++answers;
      char sender[INET_ADDRSTRLEN] = {};
      inet_ntop(AF_INET, &from.sin_addr, sender, sizeof sender);
      senders.insert(sender);
      const std::vector<std::uint8_t> datagram(answer.begin(), answer.begin() + udp.LastCount);
      std::cout << sender << ' ' << Describe(datagram) << '\n';
    }
  }
  const auto lastMs = std::chrono::duration_cast<std::chrono::microseconds>(last).count() / 1000.0;
  std::printf("answers %zu distinct %zu last_ms %.1f\n", answers, senders.size(), lastMs);
  return senders.size() >= expect ? 0 : 1;
}
