/*
 * Serves the UDP serial channel. Open resets the state and echoes up to six settings bytes in a
 * 25-byte "B" answer. Exchange passes at most one byte to the line and returns up to kMaxDelivery
 * received bytes in a "P" answer. Seal finishes both answers with the length byte and a final
 * checksum byte. For example, a "P" answer delivering one byte is 13 bytes long with byte 2 set to
 * 9.
 */
#include "tools/gksl-sim/SerialChannel.h"

#include "tools/gksl-sim/Checksum.h"

#include <algorithm>

namespace {

// Byte 2 of a channel answer: its length less 4, so that the asking side knows how many bytes the
// checksum covers.
void Seal(TBytes& answer) {
  answer[2] = static_cast<std::uint8_t>(answer.size() - 4);
  answer.back() = ZeroSumByte(TByteView(answer).first(answer.size() - 1));
}

}  // namespace

void TSerialChannel::Close() {
  open_ = false;
  lastCounter_.reset();
  lastDelivery_.clear();
}

TBytes TSerialChannel::Open(std::uint8_t sequence, TByteView settings) {
  Close();
  open_ = true;
  TBytes answer(kOpenAnswerSize, 0);
  answer[0] = 'B';
  answer[1] = sequence;
  std::copy_n(settings.begin(), std::min<std::size_t>(settings.size(), 6), answer.begin() + 3);
  Seal(answer);
  return answer;
}

std::optional<TBytes> TSerialChannel::Exchange(std::uint8_t sequence, std::uint16_t counter,
                                               TByteView data, TSerialLine& line) {
  if (!open_) return std::nullopt;
  // A new counter sends the data and takes fresh bytes off the line. A repeated counter rebuilds
  // the answer from lastDelivery_ without touching the line. After Close, lastCounter_ is empty,
  // so the first counter always counts as new.
  if (lastCounter_ != counter) {
    line.Send(data);
    const TByteView waiting = line.ReceivedWaiting();
    lastDelivery_.assign(waiting.begin(), waiting.begin() + static_cast<long>(std::min(
                                                                waiting.size(), kMaxDelivery)));
    line.ConsumeReceived(lastDelivery_.size());
    lastCounter_ = counter;
  }
  TBytes answer(kDeliveryOffset + lastDelivery_.size() + 1, 0);
  answer[0] = 'P';
  answer[1] = sequence;
  PutLe16(answer, 3, counter);
  answer[10] = static_cast<std::uint8_t>(lastDelivery_.size());
  std::copy(lastDelivery_.begin(), lastDelivery_.end(), answer.begin() + kDeliveryOffset);
  Seal(answer);
  return answer;
}
