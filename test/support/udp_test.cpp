/*
 * Exercises the UDP endpoint against a socket on loopback. Each test opens or connects the
 * endpoint, lets the peer send to the local address the endpoint reads back, and checks the
 * endpoint's public fields. Every call records its result in Status and LastError, and the fields
 * BytesSent, BytesReceived, LastCount and PurgedBytes hold the byte counts. On failure a call
 * returns false, or, when the endpoint is built with true, raises the integer 0 after recording.
 * Available adds up the bytes of all queued datagrams, which is why the tests wait on it before
 * they receive. Connect also limits incoming datagrams to its peer.
 */
#include "support/Udp.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "test/UdpPeer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Waits until the endpoint reports the expected number of waiting bytes (datagrams on loopback
// arrive within microseconds, but never at once).
bool WaitAvailable(TUDP& udp, unsigned expected) {
  // At most 2000 turns of up to 1 ms each. WaitReadable returns at once when anything is queued,
  // so Available is checked again because later datagrams may still be on their way.
  for (int i = 0; i < 2000; ++i) {
    if (udp.Available() == expected) return true;
    udp.WaitReadable(1);
  }
  return false;
}

std::string Dotted(const sockaddr_in& address) {
  char text[INET_ADDRSTRLEN] = {};
  // The zero-filled buffer is sized for the longest dotted IPv4 text, so a failed conversion gives
  // an empty string.
  inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
  return text;
}

class UdpTest : public ::testing::Test {
protected:
  void ConnectToPeer() {
    // Port 0 means the peer could not bind, and connecting to it would not reach the peer.
    ASSERT_NE(peer_.Port(), 0);
    // Local port 0 lets the system choose one; it is read back into udp_.Local, which is where the
    // peer sends.
    ASSERT_TRUE(udp_.Connect("127.0.0.1", 0, "127.0.0.1", peer_.Port()));
  }
  // Sends the datagrams from the peer to the endpoint and waits until all of them wait there.
  void PeerSends(const std::vector<Bytes>& datagrams) {
    unsigned total = 0;
    for (const Bytes& datagram : datagrams) {
      ASSERT_TRUE(peer_.SendTo(datagram, udp_.Local));
      total += static_cast<unsigned>(datagram.size());
    }
    // Waiting for the total makes the wait succeed only when every datagram has arrived, not just
    // the first.
    ASSERT_TRUE(WaitAvailable(udp_, total));
  }

  UdpPeer peer_;
  TUDP udp_;
};

TEST_F(UdpTest, EveryOperationOnAClosedEndpointFailsWithTheOwnCode) {
  std::array<std::uint8_t, 8> buffer{};
  EXPECT_FALSE(udp_.Opened);
  EXPECT_EQ(udp_.Available(), 0u);
  // On a closed endpoint even Available records a failure, Status 1 with UdpErrorNoSocket, and
  // returns 0.
  EXPECT_EQ(udp_.Status, 1);
  EXPECT_EQ(udp_.LastError, UdpErrorNoSocket);
  EXPECT_FALSE(udp_.ReceiveFrom(buffer.data(), 8, nullptr));
  EXPECT_EQ(udp_.Status, 1);
  EXPECT_FALSE(udp_.SendTo(buffer.data(), 8, udp_.Remote));
  EXPECT_EQ(udp_.Status, 1);
  EXPECT_EQ(udp_.LastError, UdpErrorNoSocket);
  EXPECT_FALSE(udp_.SetBroadcast(true));
  EXPECT_EQ(udp_.Status, 1);
  EXPECT_EQ(udp_.Purge(), 0);
  // Closing a closed endpoint succeeds and resets Status to 0.
  EXPECT_TRUE(udp_.Close());
  EXPECT_EQ(udp_.Status, 0);
}

