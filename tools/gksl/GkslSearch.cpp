#include "tools/gksl/GkslSearch.h"

#include <chrono>
#include <thread>

#include "tools/gksl/Console.h"
#include "tools/gksl/GkslCommands.h"

namespace gksl {

void RunSearch(TFinder& finder, const std::function<bool()>& found) {
  constexpr auto kTick = std::chrono::milliseconds(50);
  auto next = std::chrono::steady_clock::now();
  while (!finder.Idle()) {
    next += kTick;
    std::this_thread::sleep_until(next);
    finder.Tick();
    if (!finder.Idle() && found && found()) finder.EndSearch();
  }
}

bool SearchStarted(TFinder& finder) { return finder.Channel().Endpoint().Opened; }

const TFinderRow* FindRow(const TFinder& finder, const Target& target) {
  for (const TFinderRow& row : finder.Rows()) {
    if (target.byIp ? RecordIp(row.record) == target.ip : RecordMac(row.record) == target.mac)
      return &row;
  }
  return nullptr;
}

FoundTarget SearchTarget(TZelvorReport& report, const TZelvorOptions& options, const Target& target) {
  TFinder finder(report, options);
  if (target.byIp)
    finder.SearchByIp(IpToStr(target.ip));
  else
    finder.StartBroadcastSearch();
  if (!SearchStarted(finder)) return {std::nullopt, true};
  RunSearch(finder, [&] { return FindRow(finder, target) != nullptr; });
  const TFinderRow* row = FindRow(finder, target);
  if (row == nullptr) return {};
  return {*row, false};
}

std::optional<TFinderRow> FindTargetRow(TZelvorReport& report, const TZelvorOptions& options,
                                        const Target& target, int& exit) {
  FoundTarget found = SearchTarget(report, options, target);
  if (found.endpointFailed) exit = kExitUsage;
  else if (!found.row) {
    Complain("шлюз " + target.text + " не найден");
    exit = kExitFailed;
  }
  return found.row;
}

}  // namespace gksl
