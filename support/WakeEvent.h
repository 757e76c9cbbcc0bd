// A wait on a socket that a command from another thread or a stop request cuts short.
//
// A worker thread (the lift's link, the gateway's TCP client) sleeps here instead of polling in
// short steps: an eventfd that the owner sets (Wake) and a stop request sets (through a
// stop_callback) sits beside the socket in one poll(), so the worker wakes at once on data, on a
// command or on a stop, and costs nothing while idle. A worker that is never woken by Wake reads
// Woken as its stop.
#pragma once

#include <optional>
#include <stop_token>

class TWakeEvent {
public:
  enum class TResult { Ready, TimedOut, Woken };

  TWakeEvent();
  ~TWakeEvent();
  TWakeEvent(const TWakeEvent&) = delete;
  TWakeEvent& operator=(const TWakeEvent&) = delete;

  // From now on a stop request on `stop` wakes every wait, also when it was requested already.
  void Watch(std::stop_token stop);
  // Wakes the current or the next wait; any thread may call it.
  void Wake();
  // Waits until `fd` shows one of `events` (poll flags), the time-out runs out (negative: never)
  // or Wake is called. Woken wins over readiness and is used up by the wait that sees it; a stop
  // request is never used up. A negative fd waits for the wake only.
  TResult Wait(int fd, short events, int timeoutMs);
  // Sleeps for the given time; false when cut short (or preceded) by a wake or a stop request.
  bool Sleep(int timeoutMs) { return Wait(-1, 0, timeoutMs) != TResult::Woken; }

private:
  struct TSignal {
    TWakeEvent* owner;
    void operator()() const noexcept;
  };

  void Signal() const;

  int event_ = -1;
  std::stop_token stop_;
  std::optional<std::stop_callback<TSignal>> callback_;
};
