/*
 * Keeps answers in a multimap ordered by send slot and hands out slots in the order answers are
 * added.
 */
#include "tools/gksl-sim/AnswerPacer.h"

#include <algorithm>

void TAnswerPacer::Add(TOutgoing answer, std::uint64_t earliestUs) {
  // With spacing 350, two answers both ready at 1000 get slots 1000 and 1350; an answer ready at
  // 5000 after them gets 5000.
  const std::uint64_t slot = std::max(earliestUs, nextFreeUs_);
  nextFreeUs_ = slot + spacingUs_;
  queue_.emplace(slot, std::move(answer));
}

std::optional<std::uint64_t> TAnswerPacer::NextDueUs() const {
  if (queue_.empty()) return std::nullopt;
  return queue_.begin()->first;
}

std::vector<TOutgoing> TAnswerPacer::TakeDue(std::uint64_t nowUs) {
  std::vector<TOutgoing> due;
  // A slot equal to nowUs counts as due.
  while (!queue_.empty() && queue_.begin()->first <= nowUs) {
    due.push_back(std::move(queue_.begin()->second));
    queue_.erase(queue_.begin());
  }
  return due;
}
