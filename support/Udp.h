// UDP endpoint: one IPv4 datagram socket for the gateway toolkit.
//
// Opened either with a stored default destination (Open, used for broadcasts) or tied to one peer
// (Connect). It has no receive time-out of its own: callers poll Available with short waits and
// receive only when enough bytes wait. Every operation returns a plain success flag (or a count)
// and records Status (the kind of failure, values below), LastError (errno, or one of the
// endpoint's own codes) and the byte counters.
//
// Waiting bytes are the bytes of every datagram that has arrived and not been received, not only
// those of the first one: a caller waiting for a 132-byte answer behind a stray 3-byte datagram
// sees 135 bytes waiting, receives the stray one, finds it the wrong size and goes on. The
// endpoint therefore moves arrived datagrams from the socket into a queue of its own whenever it
// is asked what waits; receives take them from there, oldest first.
//
// A datagram larger than the receive buffer is an error (Status 4, LastCount 0) and is dropped,
// never delivered cut short.
//
// No lock: one thread uses an endpoint at a time.
#pragma once

#include <netinet/in.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// The endpoint's own LastError codes.
inline constexpr int UdpErrorNoSocket = 50000;       // no socket, or a required argument missing
inline constexpr int UdpErrorEmptyDatagram = 50001;  // an empty datagram was received
inline constexpr int UdpErrorNotEnoughData = 50002;  // fewer bytes wait than asked (ReceiveFrom)

class TUDP {
public:
  // Status values; their meaning depends on the operation (see each one).
  static constexpr int StatusOk = 0;

  // POSIX sockets need no library start-up, so Status is 0 after construction.
  explicit TUDP(bool throwOnError = false, bool checkAvailable = false);
  virtual ~TUDP();
  TUDP(const TUDP&) = delete;
  TUDP& operator=(const TUDP&) = delete;

  bool Opened = false;
  bool ThrowOnError = false;
  bool CheckAvailable = false;  // a receive is refused while fewer bytes wait than asked
  sockaddr_in Remote{};         // default destination, network byte order
  sockaddr_in Local{};          // the address bound to, network byte order
  std::uint32_t BytesReceived = 0;
  std::uint32_t BytesSent = 0;
  int LastCount = 0;  // size of the last datagram received, 0 after a failed receive
  int Status = StatusOk;
  int LastError = 0;
  std::uint32_t PurgedBytes = 0;  // bytes dropped by the last Purge

  // An endpoint with a fixed destination, not connected. The socket is bound to the local address
  // unless that is 255.255.255.255 (then the system picks address and port at the first send).
  // Addresses: dotted text directly, otherwise a host-name look-up; an empty text stands for this
  // machine's first own address. Status: 1 already open or address missing (UdpErrorNoSocket),
  // 2 local address unresolvable, 3 remote unresolvable, 4 no socket made, 6 bind failed.
  bool Open(const std::string& localAddress, std::uint16_t localPort,
            const std::string& remoteAddress, std::uint16_t remotePort);
  // An endpoint tied to one peer: bound always, connected when remotePort is not 0 (so only that
  // peer's datagrams arrive), the actual local address read back into Local. Status as Open, and
  // 7 connect failed, 8 read-back failed.
  bool Connect(const std::string& localAddress, std::uint16_t localPort,
               const std::string& remoteAddress, std::uint16_t remotePort);
  // True at once without a socket. Drops every datagram still queued.
  bool Close();
  // Status 1 without a socket (UdpErrorNoSocket), 2 option refused.
  bool SetBroadcast(bool on);
  // One datagram; true only when all bytes went. Status 1 no socket, 2 send error, 3 short send.
  bool SendTo(const void* data, int length, const sockaddr_in& to);
  // One datagram of at most size bytes, its sender written to *from when from is not null; peek
  // leaves it queued. Status 1 no socket or size not above 0, 3 fewer bytes wait than size (with
  // CheckAvailable; UdpErrorNotEnoughData), 4 receive error or datagram larger than size,
  // 5 empty datagram (UdpErrorEmptyDatagram). Blocks until a datagram arrives when none waits.
  bool ReceiveFrom(void* buffer, int size, sockaddr_in* from, bool peek = false);
  // ReceiveFrom without the sender; not enough data gives Status 3 without an error code.
  virtual bool Receive(void* buffer, int size, bool peek = false);
  // Bytes waiting in every arrived datagram; 0 with Status 1 without a socket or on failure.
  virtual unsigned Available();
  // Drops every waiting datagram; returns how many. PurgedBytes counts their bytes.
  virtual int Purge();

  // Waits at most timeoutMs for a datagram that has not been seen yet (one that arrives after the
  // last Available); true when one came. Lets a 1 ms poll wake at once on an answer.
  bool WaitReadable(int timeoutMs);
  // The socket descriptor, -1 when there is none.
  int Handle() const { return socket_; }

private:
  struct Datagram {
    std::vector<std::uint8_t> bytes;
    sockaddr_in from{};
  };

  void Begin();
  bool Fail(int status, int error);
  int Resolve(const std::string& text, std::uint32_t& address);
  bool MakeSocket(const std::string& localAddress, std::uint16_t localPort,
                  const std::string& remoteAddress, std::uint16_t remotePort);
  bool FailAndClose(int status, int error);
  int Drain();
  void DropFront();
  bool ReceiveQueued(void* buffer, int size, sockaddr_in* from, bool peek, int notEnoughError);

  int socket_ = -1;
  std::deque<Datagram> queue_;
  std::size_t queuedBytes_ = 0;
};
