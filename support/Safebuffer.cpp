/*
 * A ring of capacity_ bytes indexed by write_ and read_; each public method takes lock_, while
 * Store and Held rely on the caller holding it.
 */
#include "support/Safebuffer.h"

#include <algorithm>
#include <cstring>

TSafeBuffer::TSafeBuffer(int capacity)
    : capacity_(capacity > 0 ? capacity : 1), storage_(static_cast<std::size_t>(capacity_)) {}

void TSafeBuffer::Clear() {
  std::lock_guard lock(lock_);
  write_ = 0;
  read_ = 0;
}

// Adding capacity_ keeps the result non-negative after write_ wraps: capacity 8, write 2, read 6
// gives 4.
int TSafeBuffer::Held() const { return (write_ - read_ + capacity_) % capacity_; }

int TSafeBuffer::Count() const {
  std::lock_guard lock(lock_);
  return Held();
}

int TSafeBuffer::Free() const {
  std::lock_guard lock(lock_);
  return capacity_ - 1 - Held();
}

bool TSafeBuffer::GetByte(std::uint8_t& byte) {
  std::lock_guard lock(lock_);
  if (write_ == read_) return false;
  byte = storage_[static_cast<std::size_t>(read_)];
  read_ = (read_ + 1) % capacity_;
  return true;
}

bool TSafeBuffer::Get(std::uint8_t* destination, int n) {
  std::lock_guard lock(lock_);
  if (n < 0 || Held() < n) return false;
  if (n == 0) return true;  // nothing to copy, and the destination may then be null
  // At most two pieces: up to the end of the storage, then from its start.
  const int first = std::min(n, capacity_ - read_);
  std::memcpy(destination, storage_.data() + read_, static_cast<std::size_t>(first));
  std::memcpy(destination + first, storage_.data(), static_cast<std::size_t>(n - first));
  read_ = (read_ + n) % capacity_;
  return true;
}

bool TSafeBuffer::Store(std::uint8_t byte) {
  storage_[static_cast<std::size_t>(write_)] = byte;
  write_ = (write_ + 1) % capacity_;
  return write_ != read_;
}

bool TSafeBuffer::PutByte(std::uint8_t byte) {
  std::lock_guard lock(lock_);
  return Store(byte);
}

bool TSafeBuffer::Put(const std::uint8_t* source, int n) {
  std::lock_guard lock(lock_);
  bool kept = true;
  for (int i = 0; i < n; ++i) kept = Store(source[i]) && kept;
  return kept;
}
