// The detached start behind the neighbour-cache flush, tried with a harmless program: the cache
// itself is never flushed by a test.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/NeighbourFlush.h"
#include "test/TempFolder.h"

namespace {

using namespace std::chrono_literals;

TEST(StartDetached, StartsTheProgramWithoutWaitingAndLeavesNoChildBehind) {
  TempFolder folder;
  const std::string mark = folder.File("started");
  ASSERT_TRUE(StartDetached({"/bin/sh", "-c", "sleep 0.2; : > \"$0\"", mark}));
  // Returned before the program finished its work.
  EXPECT_FALSE(std::filesystem::exists(mark));
  for (int i = 0; i < 500 && !std::filesystem::exists(mark); ++i) std::this_thread::sleep_for(10ms);
  EXPECT_TRUE(std::filesystem::exists(mark));
  // The program was not our child, so nothing is left to reap.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
}

TEST(StartDetached, AProgramThatDoesNotExistIsNoFailureOfTheCaller) {
  EXPECT_TRUE(StartDetached({"/nonexistent/program"}));
  EXPECT_FALSE(StartDetached({}));
}

}  // namespace
