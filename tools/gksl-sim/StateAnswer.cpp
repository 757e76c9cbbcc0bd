/*
 * Builds the fixed-size state answers from one serial line. EthernetState fills a 20-byte record
 * of 16-bit buffer counts, buffer sizes and error counters, plus flag bytes. DinState fills a
 * 35-byte record that starts with "S" and holds two 16-byte channel blocks, the relay byte and a
 * link code. All numbers are little-endian, and any byte not set stays zero.
 */
#include "tools/gksl-sim/StateAnswer.h"

namespace {

constexpr std::uint8_t kLidClosed = 0x20;     // byte 16
constexpr std::uint8_t kCtsPassive = 0x02;    // byte 18
constexpr std::uint8_t kJumperAbsent = 0x04;  // byte 18
constexpr std::uint8_t kRtsPassive = 0x01;    // byte 19
constexpr std::uint8_t kLink100FullDuplex = 5;
constexpr auto kBufferSize = static_cast<std::uint16_t>(TSerialLine::kBufferSize);

// The buffers never hold more than kBufferSize bytes, so the cast to 16 bits loses nothing here.
std::uint16_t Count16(std::size_t count) { return static_cast<std::uint16_t>(count); }

// One channel of the DIN answer: waiting bytes, buffer sizes, byte counters (16 bytes).
void PutDinChannel(TBytes& answer, std::size_t offset, const TSerialLine* line) {
  PutLe16(answer, offset, line ? Count16(line->ReceiveCount()) : 0);
  PutLe16(answer, offset + 2, line ? Count16(line->TransmitCount()) : 0);
  PutLe16(answer, offset + 4, kBufferSize);
  PutLe16(answer, offset + 6, kBufferSize);
  PutLe32(answer, offset + 8, line ? line->BytesReceived() : 0);
  PutLe32(answer, offset + 12, line ? line->BytesSent() : 0);
}

}  // namespace

TBytes EthernetState(const TSerialLine& line) {
  TBytes answer(kEthernetStateSize, 0);
  PutLe16(answer, 0, Count16(line.ReceiveCount()));
  PutLe16(answer, 2, Count16(line.TransmitCount()));
  PutLe16(answer, 4, kBufferSize);
  PutLe16(answer, 6, kBufferSize);
  PutLe16(answer, 8, line.ParityErrors());
  PutLe16(answer, 10, line.SoftwareOverflows());
  PutLe16(answer, 12, line.HardwareOverflows());
  answer[16] = kLidClosed;
  answer[18] = kJumperAbsent | (line.CtsPassive() ? kCtsPassive : 0);
  answer[19] = line.RtsPassive() ? kRtsPassive : 0;
  return answer;
}

TBytes DinState(const TSerialLine& line, bool relayOn) {
  TBytes answer(kDinStateSize, 0);
  answer[0] = 'S';
  PutDinChannel(answer, 1, &line);
  // A null line gives zero counts and byte totals, but the buffer sizes are still written.
  PutDinChannel(answer, 17, nullptr);
  answer[33] = relayOn ? 1 : 0;
  answer[34] = kLink100FullDuplex;
  return answer;
}
