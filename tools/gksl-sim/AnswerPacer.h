// Answers waiting to be sent, spaced out in time. One broadcast search can make a thousand
// gateways answer at once, and the asking side's socket holds only about two hundred datagrams:
// sent back to back most would be lost. Each answer therefore gets its own slot, a fixed spacing
// after the previous one, and the network loop sleeps until the next slot is due.
#pragma once

#include "tools/gksl-sim/RecordBytes.h"

#include <map>
#include <optional>

struct TOutgoing {
  std::size_t Gateway = 0;   // which gateway sends it
  std::uint32_t From = 0;    // the gateway address it goes out from (network order value)
  std::uint32_t To = 0;      // destination address (network order value)
  std::uint16_t ToPort = 0;  // destination port (host order)
  TBytes Bytes;
};

class TAnswerPacer {
public:
  static constexpr std::uint64_t kDefaultSpacingUs = 350;

  explicit TAnswerPacer(std::uint64_t spacingUs = kDefaultSpacingUs) : spacingUs_(spacingUs) {}

  // Sent no earlier than earliestUs, and no sooner than the spacing after the previous answer.
  void Add(TOutgoing answer, std::uint64_t earliestUs);
  std::optional<std::uint64_t> NextDueUs() const;
  // Every answer whose slot has come, in slot order.
  std::vector<TOutgoing> TakeDue(std::uint64_t nowUs);
  bool Empty() const { return queue_.empty(); }

private:
  std::uint64_t spacingUs_;
  std::uint64_t nextFreeUs_ = 0;
  std::multimap<std::uint64_t, TOutgoing> queue_;
};
