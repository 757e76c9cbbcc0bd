// Worker-to-window calls for a program without windows: the calls wait in a queue until the
// program's main thread serves them, so everything they touch stays on that one thread.
//
// A call that is still queued when its worker's stop is requested is given up (Run returns false),
// so the main thread may stop a worker and wait for it without serving its calls.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "support/UiCall.h"

class TQueuedUiCall : public TUiCall {
public:
  using TClock = std::chrono::steady_clock;

  bool Run(const std::function<void()>& call, std::stop_token stop) override;

  // Runs the queued calls on this thread, waiting for more until the deadline.
  void ServeUntil(TClock::time_point deadline);
  // Runs the calls queued now, without waiting.
  void ServePending() { ServeUntil(TClock::time_point::min()); }

private:
  struct TPending {
    const std::function<void()>* call = nullptr;
    bool done = false;
  };

  std::mutex mutex_;
  std::condition_variable_any changed_;
  std::deque<std::shared_ptr<TPending>> queue_;
};
