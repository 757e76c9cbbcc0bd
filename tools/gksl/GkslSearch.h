// Searches as the finder runs them, tick by tick in real time.
#pragma once

#include <functional>
#include <optional>

#include "gateway/Finder.h"
#include "tools/gksl/GkslOptions.h"

// Ticks the finder every 50 ms until its search ends, or until `found` says what was awaited is
// in the table; the search then ends at once, with the message of its last tick.
void RunSearch(TFinder& finder, const std::function<bool()>& found = {});

// The search has its endpoint: false when it could not be opened (the finder has said why).
bool SearchStarted(TFinder& finder);

// The target's row in the table, or null.
const TFinderRow* FindRow(const TFinder& finder, const TGkslTarget& target);

struct TFoundTarget {
  std::optional<TFinderRow> Row;
  bool EndpointFailed = false;
};

// A search for one target: by IP for an IP address, by broadcast for a MAC address.
TFoundTarget SearchTarget(TZelvorReport& report, const TZelvorOptions& options,
                          const TGkslTarget& target);

// The target's row after such a search; without one, says why and sets `exit` (kExitUsage when
// the endpoint could not be opened, kExitFailed when the target did not answer).
std::optional<TFinderRow> FindTargetRow(TZelvorReport& report, const TZelvorOptions& options,
                                        const TGkslTarget& target, int& exit);
