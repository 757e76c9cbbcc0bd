// Faults the virtual gateways can be told to show, so the asking side's error paths can be tried:
// answers lost, late, missing altogether, or one byte too long.
#pragma once

#include "tools/gksl-sim/RecordBytes.h"

#include <optional>
#include <random>

struct TFaultSettings {
  double DropRate = 0.0;      // share of answers lost, 0 to 1
  std::uint32_t DelayMs = 0;  // every answer goes out this much later
  bool Silent = false;        // no answer at all
  bool WrongLength = false;   // every answer carries one byte too many
  std::uint32_t Seed = 1;     // the loss pattern repeats for the same seed
};

class TFaults {
public:
  explicit TFaults(const TFaultSettings& settings);

  // The answer as it goes out, or nothing when it is lost. The gateway has acted on the request
  // either way, as when the network loses an answer.
  std::optional<TBytes> Apply(TBytes answer);
  std::uint32_t DelayMs() const { return settings_.DelayMs; }

private:
  TFaultSettings settings_;
  std::mt19937 random_;
  std::uniform_real_distribution<double> share_{0.0, 1.0};
};