TEST_F(UdpTest, ConnectedEndpointExchangesWithItsPeerAndCounts) {
  ConnectToPeer();
  EXPECT_TRUE(udp_.Opened);
  EXPECT_EQ(Dotted(udp_.Local), "127.0.0.1");
  // sin_port is in network byte order; only whether it is non-zero matters here.
  EXPECT_NE(udp_.Local.sin_port, 0) << "the local address is read back";
  EXPECT_EQ(ntohs(udp_.Remote.sin_port), peer_.Port());

  const Bytes request{'Z', 'E', 'L'};
  ASSERT_TRUE(udp_.SendTo(request.data(), 3, udp_.Remote));
  EXPECT_EQ(peer_.Receive(), request);
  EXPECT_EQ(udp_.BytesSent, 3u);

  PeerSends({{1, 2, 3, 4}});
  std::array<std::uint8_t, 16> buffer{};
  sockaddr_in from{};
  ASSERT_TRUE(udp_.ReceiveFrom(buffer.data(), 16, &from));
  // LastCount is the size of the datagram, 4, not the size of the buffer, 16.
  EXPECT_EQ(udp_.LastCount, 4);
  EXPECT_EQ(udp_.BytesReceived, 4u);
  EXPECT_EQ(ntohs(from.sin_port), peer_.Port());
  EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 4), (Bytes{1, 2, 3, 4}));
}

TEST_F(UdpTest, ConnectedEndpointHearsOnlyItsPeer) {
  ConnectToPeer();
  UdpPeer stranger;
  ASSERT_TRUE(stranger.SendTo({9, 9}, udp_.Local));
  PeerSends({{1}});
  // The stranger sent first, yet once the peer's single byte has arrived it is the only one
  // waiting, so the stranger's two bytes were filtered out.
  EXPECT_EQ(udp_.Available(), 1u) << "the stranger's datagram never arrives";
}

TEST_F(UdpTest, WaitingBytesCoverEveryDatagramAndReceivesTakeTheOldestFirst) {
  ConnectToPeer();
  PeerSends({Bytes(3, 'R'), Bytes(132, 'I')});
  // 3 + 132 = 135: the count covers both datagrams, not only the first.
  EXPECT_EQ(udp_.Available(), 135u);
  std::array<std::uint8_t, 132> buffer{};
  ASSERT_TRUE(udp_.ReceiveFrom(buffer.data(), 132, nullptr));
  EXPECT_EQ(udp_.LastCount, 3);
  EXPECT_EQ(udp_.Available(), 132u);
  // Receive is the form without a source address.
  ASSERT_TRUE(udp_.Receive(buffer.data(), 132));
  EXPECT_EQ(udp_.LastCount, 132);
  EXPECT_EQ(buffer[0], 'I');
  EXPECT_EQ(udp_.Available(), 0u);
}

TEST_F(UdpTest, PeekLeavesTheDatagramQueued) {
  ConnectToPeer();
  PeerSends({{7, 8}});
  std::array<std::uint8_t, 4> buffer{};
  // The third argument, true, peeks: the two bytes are copied but stay queued.
  ASSERT_TRUE(udp_.Receive(buffer.data(), 4, true));
  EXPECT_EQ(udp_.Available(), 2u);
  ASSERT_TRUE(udp_.Receive(buffer.data(), 4));
  EXPECT_EQ(udp_.Available(), 0u);
}

TEST_F(UdpTest, ReceiveRefusals) {
  ConnectToPeer();
  PeerSends({Bytes(102, 'i')});
  std::array<std::uint8_t, 132> buffer{};

  // A zero-length buffer is refused before any read and is reported like a missing socket.
  EXPECT_FALSE(udp_.ReceiveFrom(buffer.data(), 0, nullptr));
  EXPECT_EQ(udp_.Status, 1);
  EXPECT_EQ(udp_.LastError, UdpErrorNoSocket);

  // With CheckAvailable set, asking for 132 bytes while 102 wait is refused with Status 3 and the
  // datagram stays queued.
  udp_.CheckAvailable = true;
  EXPECT_FALSE(udp_.ReceiveFrom(buffer.data(), 132, nullptr));
  EXPECT_EQ(udp_.Status, 3);
  EXPECT_EQ(udp_.LastError, UdpErrorNotEnoughData);
  EXPECT_FALSE(udp_.Receive(buffer.data(), 132));
  EXPECT_EQ(udp_.Status, 3);
  EXPECT_EQ(udp_.LastError, 0) << "Receive reports no code for too little data";
  EXPECT_EQ(udp_.Available(), 102u) << "the datagram stays queued";

  udp_.CheckAvailable = false;
  // Without the check, the 102-byte datagram meets a 20-byte buffer: Status 4, LastCount 0, and
  // the datagram is consumed.
  EXPECT_FALSE(udp_.ReceiveFrom(buffer.data(), 20, nullptr));
  EXPECT_EQ(udp_.Status, 4) << "a datagram larger than the buffer is an error, not cut short";
  EXPECT_EQ(udp_.LastCount, 0);
  EXPECT_EQ(udp_.Available(), 0u) << "and it is gone";
}

