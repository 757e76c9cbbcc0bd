// A fixed-size byte ring that two threads share: one puts bytes in, the other takes them out.
//
// Every operation holds the ring's own lock for its whole length, and no lock is held between
// operations. The ring is empty when both positions are equal, so a ring of capacity c holds at
// most c − 1 bytes. Putting a byte into a full ring overflows it: the byte is stored, the write
// position reaches the read position and the ring reads as empty; every byte held before is lost.
// Callers that must not lose bytes check Free() first and put no more than that.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

class TSafeBuffer {
public:
  explicit TSafeBuffer(int capacity);
  TSafeBuffer(const TSafeBuffer&) = delete;
  TSafeBuffer& operator=(const TSafeBuffer&) = delete;

  int Capacity() const { return capacity_; }
  // Both positions to 0: the ring is empty.
  void Clear();
  // Bytes held: (write − read) modulo capacity.
  int Count() const;
  // Bytes that can still be put without an overflow: capacity − 1 − Count().
  int Free() const;
  // False when empty; otherwise takes the oldest byte.
  bool GetByte(std::uint8_t& byte);
  // Takes n bytes only when at least n are held; otherwise takes nothing and returns false.
  // Taking 0 bytes succeeds.
  bool Get(std::uint8_t* destination, int n);
  // Stores the byte; false when it overflowed the ring (which then reads as empty).
  bool PutByte(std::uint8_t byte);
  // Stores all n bytes one by one as PutByte does; false when any of them overflowed.
  bool Put(const std::uint8_t* source, int n);

private:
  bool Store(std::uint8_t byte);
  int Held() const;

  mutable std::mutex lock_;
  const int capacity_;
  std::vector<std::uint8_t> storage_;
  int write_ = 0;
  int read_ = 0;
};
