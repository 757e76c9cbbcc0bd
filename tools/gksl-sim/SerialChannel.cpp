#include "tools/gksl-sim/SerialChannel.h"

#include "tools/gksl-sim/Checksum.h"

#include <algorithm>

namespace gkslsim {

namespace {

// Byte 2 of a channel answer: its length less 4, so that the asking side knows how many bytes the
// checksum covers.
void Seal(Bytes& answer)
{
  answer[2] = static_cast<std::uint8_t>(answer.size() - 4);
  answer.back() = ZeroSumChecksum(ByteView(answer).first(answer.size() - 1));
}

}  // namespace

void TSerialChannel::Close()
{
  open_ = false;
  lastCounter_.reset();
  lastDelivery_.clear();
}

Bytes TSerialChannel::Open(std::uint8_t sequence, ByteView settings)
{
  Close();
  open_ = true;
  Bytes answer(kOpenAnswerSize, 0);
  answer[0] = 'B';
  answer[1] = sequence;
  std::copy_n(settings.begin(), std::min<std::size_t>(settings.size(), 6), answer.begin() + 3);
  Seal(answer);
  return answer;
}

std::optional<Bytes> TSerialChannel::Exchange(std::uint8_t sequence, std::uint16_t counter, ByteView data,
                                              TSerialLine& line)
{
  if (!open_) return std::nullopt;
  if (lastCounter_ != counter) {
    line.Send(data);
    const ByteView waiting = line.ReceivedWaiting();
    lastDelivery_.assign(waiting.begin(), waiting.begin() + static_cast<long>(std::min(waiting.size(), kMaxDelivery)));
    line.ConsumeReceived(lastDelivery_.size());
    lastCounter_ = counter;
  }
  Bytes answer(kDeliveryOffset + lastDelivery_.size() + 1, 0);
  answer[0] = 'P';
  answer[1] = sequence;
  PutLe16(answer, 3, counter);
  answer[10] = static_cast<std::uint8_t>(lastDelivery_.size());
  std::copy(lastDelivery_.begin(), lastDelivery_.end(), answer.begin() + kDeliveryOffset);
  Seal(answer);
  return answer;
}

}  // namespace gkslsim
