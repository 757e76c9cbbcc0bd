#include "support/WakeEvent.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <utility>

void TWakeEvent::TSignal::operator()() const noexcept { owner->Signal(); }

TWakeEvent::TWakeEvent() : event_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  // Without the eventfd the worker could neither be woken nor stopped; no state to run in.
  if (event_ < 0) std::abort();
}

TWakeEvent::~TWakeEvent() {
  callback_.reset();
  ::close(event_);
}

void TWakeEvent::Watch(std::stop_token stop) {
  callback_.reset();
  stop_ = stop;
  callback_.emplace(std::move(stop), TSignal{this});
}

void TWakeEvent::Signal() const {
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = ::write(event_, &one, sizeof one);
}

void TWakeEvent::Wake() { Signal(); }

TWakeEvent::TResult TWakeEvent::Wait(int fd, short events, int timeoutMs) {
  // A stop stays seen: its signal may have been used up by an earlier wait.
  if (stop_.stop_requested()) return TResult::Woken;
  pollfd fds[2] = {{event_, POLLIN, 0}, {fd, events, 0}};
  for (;;) {
    const int ready = ::poll(fds, 2, timeoutMs);
    if (ready < 0 && errno == EINTR) continue;  // a signal is no reason to stop waiting early
    if (ready < 0) return TResult::TimedOut;
    if (fds[0].revents != 0) {
      std::uint64_t count = 0;
      [[maybe_unused]] const ssize_t drained = ::read(event_, &count, sizeof count);
      return TResult::Woken;
    }
    return ready == 0 ? TResult::TimedOut : TResult::Ready;
  }
}
