// The byte ring: counts, wrapping, and exactly what an overflow leaves behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

#include "support/Safebuffer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Counting(int n, int first = 0) {
  Bytes bytes(static_cast<std::size_t>(n));
  std::iota(bytes.begin(), bytes.end(), static_cast<std::uint8_t>(first));
  return bytes;
}

Bytes TakeAll(TSafeBuffer& ring) {
  Bytes taken;
  std::uint8_t byte = 0;
  while (ring.GetByte(byte)) taken.push_back(byte);
  return taken;
}

TEST(SafeBuffer, OverflowEdgeCases) {
  struct Case {
    const char* what;
    int capacity;
    int taken;     // bytes put and taken out first, to move the positions
    int put;       // then put in one Put
    bool kept;     // the Put's result
    int count;     // Count afterwards
    int firstOut;  // the first byte that comes out (index into the bytes put)
  };
  const std::vector<Case> cases = {
      {"three bytes fit a ring of four", 4, 0, 3, true, 3, 0},
      {"the fourth empties it", 4, 0, 4, false, 0, 0},
      {"3000 into 2048 keep the last 952", 2048, 0, 3000, false, 952, 2048},
      {"capacity − 1 across the end", 8, 5, 7, true, 7, 0},
      {"one past capacity keeps one", 8, 5, 9, false, 1, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TSafeBuffer ring(c.capacity);
    const Bytes before = Counting(c.taken, 200);
    ASSERT_TRUE(ring.Put(before.data(), c.taken));
    Bytes skipped(before.size());
    ASSERT_TRUE(ring.Get(skipped.data(), c.taken));
    const Bytes bytes = Counting(c.put);
    EXPECT_EQ(ring.Put(bytes.data(), c.put), c.kept);
    EXPECT_EQ(ring.Count(), c.count);
    EXPECT_EQ(ring.Free(), c.capacity - 1 - c.count);
    const Bytes expected(bytes.begin() + c.firstOut, bytes.begin() + c.firstOut + c.count);
    EXPECT_EQ(TakeAll(ring), expected);
  }
}

TEST(SafeBuffer, PutByteOverflowLeavesTheRingEmpty) {
  TSafeBuffer ring(4);
  for (std::uint8_t b : {1, 2, 3}) EXPECT_TRUE(ring.PutByte(b));
  EXPECT_FALSE(ring.PutByte(4));
  EXPECT_EQ(ring.Count(), 0);
  std::uint8_t byte = 0;
  EXPECT_FALSE(ring.GetByte(byte));
  // The ring goes on working from where the overflow left it.
  EXPECT_TRUE(ring.PutByte(5));
  EXPECT_EQ(TakeAll(ring), Bytes{5});
}

TEST(SafeBuffer, GetTakesAllOrNothing) {
  TSafeBuffer ring(8);
  const Bytes four = Counting(4, 10);
  ring.Put(four.data(), 4);
  Bytes out(5, 0xEE);
  EXPECT_FALSE(ring.Get(out.data(), 5));
  EXPECT_EQ(ring.Count(), 4);
  EXPECT_EQ(out, Bytes(5, 0xEE));
  EXPECT_TRUE(ring.Get(out.data(), 0));
  EXPECT_EQ(ring.Count(), 4);
  EXPECT_TRUE(ring.Get(out.data(), 4));
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 4), four);
  EXPECT_EQ(ring.Count(), 0);
}

TEST(SafeBuffer, ClearEmptiesFromAnyPosition) {
  TSafeBuffer ring(5);
  const Bytes bytes = Counting(3);
  ring.Put(bytes.data(), 3);
  std::uint8_t byte = 0;
  ring.GetByte(byte);
  ring.Clear();
  EXPECT_EQ(ring.Count(), 0);
  EXPECT_FALSE(ring.GetByte(byte));
  EXPECT_EQ(ring.Free(), 4);
}

}  // namespace
