// How a long load learns that the program is asked to end (SIGTERM, a window closing), so that it
// can give up early instead of making the program wait for the whole file.
#pragma once

#include <functional>

// True once the program should end; it must stay true from then on (a pending signal, a stop that
// was requested). An empty check never stops anything.
using TStopCheck = std::function<bool()>;

// Asks the check once every so many steps, so that a check that makes a system call costs little.
class TStopPoll {
public:
  TStopPoll(const TStopCheck& check, unsigned every) : check_(check), every_(every) {}

  // Counts one step; true when the check was asked and said stop.
  bool Stopped() { return check_ && ++steps_ % every_ == 0 && check_(); }

private:
  const TStopCheck& check_;
  unsigned every_;
  unsigned steps_ = 0;
};
