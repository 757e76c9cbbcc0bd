// The TCP client thread against a listener on loopback: its states and status texts, the command
// exchange, receiving without loss and receiving before sending.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/TcpThd.h"
#include "support/UiCall.h"
#include "test/Eventually.h"
#include "test/LoopbackListener.h"

using namespace std::chrono_literals;

namespace {

using Bytes = std::vector<std::uint8_t>;
using Texts = std::vector<std::string>;

// Status texts as the window's panel 2 receives them, in order.
class StatusLog {
public:
  void Add(const std::string& text) {
    std::lock_guard lock(mutex_);
    texts_.push_back(text);
    changed_.notify_all();
  }
  // Waits until `count` texts have come (at most 10 s) and returns them.
  Texts Await(std::size_t count) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, 10s, [&] { return texts_.size() >= count; });
    return texts_;
  }

private:
  std::mutex mutex_;
  std::condition_variable changed_;
  Texts texts_;
};

Bytes ReadPeer(int fd, std::size_t count) {
  Bytes bytes(count);
  std::size_t got = 0;
  while (got < count) {
    pollfd entry{fd, POLLIN, 0};
    if (::poll(&entry, 1, 10000) != 1) break;
    const ssize_t n = ::recv(fd, bytes.data() + got, count - got, 0);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

class TcpThreadTest : public ::testing::Test {
protected:
  TcpThreadTest() : thread_(true, ui_, "127.0.0.1") {
    thread_.OnStatus = [this](const std::string& text) { log_.Add(text); };
    thread_.Resume();
  }
  ~TcpThreadTest() override {
    if (peer_ >= 0) ::close(peer_);
  }

  std::string Text(const char* prefix) const {
    return prefix + std::string("127.0.0.1 : ") + std::to_string(listener_.Port()) + ")";
  }

  // Connects and accepts: the worker is connected to peer_.
  void Link() {
    thread_.Connect("127.0.0.1", listener_.Port());
    peer_ = listener_.Accept();
    ASSERT_GE(peer_, 0);
    ASSERT_TRUE(Eventually([&] { return thread_.State() == TTcpClientThread::StateConnected; }));
    ASSERT_EQ(log_.Await(2), (Texts{Text("Подключение TCP ("), Text("Подключены TCP (")}));
    EXPECT_TRUE(thread_.ClientConnected());
  }

  Bytes TakeReceived(std::size_t count) {
    Bytes taken;
    Eventually([&] {
      std::uint8_t byte = 0;
      while (thread_.ReadByte(byte)) taken.push_back(byte);
      return taken.size() >= count;
    });
    return taken;
  }

  TDirectUiCall ui_;
  StatusLog log_;
  LoopbackListener listener_;
  int peer_ = -1;
  TTcpClientThread thread_;  // last: stopped before the log and the listener go
};

TEST_F(TcpThreadTest, ConnectsExchangesBytesAndDisconnects) {
  Link();
  const Bytes hello{'h', 'e', 'l', 'l', 'o'};
  EXPECT_TRUE(thread_.Send(hello.data(), static_cast<int>(hello.size())));
  EXPECT_EQ(ReadPeer(peer_, hello.size()), hello);

  const Bytes answer{1, 2, 3};
  ASSERT_EQ(::send(peer_, answer.data(), answer.size(), 0), 3);
  ASSERT_TRUE(Eventually([&] { return thread_.ReceiveCount() == 3; }));

  thread_.Disconnect();
  EXPECT_EQ(log_.Await(3).back(), Text("Нет подключения TCP ("));
  EXPECT_EQ(thread_.State(), TTcpClientThread::StateIdle);
  EXPECT_FALSE(thread_.ClientConnected());
  EXPECT_EQ(thread_.ReceiveCount(), 0) << "a disconnect forgets what was received";
  EXPECT_TRUE(ReadPeer(peer_, 1).empty()) << "the peer sees the connection closed";
}

TEST_F(TcpThreadTest, AHostWithoutAddressLeavesTheThreadIdle) {
  // A label longer than 63 bytes is refused by the resolver without a query.
  const std::string host = std::string(70, 'x') + ".invalid";
  thread_.Connect(host, 4001);
  const std::string tail = host + " : 4001)";
  EXPECT_EQ(log_.Await(2), (Texts{"Подключение TCP (" + tail, "Ошибка подключения TCP (" + tail}));
  EXPECT_EQ(thread_.State(), TTcpClientThread::StateIdle);
}

TEST_F(TcpThreadTest, APeerThatRefusesKeepsItConnecting) {
  listener_.StopListening();
  thread_.Connect("127.0.0.1", listener_.Port());
  EXPECT_EQ(log_.Await(1), Texts{Text("Подключение TCP (")});
  ASSERT_TRUE(Eventually([&] { return thread_.State() == TTcpClientThread::StateConnecting; }));
  thread_.Disconnect();
  EXPECT_EQ(log_.Await(2).back(), Text("Нет подключения TCP ("));
  EXPECT_EQ(thread_.State(), TTcpClientThread::StateIdle);
}

// While bytes wait to be read nothing is sent; and bytes that do not fit the receive ring wait in
// the socket instead of being lost.
TEST_F(TcpThreadTest, ReceivesEverythingAndBeforeSending) {
  Link();
  const std::size_t flood = 6000;
  Bytes sent(flood);
  for (std::size_t i = 0; i < flood; ++i) sent[i] = static_cast<std::uint8_t>(i * 7);
  ASSERT_EQ(::send(peer_, sent.data(), sent.size(), 0), static_cast<ssize_t>(flood));
  ASSERT_TRUE(Eventually([&] { return thread_.Error() == TTcpClientThread::ErrorRingFull; }));
  EXPECT_EQ(thread_.ReceiveCount(), TTcpClientThread::kRingSize - 1);

  const std::uint8_t query = 'Q';
  thread_.SendByte(query);
  pollfd entry{peer_, POLLIN, 0};
  EXPECT_EQ(::poll(&entry, 1, 100), 0) << "sent while bytes were still waiting";

  EXPECT_EQ(TakeReceived(flood), sent);
  EXPECT_EQ(ReadPeer(peer_, 1), Bytes{query});
}

TEST_F(TcpThreadTest, ACommandGivenDuringATurnIsKept) {
  Link();
  // Disconnect and connect again at once: both commands take effect in order.
  thread_.Disconnect();
  thread_.Connect("127.0.0.1", listener_.Port());
  const int second = listener_.Accept();
  ASSERT_GE(second, 0);
  ASSERT_TRUE(Eventually([&] { return thread_.State() == TTcpClientThread::StateConnected; }));
  ::close(second);
}

// A window that no longer serves the worker's calls can still stop it.
class UnservedUiCall : public TUiCall {
public:
  bool Run(const std::function<void()>&, std::stop_token stop) override {
    std::mutex mutex;
    std::condition_variable_any never;
    std::unique_lock lock(mutex);
    never.wait(lock, stop, [] { return false; });
    return false;
  }
};

TEST(TcpThreadStop, StopsWhileAStatusWaitsForTheWindow) {
  UnservedUiCall ui;
  TTcpClientThread thread(true, ui);
  thread.OnStatus = [](const std::string&) { FAIL() << "an unserved call ran"; };
  thread.Resume();
  thread.Connect("127.0.0.1", 42108);
  std::this_thread::sleep_for(20ms);
  thread.Terminate();
  thread.WaitFor();
  EXPECT_EQ(thread.StatusText(), "Подключение TCP (127.0.0.1 : 42108)");
}

}  // namespace
