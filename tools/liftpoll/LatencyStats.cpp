/*
 * Sorts the run's latencies and reads percentiles off the sorted list by nearest rank, then prints
 * them as one key=value line. Summarize has to sort and rule out an empty list before calling
 * NearestRank, which assumes ascending order and at least one sample.
 */
#include "tools/liftpoll/LatencyStats.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

double NearestRank(const std::vector<double>& sorted, double fraction) {
  // The rank is the ceiling of fraction times count, counted from 1. With 10 samples, p90 is rank
  // 9 (index 8), and p99 is rank ceil(9.9) = 10 (index 9).
  const auto rank =
      static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
  // The clamp keeps a rank of 0 from wrapping around to a huge index after the minus one.
  return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

std::string OneDecimal(double value) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
  return std::string(buffer, result.ptr);
}

}  // namespace

TLatencySummary Summarize(std::vector<double> latenciesUs, double elapsedSeconds) {
  TLatencySummary summary;
  if (latenciesUs.empty()) return summary;
  std::sort(latenciesUs.begin(), latenciesUs.end());
  summary.Count = latenciesUs.size();
  summary.P50 = NearestRank(latenciesUs, 0.50);
  summary.P90 = NearestRank(latenciesUs, 0.90);
  summary.P99 = NearestRank(latenciesUs, 0.99);
  summary.Max = latenciesUs.back();
  if (elapsedSeconds > 0)
    summary.RequestsPerSecond = static_cast<double>(summary.Count) / elapsedSeconds;
  return summary;
}

std::string FormatSummary(const TLatencySummary& summary) {
  return "p50_us=" + OneDecimal(summary.P50) + " p90_us=" + OneDecimal(summary.P90) +
         " p99_us=" + OneDecimal(summary.P99) + " max_us=" + OneDecimal(summary.Max) +
         " rps=" + OneDecimal(summary.RequestsPerSecond) + " n=" + std::to_string(summary.Count);
}
