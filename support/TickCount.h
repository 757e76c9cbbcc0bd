// The millisecond tick that the simulator measures its times with, and a clock made of it that
// code which also waits for those times can be given.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

// Milliseconds of a monotonic clock, wrapping in 32 bits; differences are taken unsigned.
inline std::uint32_t TickCount() {
  using std::chrono::milliseconds;
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(std::chrono::duration_cast<milliseconds>(now).count());
}

// A clock for code that both reads the time and sleeps until something is due. The real tick by
// default; a clock that runs Speed times faster than real time lets seconds of waiting pass in
// milliseconds, as long as every wait is converted with RealMs.
struct TTickClock {
  std::function<std::uint32_t()> Now = TickCount;
  std::uint32_t Speed = 1;  // this clock's milliseconds per real millisecond

  // The real milliseconds a wait of `clockMs` of this clock takes, rounded up so that a wait never
  // ends before its time; a negative wait (for ever) stays negative.
  int RealMs(int clockMs) const {
    if (clockMs <= 0 || Speed <= 1) return clockMs;
    const auto speed = static_cast<int>(Speed);
    return (clockMs + speed - 1) / speed;
  }
};