TEST_F(UdpTest, EmptyDatagramIsAnError) {
  ConnectToPeer();
  ASSERT_TRUE(peer_.SendTo({}, udp_.Local));
  ASSERT_TRUE(peer_.SendTo({5}, udp_.Local));
  // The empty datagram adds nothing to Available, so waiting for 1 waits for the second one.
  ASSERT_TRUE(WaitAvailable(udp_, 1));
  std::array<std::uint8_t, 4> buffer{};
  // The first receive takes the empty datagram and fails with Status 5, and that datagram is
  // consumed, so the next receive gets the byte 5.
  EXPECT_FALSE(udp_.ReceiveFrom(buffer.data(), 4, nullptr));
  EXPECT_EQ(udp_.Status, 5);
  EXPECT_EQ(udp_.LastError, UdpErrorEmptyDatagram);
  EXPECT_TRUE(udp_.ReceiveFrom(buffer.data(), 4, nullptr));
  EXPECT_EQ(buffer[0], 5);
}

TEST_F(UdpTest, PurgeDropsEveryDatagramAndCountsTheirBytes) {
  ConnectToPeer();
  EXPECT_EQ(udp_.Purge(), 0);
  EXPECT_EQ(udp_.PurgedBytes, 0u);
  PeerSends({Bytes(10), Bytes(20), Bytes(3)});
  // Purge returns the number of datagrams dropped, and PurgedBytes holds their total, 10 + 20 + 3
  // = 33.
  EXPECT_EQ(udp_.Purge(), 3);
  EXPECT_EQ(udp_.PurgedBytes, 33u);
  EXPECT_EQ(udp_.Available(), 0u);
}

TEST_F(UdpTest, OpeningAnOpenEndpointIsRefusedAndLeavesItAlone) {
  ConnectToPeer();
  const int handle = udp_.Handle();
  // Open and Connect on an open endpoint fail with Status 1 and leave the handle and the open
  // state as they were.
  EXPECT_FALSE(udp_.Open("127.0.0.1", 0, "127.0.0.1", 1030));
  EXPECT_EQ(udp_.Status, 1);
  EXPECT_EQ(udp_.LastError, UdpErrorNoSocket);
  EXPECT_FALSE(udp_.Connect("127.0.0.1", 0, "127.0.0.1", 1030));
  EXPECT_EQ(udp_.Status, 1);
  EXPECT_EQ(udp_.Handle(), handle);
  EXPECT_TRUE(udp_.Opened);
  EXPECT_TRUE(udp_.Close());
  EXPECT_FALSE(udp_.Opened);
  // A closed endpoint reports its handle as -1.
  EXPECT_EQ(udp_.Handle(), -1);
  EXPECT_TRUE(udp_.Close()) << "closing a closed endpoint";
}

TEST_F(UdpTest, ConnectWithoutRemotePortBindsAndReadsBack) {
  // With remote port 0 the socket is only bound, not connected, so it accepts datagrams from any
  // sender.
  ASSERT_TRUE(udp_.Connect("127.0.0.1", 0, "127.0.0.1", 0));
  EXPECT_NE(udp_.Local.sin_port, 0);
  // Not connected: anybody's datagrams arrive.
  PeerSends({{1, 2}});
}

TEST_F(UdpTest, OpenForAFixedDestinationSendsThere) {
  ASSERT_TRUE(udp_.Open("127.0.0.1", 0, "127.0.0.1", peer_.Port()));
  ASSERT_TRUE(udp_.SendTo("x", 1, udp_.Remote));
  sockaddr_in from{};
  ASSERT_TRUE(peer_.Receive(2000, &from).has_value());
  EXPECT_EQ(Dotted(from), "127.0.0.1");
}

