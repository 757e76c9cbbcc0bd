// Runs the finder's exchanges with the gateways (availability checks, writes, restarts, tests)
// one at a time on a thread of their own, so that the window keeps repainting while a gateway is
// waited for, and the user can cancel.
//
// A job is a callable that gets a stop token: the token is requested when the job is cancelled or
// the runner is destroyed, and the job is expected to end soon after (the channel's waits end
// within a poll). A job reaches the window only through a TUiCall given that same token, so a
// cancelled job never hangs in a call the window does not serve.
//
// Busy() turns true when a job is accepted and false only after it has ended, so a window that
// disables its actions while busy never has two exchanges on its endpoint at once.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

class TExchangeRunner {
public:
  using TJob = std::function<void(std::stop_token)>;
  // Told on the runner's thread after a job has ended, before Busy() turns false; it must not
  // wait for the window (post a notice instead).
  using TDone = std::function<void()>;

  TExchangeRunner();
  // Cancels a running job and waits for it.
  ~TExchangeRunner();
  TExchangeRunner(const TExchangeRunner&) = delete;
  TExchangeRunner& operator=(const TExchangeRunner&) = delete;

  // Starts the job unless one runs already (then false, and nothing happens).
  bool Start(TJob job, TDone done = {});
  bool Busy() const;
  // Requests the running job's stop; nothing when none runs.
  void Cancel();
  // Returns when no job runs. The caller must not be serving the job's UI calls: cancel first,
  // so that those calls give up.
  void Wait() const;
  // Cancel and Wait.
  void Stop();

private:
  void Loop(std::stop_token shutdown);

  mutable std::mutex mutex_;
  mutable std::condition_variable_any changed_;
  TJob job_;
  TDone done_;
  std::stop_source jobStop_;
  bool busy_ = false;
  std::jthread thread_;  // last: it starts after, and is joined before, everything above
};
