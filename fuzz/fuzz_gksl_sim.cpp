// The virtual gateway's request handling on arbitrary datagrams. The first input byte picks the
// model, the firmware and the serial plug; the rest is a series of datagrams, each led by a control
// byte and a length byte. Control bits: 0 sent to the broadcast address, 1 put the gateway's MAC in
// bytes 1-6, 2 seal the frame with the checksum of its letter's layout (so that the fuzzer gets past
// the MAC and the checksum), 3 let the restart time pass. Every answer must have one of the
// gateway's answer shapes; nothing may read outside a buffer.
#include "tools/gksl-sim/VirtualGateway.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr std::uint8_t kMac[6] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};

std::uint8_t Negated(const std::vector<std::uint8_t>& bytes, std::size_t skip) {
  unsigned sum = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) sum += i == skip ? 0 : bytes[i];
  return static_cast<std::uint8_t>(0x100 - (sum & 0xFF));
}

void Seal(std::vector<std::uint8_t>& frame) {
  if (frame.empty()) return;
  const char letter = static_cast<char>(frame[0]);
  if (std::strchr("WRLSCT", letter) && frame.size() >= 11) {
    frame[10] = Negated(frame, 10);
  } else if (std::strchr("BPNw", letter) && frame.size() >= 12) {
    frame.back() = Negated(frame, frame.size() - 1);
  }
}

bool SumsToZero(const std::vector<std::uint8_t>& bytes) {
  unsigned sum = 0;
  for (const std::uint8_t b : bytes) sum += b;
  return (sum & 0xFF) == 0;
}

void CheckAnswer(const std::vector<std::uint8_t>& answer) {
  switch (answer.size()) {
    case 3:
    case 20:
    case 35:
    case 67:
    case 102:
    case 132:
      return;
    case 25:
      if (answer[0] == 'B' && SumsToZero(answer)) return;
      break;
    default:
      break;
  }
  if (answer.size() >= 12 && answer.size() <= 256 && answer[0] == 'P' && SumsToZero(answer) &&
      answer[2] + 4u == answer.size() && answer[10] + 12u == answer.size()) {
    return;
  }
  std::abort();
}

TGatewaySetup SetupFor(std::uint8_t choice) {
  TGatewaySetup setup;
  setup.Model = (choice & 1) ? TModel::Din : TModel::Ethernet;
  setup.Firmware = (choice & 2) ? TFirmware{1, 0} : TFirmware{1, 7};
  setup.Ip = IpAddress{{127, 0, 0, 10}};
  std::memcpy(setup.Mac.bytes.data(), kMac, 6);
  setup.Password = (choice & 8) ? "" : "пароль";
  return setup;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  TVirtualGateway gateway(SetupFor(data[0]), (data[0] & 4) ? TPlug::External : TPlug::Loop, 10);
  std::uint64_t now = 0;
  std::size_t at = 1;
  while (at + 2 <= size) {
    const std::uint8_t control = data[at];
    const std::size_t length = std::min<std::size_t>(data[at + 1] * 2u, size - at - 2);
    std::vector<std::uint8_t> datagram(data + at + 2, data + at + 2 + length);
    at += 2 + length;
    if ((control & 2) && datagram.size() >= 7) std::memcpy(datagram.data() + 1, kMac, 6);
    if (control & 4) Seal(datagram);
    if (control & 8) now += 10;
    gateway.Tick(now);
    const auto arrival = (control & 1) ? TArrival::Broadcast : TArrival::OwnAddress;
    if (const auto answer = gateway.Handle(datagram, arrival, now)) CheckAnswer(*answer);
    // The pseudo-terminal side drains what was sent and sometimes answers.
    gateway.Serial().ConsumeTransmit(gateway.Serial().TransmitWaiting().size());
    if (control & 16) gateway.Serial().Arrive(std::vector<std::uint8_t>(control & 0x0F, control));
  }
  return 0;
}
