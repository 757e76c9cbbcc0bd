#include "tools/gksl-sim/Faults.h"

namespace gkslsim {

TFaults::TFaults(const TFaultSettings& settings) : settings_(settings), random_(settings.seed)
{
}

std::optional<Bytes> TFaults::Apply(Bytes answer)
{
  if (settings_.silent) return std::nullopt;
  if (settings_.dropRate > 0.0 && share_(random_) < settings_.dropRate) return std::nullopt;
  if (settings_.wrongLength) answer.push_back(0);
  return answer;
}

}  // namespace gkslsim
