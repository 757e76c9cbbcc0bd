// Feeds arbitrary datagrams to everything that reads a gateway's answer: the classification, the
// two records and every accessor, the acknowledgement, the test commands' answers. Nothing may
// read outside the datagram, and the properties the finder relies on must hold.
#include <cstddef>
#include <cstdint>
#include <span>

#include "gateway/ZelFindInfoGksl.h"
#include "gateway/ZelFindInfoGkslDin.h"
#include "gateway/ZelvorFrames.h"
#include "gateway/tests/ChannelDelivery.h"
#include "gateway/tests/StateAnswer.h"
#include "gateway/tests/TestFrames.h"
#include "support/Codec1251.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// The test worker's handling of a channel exchange's answer: into an incoming ring filled to some
// level, the delivery goes whole, in order, or not at all.
void TakeIntoRing(std::span<const std::uint8_t> answer, std::uint8_t sequence,
                  std::uint16_t counter) {
  // The answer's last byte picks how many filler bytes, 0 to 255, the ring holds before the
  // delivery; an empty answer leaves the ring empty.
  constexpr int kRing = 256;
  TSafeBuffer incoming(kRing);
  const int held = answer.empty() ? 0 : answer.back() % kRing;
  for (int i = 0; i < held; ++i) incoming.PutByte(0xEE);
  const int before = incoming.Count();
  const TDelivery result = TakeDelivery(answer, sequence, counter, incoming);
  const auto delivered = ChannelAnswerData(answer, sequence, counter);
  // TakeDelivery calls an answer malformed exactly when ChannelAnswerData finds no data in it.
  Check((result == TDelivery::Malformed) == !delivered.has_value());
  // Any result but Taken must leave the ring's count unchanged, so a delivery is never put in
  // part.
  if (result != TDelivery::Taken) {
    Check(incoming.Count() == before);
    return;
  }
  Check(incoming.Count() == before + static_cast<int>(delivered->size()));
  std::uint8_t byte = 0;
  // The filler comes out first, so what follows must be the delivered bytes, one for one and in
  // order.
  for (int i = 0; i < before; ++i) incoming.GetByte(byte);
  for (std::uint8_t expected : *delivered) Check(incoming.GetByte(byte) && byte == expected);
}

// Keeps the values read from being optimised away.
volatile std::size_t g_read = 0;

// Reads every field; a text must come back as what the record holds.
void ReadGksl(const ZEL_FIND_INFO_GKSL& r) {
  std::size_t sink = 0;
  sink += IpToStr(r.Ip()).size() + MacToStr(r.Mac()).size() + IpToStr(r.SubNetMask()).size();
  sink += IpToStr(r.GateWay()).size() + r.SerNum() + r.SymbolGap() + r.Tcp4001Disabled();
  sink += r.UdpSerialAllowed() + r.DhcpAllowed() + r.Strategy() + r.TcpActivity() + r.BaudVal();
  sink += r.Rs485() + r.TwoStopBits() + static_cast<std::size_t>(r.Parity()) + r.TelnetConfig();
  sink += r.BroadcastSearch() + r.DebugMode() + r.RtsCts() + r.Login().size() + r.Password().size();
  for (int entry = 1; entry <= kAccessEntries; ++entry)
    sink += IpToStr(r.NetIp(entry)).size() + IpToStr(r.NetMask(entry)).size();
  sink += r.VersionText().size() + r.ProcessorName().size() + r.OldFirmware();
  g_read = sink;
  // Converted back to Windows-1251 the text fits its field, and writing it into a copy reads back
  // the same text.
  Check(Utf8ToCp1251(r.Text()).size() <= GkslField::Text.size);
  ZEL_FIND_INFO_GKSL copy = r;
  copy.SetText(r.Text());
  Check(copy.Text() == r.Text());
}

void ReadDin(const ZEL_FIND_INFO_GKSL_DIN& r) {
  std::size_t sink = 0;
  sink += IpToStr(r.Ip()).size() + MacToStr(r.Mac()).size() + IpToStr(r.SubNetMask()).size();
  sink += IpToStr(r.GateWay()).size() + r.SerialNumber().size() + r.Text().size();
  for (int entry = 1; entry <= kAccessEntries; ++entry)
    sink += r.EntryInUse(entry) + IpToStr(r.NetIp(entry)).size() + IpToStr(r.NetMask(entry)).size();
  sink += r.DhcpAllowed() + r.DiscoveryAllowed() + r.RelayOn() + r.VersionText().size();
  for (TDinChannel channel : {TDinChannel::Rs232, TDinChannel::Rs485}) {
    const TDinChannelSettings settings = r.Channel(channel);
    sink += settings.baud + settings.port + settings.delay +
            static_cast<std::size_t>(settings.Parity());
  }
  g_read = sink;
  // The DIN configuration block has 98 bytes whatever the datagram held.
  Check(r.ConfigBlock().size() == 98);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> answer(data, size);
  // The classification and both parsers must agree: a record of a model is built exactly when the
  // answer is classified as that model.
  const TAnswerKind kind = ClassifyAnswer(answer);
  const auto gksl = ZEL_FIND_INFO_GKSL::FromAnswer(answer);
  const auto din = ZEL_FIND_INFO_GKSL_DIN::FromAnswer(answer);
  Check(gksl.has_value() == (kind == TAnswerKind::Gksl));
  Check(din.has_value() == (kind == TAnswerKind::GkslDin));
  if (gksl) ReadGksl(*gksl);
  if (din) ReadDin(*din);

  // An empty datagram is tested as an answer to 'R', and any acknowledgement must have the fixed
  // acknowledgement size.
  const std::uint8_t letter = size > 0 ? data[0] : 'R';
  Check(!IsAcknowledgement(answer, letter) || size == kAcknowledgementSize);
  // Sequence and counter come from the datagram's own bytes 1, 3 and 4 (low byte first), so
  // answers that match them are common; short inputs use 0.
  const std::uint8_t sequence = size > 1 ? data[1] : 0;
  const std::uint16_t counter = size > 4 ? static_cast<std::uint16_t>(data[3] | data[4] << 8) : 0;
  if (const auto delivered = ChannelAnswerData(answer, sequence, counter)) {
    // The delivered bytes must lie inside the input, and the frame's first byte-2-plus-4 bytes
    // must sum to zero modulo 256: with byte 2 equal to 5, that is bytes 0 to 8.
    Check(delivered->data() >= data && delivered->data() + delivered->size() <= data + size);
    Check(SumsToZero(answer.first(data[2] + std::size_t{4})));
  }
  TakeIntoRing(answer, sequence, counter);
  // The open-channel and loop checks accept only answers of their fixed sizes, and each state
  // reader accepts a datagram exactly when it has its model's state size.
  Check(!OpenChannelAnswerGood(answer, sequence) || size == kOpenChannelAnswerSize);
  Check(!LoopAnswerMatches(answer, size > 3 ? data[3] : 0) || size == kLoopAnswerSize);
  Check(ReadGkslState(answer).has_value() == (size == kGkslStateSize));
  Check(ReadGkslDinState(answer).has_value() == (size == kGkslDinStateSize));
  return 0;
}
