/*
 * Checks a channel answer and puts its serial bytes into the ring all at once or not at all.
 */
#include "gateway/tests/ChannelDelivery.h"

#include "gateway/tests/TestFrames.h"

TDelivery TakeDelivery(std::span<const std::uint8_t> answer, std::uint8_t sequence,
                       std::uint16_t counter, TSafeBuffer& incoming) {
  const auto delivered = ChannelAnswerData(answer, sequence, counter);
  if (!delivered) return TDelivery::Malformed;
  const int size = static_cast<int>(delivered->size());
  // Checked before Put, so part of a delivery never enters the ring.
  if (size > incoming.Free()) return TDelivery::NoRoom;
  incoming.Put(delivered->data(), size);
  return TDelivery::Taken;
}
