#include "gateway/ExchangeRunner.h"

#include <utility>

TExchangeRunner::TExchangeRunner()
    : thread_([this](std::stop_token shutdown) { Loop(shutdown); }) {}

TExchangeRunner::~TExchangeRunner() {
  // The jthread requests its own stop, which the running job's token follows (see Loop).
  thread_.request_stop();
  thread_.join();
}

bool TExchangeRunner::Start(TJob job, TDone done) {
  std::lock_guard lock(mutex_);
  if (busy_ || !job) return false;
  job_ = std::move(job);
  done_ = std::move(done);
  jobStop_ = std::stop_source();
  busy_ = true;
  changed_.notify_all();
  return true;
}

bool TExchangeRunner::Busy() const {
  std::lock_guard lock(mutex_);
  return busy_;
}

void TExchangeRunner::Cancel() {
  std::lock_guard lock(mutex_);
  if (busy_) jobStop_.request_stop();
}

void TExchangeRunner::Wait() const {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !busy_; });
}

void TExchangeRunner::Stop() {
  Cancel();
  Wait();
}

void TExchangeRunner::Loop(std::stop_token shutdown) {
  std::unique_lock lock(mutex_);
  while (changed_.wait(lock, shutdown, [this] { return job_ != nullptr; })) {
    TJob job = std::exchange(job_, nullptr);
    TDone done = std::exchange(done_, nullptr);
    std::stop_source stop = jobStop_;
    lock.unlock();
    {
      // Destroying the runner cancels the job as well.
      std::stop_callback forward(shutdown, [stop]() mutable { stop.request_stop(); });
      job(stop.get_token());
    }
    // Still busy while the end is told, so that Wait covers it: whoever waits may then go away.
    if (done) done();
    lock.lock();
    busy_ = false;
    changed_.notify_all();
  }
  // A job accepted but never started still counts as ended.
  busy_ = false;
  changed_.notify_all();
}
