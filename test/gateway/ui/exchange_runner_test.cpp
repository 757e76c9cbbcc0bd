// The exchange runner: one job at a time on its own thread, busy until the job has ended, a
// cancel that reaches the job's stop token, and a destruction that cancels and waits.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "gateway/ExchangeRunner.h"

namespace {

using namespace std::chrono_literals;

// Waits until the job has been cancelled, at most a few seconds.
void WaitForStop(std::stop_token stop) {
  for (int i = 0; i < 5000 && !stop.stop_requested(); ++i) std::this_thread::sleep_for(1ms);
}

TEST(ExchangeRunner, RunsTheJobOnAThreadOfItsOwnAndTellsWhenItEnded) {
  TExchangeRunner runner;
  std::promise<std::thread::id> where;
  std::promise<void> done;
  ASSERT_TRUE(runner.Start([&](std::stop_token) { where.set_value(std::this_thread::get_id()); },
                           [&] { done.set_value(); }));
  EXPECT_NE(where.get_future().get(), std::this_thread::get_id());
  EXPECT_EQ(done.get_future().wait_for(5s), std::future_status::ready);
  runner.Wait();
  EXPECT_FALSE(runner.Busy());
}

TEST(ExchangeRunner, TakesOneJobAtATime) {
  TExchangeRunner runner;
  std::atomic<bool> release{false};
  ASSERT_TRUE(runner.Start([&](std::stop_token) {
    while (!release) std::this_thread::sleep_for(1ms);
  }));
  EXPECT_TRUE(runner.Busy());
  EXPECT_FALSE(runner.Start([](std::stop_token) {}));
  release = true;
  runner.Wait();
  EXPECT_FALSE(runner.Busy());
  EXPECT_TRUE(runner.Start([](std::stop_token) {}));
  runner.Wait();
}

TEST(ExchangeRunner, CancelRequestsTheRunningJobsStop) {
  TExchangeRunner runner;
  std::atomic<bool> stopped{false};
  ASSERT_TRUE(runner.Start([&](std::stop_token stop) {
    WaitForStop(stop);
    stopped = stop.stop_requested();
  }));
  runner.Stop();
  EXPECT_TRUE(stopped);
  EXPECT_FALSE(runner.Busy());
  // The next job starts with a fresh token.
  std::atomic<bool> fresh{false};
  ASSERT_TRUE(runner.Start([&](std::stop_token stop) { fresh = !stop.stop_requested(); }));
  runner.Wait();
  EXPECT_TRUE(fresh);
}

TEST(ExchangeRunner, DestructionCancelsTheJobAndWaitsForIt) {
  std::atomic<bool> ended{false};
  {
    TExchangeRunner runner;
    ASSERT_TRUE(runner.Start([&](std::stop_token stop) {
      WaitForStop(stop);
      std::this_thread::sleep_for(20ms);
      ended = true;
    }));
  }
  EXPECT_TRUE(ended);
}

TEST(ExchangeRunner, CancelWithoutAJobDoesNothing) {
  TExchangeRunner runner;
  runner.Cancel();
  runner.Wait();
  std::atomic<bool> fresh{false};
  ASSERT_TRUE(runner.Start([&](std::stop_token stop) { fresh = !stop.stop_requested(); }));
  runner.Wait();
  EXPECT_TRUE(fresh);
}

}  // namespace
