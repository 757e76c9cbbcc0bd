// The wait of a worker thread: on its socket, a wake from its owner, or its stop request.
#include "support/WakeEvent.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <stop_token>
#include <thread>

namespace {

using TResult = TWakeEvent::TResult;

class WakeEventTest : public testing::Test {
protected:
  WakeEventTest() { ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets_); }
  ~WakeEventTest() override {
    ::close(sockets_[0]);
    ::close(sockets_[1]);
  }

  void SendByte() { ASSERT_EQ(::write(sockets_[1], "x", 1), 1); }

  int sockets_[2] = {-1, -1};
  std::stop_source stop_;
  TWakeEvent event_;
};

TEST_F(WakeEventTest, ReadinessTimeOutAndAWakeThatIsUsedUp) {
  event_.Watch(stop_.get_token());
  EXPECT_EQ(event_.Wait(sockets_[0], POLLIN, 0), TResult::TimedOut);
  SendByte();
  EXPECT_EQ(event_.Wait(sockets_[0], POLLIN, -1), TResult::Ready);

  event_.Wake();
  EXPECT_EQ(event_.Wait(sockets_[0], POLLIN, -1), TResult::Woken);  // before the waiting byte
  EXPECT_EQ(event_.Wait(-1, 0, 0), TResult::TimedOut);
  EXPECT_TRUE(event_.Sleep(0));
}

// A stop wakes the wait it comes in, and every wait after it, however it came.
TEST_F(WakeEventTest, AStopIsNeverUsedUp) {
  for (const bool before : {true, false}) {
    SCOPED_TRACE(before ? "stop before the watch" : "stop during a wait");
    std::stop_source stop;
    TWakeEvent event;
    if (before) stop.request_stop();
    event.Watch(stop.get_token());
    std::jthread stopper;
    if (!before) stopper = std::jthread([&stop] { stop.request_stop(); });
    EXPECT_EQ(event.Wait(-1, 0, -1), TResult::Woken);
    SendByte();
    EXPECT_EQ(event.Wait(sockets_[0], POLLIN, -1), TResult::Woken);  // before the waiting byte
    EXPECT_FALSE(event.Sleep(-1));
  }
}

TEST_F(WakeEventTest, AWakeFromAnotherThreadEndsAWaitWithoutEnd) {
  event_.Watch(stop_.get_token());
  std::jthread waker([this] { event_.Wake(); });
  EXPECT_EQ(event_.Wait(-1, 0, -1), TResult::Woken);
}

}  // namespace
