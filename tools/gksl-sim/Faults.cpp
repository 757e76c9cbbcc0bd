/*
 * Decides each answer's fate: it is withheld when silent, lost by a seeded random draw, or sent
 * one zero byte longer.
 */
#include "tools/gksl-sim/Faults.h"

TFaults::TFaults(const TFaultSettings& settings) : settings_(settings), random_(settings.Seed) {}

std::optional<TBytes> TFaults::Apply(TBytes answer) {
  if (settings_.Silent) return std::nullopt;
  if (settings_.DropRate > 0.0 && share_(random_) < settings_.DropRate) return std::nullopt;
  if (settings_.WrongLength) answer.push_back(0);
  return answer;
}
