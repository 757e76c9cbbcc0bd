/*
 * Run queues a pointer to the worker's call and blocks; ServeUntil, on the main thread, runs
 * queued calls with the lock released and marks each one done. The shared TPending outlives
 * whichever side finishes first.
 */
#include "support/QueuedUiCall.h"

#include <algorithm>

bool TQueuedUiCall::Run(const std::function<void()>& call, std::stop_token stop) {
  std::unique_lock lock(mutex_);
  if (stop.stop_requested()) return false;
  auto pending = std::make_shared<TPending>();
  // Only a pointer: Run doesn't return while the call is still queued or running.
  pending->call = &call;
  queue_.push_back(pending);
  changed_.notify_all();
  if (changed_.wait(lock, stop, [&] { return pending->done; })) return true;
  // Stopped: a call still queued is given up; one that runs already is waited for.
  const auto queued = std::find(queue_.begin(), queue_.end(), pending);
  if (queued != queue_.end()) {
    queue_.erase(queued);
    return false;
  }
  changed_.wait(lock, [&] { return pending->done; });
  return true;
}

void TQueuedUiCall::ServeUntil(TClock::time_point deadline) {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (queue_.empty() && !changed_.wait_until(lock, deadline, [&] { return !queue_.empty(); }))
      return;
    const std::shared_ptr<TPending> pending = queue_.front();
    queue_.pop_front();
    lock.unlock();
    (*pending->call)();
    lock.lock();
    pending->done = true;
    changed_.notify_all();
  }
}