TEST_F(UdpTest, OpenWithTheBroadcastLocalAddressLeavesTheSocketUnbound) {
  // The broadcast address is stored in Local but not bound, so the system picks a port at the
  // first send and the peer sees a non-zero source port.
  ASSERT_TRUE(udp_.Open("255.255.255.255", 0, "127.0.0.1", peer_.Port()));
  EXPECT_EQ(udp_.Local.sin_addr.s_addr, INADDR_BROADCAST);
  ASSERT_TRUE(udp_.SendTo("x", 1, udp_.Remote)) << "the system binds at the first send";
  sockaddr_in from{};
  ASSERT_TRUE(peer_.Receive(2000, &from).has_value());
  EXPECT_NE(from.sin_port, 0);
}

TEST_F(UdpTest, LoopbackBroadcastNeedsTheBroadcastSwitch) {
  // The receiving socket is bound to the loopback broadcast address so that it hears sends made to
  // it.
  UdpPeer gateway("127.255.255.255", 0);
  ASSERT_NE(gateway.Port(), 0);
  ASSERT_TRUE(udp_.Open("127.0.0.1", 0, "127.255.255.255", gateway.Port()));
  // Without the broadcast switch, sending to a broadcast address fails with Status 2;
  // SetBroadcast(true) turns it on.
  EXPECT_FALSE(udp_.SendTo("x", 1, udp_.Remote));
  EXPECT_EQ(udp_.Status, 2);
  ASSERT_TRUE(udp_.SetBroadcast(true));
  ASSERT_TRUE(udp_.SendTo("x", 1, udp_.Remote));
  EXPECT_TRUE(gateway.Receive().has_value());
}

TEST_F(UdpTest, BindAndConnectFailuresCloseTheSocket) {
  // The peer already holds that port, so the bind fails with Status 6 and the socket is closed
  // again.
  EXPECT_FALSE(udp_.Open("127.0.0.1", peer_.Port(), "127.0.0.1", 1030)) << "port in use";
  EXPECT_EQ(udp_.Status, 6);
  EXPECT_FALSE(udp_.Opened);
  EXPECT_EQ(udp_.Handle(), -1);
  // A connected endpoint towards a broadcast address needs the switch it cannot have yet.
  EXPECT_FALSE(udp_.Connect("127.0.0.1", 0, "127.255.255.255", 1030));
  // The failed connect gives Status 7 and the socket is closed again.
  EXPECT_EQ(udp_.Status, 7);
  EXPECT_EQ(udp_.Handle(), -1);
}

TEST_F(UdpTest, LocalhostIsLookedUpByName) {
  // Both names go through name lookup, and localhost resolves to 127.0.0.1.
  ASSERT_TRUE(udp_.Connect("localhost", 0, "localhost", peer_.Port()));
  EXPECT_EQ(Dotted(udp_.Local), "127.0.0.1");
}

TEST(UdpThrow, AFailureRaisesTheIntegerZeroAfterRecordingIt) {
  // Built with true, the endpoint raises an exception on failure instead of only returning false.
  TUDP udp(true);
  try {
    udp.Available();
    FAIL() << "no exception";
  } catch (int value) {
    EXPECT_EQ(value, 0);
  }
  EXPECT_EQ(udp.Status, 1);
  EXPECT_EQ(udp.LastError, UdpErrorNoSocket);
}

TEST_F(UdpTest, WaitReadableWakesOnANewDatagram) {
  ConnectToPeer();
  // With nothing queued, the 1 ms wait times out and returns false.
  EXPECT_FALSE(udp_.WaitReadable(1));
  std::thread sender([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    peer_.SendTo({1}, udp_.Local);
  });
  // The sender sleeps 20 ms so that this wait is already blocking when the datagram comes; the 5 s
  // timeout only limits how long a failure takes.
  EXPECT_TRUE(udp_.WaitReadable(5000));
  sender.join();
}

}  // namespace
