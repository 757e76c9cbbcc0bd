// Percentiles of reply latencies for the console's benchmark mode.
#pragma once

#include <string>
#include <vector>

struct TLatencySummary {
  std::size_t Count = 0;
  double P50 = 0;  // microseconds
  double P90 = 0;
  double P99 = 0;
  double Max = 0;
  double RequestsPerSecond = 0;
};

// Nearest-rank percentiles of the latencies (microseconds, any order); requests per second over
// the whole run's wall time. An empty run gives zeros.
TLatencySummary Summarize(std::vector<double> latenciesUs, double elapsedSeconds);

// One line a script can read: "p50_us=61.2 p90_us=... p99_us=... max_us=... rps=... n=..."; numbers
// with one decimal, independent of the process locale.
std::string FormatSummary(const TLatencySummary& summary);
