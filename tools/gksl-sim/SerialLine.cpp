/*
 * Keeps the line's two bounded byte buffers. Send either loops bytes straight into the receive
 * buffer or queues them for transmit, and Arrive feeds the receive buffer. The Waiting and Consume
 * pairs let readers look at bytes and then drop them from the front. Bytes beyond kBufferSize are
 * dropped, and each call that drops any adds one software overflow.
 */
#include "tools/gksl-sim/SerialLine.h"

#include <algorithm>

namespace {

// Appends what fits; true when something had to be dropped.
bool AppendBounded(TBytes& buffer, TByteView bytes, std::size_t capacity) {
  // The room is zero once the buffer is full. For example, with 1000 bytes held and 50 offered, 24
  // are taken, 26 are dropped and the function returns true.
  const std::size_t room = capacity - std::min(capacity, buffer.size());
  const std::size_t taken = std::min(room, bytes.size());
  buffer.insert(buffer.end(), bytes.begin(), bytes.begin() + static_cast<long>(taken));
  return taken < bytes.size();
}

void EraseFront(TBytes& buffer, std::size_t count) {
  buffer.erase(buffer.begin(), buffer.begin() + static_cast<long>(std::min(count, buffer.size())));
}

}  // namespace

void TSerialLine::Send(TByteView bytes) {
  bytesSent_ += static_cast<std::uint32_t>(bytes.size());
  if (plug_ == TPlug::Loop) {
    Receive(bytes);
    return;
  }
  if (AppendBounded(transmit_, bytes, kBufferSize)) ++softwareOverflows_;
}

void TSerialLine::Arrive(TByteView bytes) { Receive(bytes); }

void TSerialLine::Receive(TByteView bytes) {
  bytesReceived_ += static_cast<std::uint32_t>(bytes.size());
  if (AppendBounded(received_, bytes, kBufferSize)) ++softwareOverflows_;
}

TByteView TSerialLine::ReceivedWaiting() const { return received_; }

void TSerialLine::ConsumeReceived(std::size_t count) { EraseFront(received_, count); }

TByteView TSerialLine::TransmitWaiting() const { return transmit_; }

void TSerialLine::ConsumeTransmit(std::size_t count) { EraseFront(transmit_, count); }

void TSerialLine::ClearErrors() { softwareOverflows_ = 0; }

void TSerialLine::Reset() {
  received_.clear();
  transmit_.clear();
  rtsPassive_ = true;
}
