/*
 * Runs finder searches in real time for gksl and finds a target's row in the table. RunSearch
 * ticks a finder until it goes idle, or ends it early once a predicate sees what was awaited.
 * SearchTarget makes a new finder for one target and searches by IP or by broadcast. FindTargetRow
 * then turns the result into a message and an exit code.
 */
#include "tools/gksl/GkslSearch.h"

#include <chrono>
#include <thread>

#include "tools/gksl/Console.h"
#include "tools/gksl/GkslCommands.h"

void RunSearch(TFinder& finder, const std::function<bool()>& found) {
  constexpr auto kTick = std::chrono::milliseconds(50);
  // Advancing a fixed deadline rather than sleeping 50 ms after each tick keeps the ticks on a
  // steady cadence even when Tick takes time.
  auto next = std::chrono::steady_clock::now();
  while (!finder.Idle()) {
    next += kTick;
    std::this_thread::sleep_until(next);
    finder.Tick();
    // The predicate is asked only while the search is still running, so a search that ended by
    // itself is not ended twice.
    if (!finder.Idle() && found && found()) finder.EndSearch();
  }
}

bool SearchStarted(TFinder& finder) { return finder.Channel().Endpoint().Opened; }

const TFinderRow* FindRow(const TFinder& finder, const TGkslTarget& target) {
  for (const TFinderRow& row : finder.Rows()) {
    // An IP target matches on the record's IP address and a MAC target on its MAC, as the kind of
    // search chosen below.
    if (target.ByIp ? RecordIp(row.record) == target.Ip : RecordMac(row.record) == target.Mac)
      return &row;
  }
  return nullptr;
}

TFoundTarget SearchTarget(TZelvorReport& report, const TZelvorOptions& options,
                          const TGkslTarget& target) {
  TFinder finder(report, options);
  if (target.ByIp)
    finder.SearchByIp(IpToStr(target.Ip));
  else
    finder.StartBroadcastSearch();
  // No endpoint is reported apart from "not found", so the caller can exit with the usage code.
  if (!SearchStarted(finder)) return {std::nullopt, true};
  RunSearch(finder, [&] { return FindRow(finder, target) != nullptr; });
  const TFinderRow* row = FindRow(finder, target);
  if (row == nullptr) return {};
  return {*row, false};
}

std::optional<TFinderRow> FindTargetRow(TZelvorReport& report, const TZelvorOptions& options,
                                        const TGkslTarget& target, int& exit) {
  TFoundTarget found = SearchTarget(report, options, target);
  if (found.EndpointFailed)
    exit = kExitUsage;
  else if (!found.Row) {
    Complain("шлюз " + target.Text + " не найден");
    exit = kExitFailed;
  }
  return found.Row;
}
