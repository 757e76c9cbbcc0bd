#include "support/Udp.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "support/LocalInterfaces.h"
#include "support/Resolve.h"
#include "support/SocketAddress.h"

namespace {

// Open and Connect status values.
constexpr int StatusRefused = 1;
constexpr int StatusLocalUnresolved = 2;
constexpr int StatusRemoteUnresolved = 3;
constexpr int StatusNoSocketMade = 4;
constexpr int StatusBindFailed = 6;
constexpr int StatusConnectFailed = 7;
constexpr int StatusReadBackFailed = 8;
// Receive status values.
constexpr int StatusNoSocket = 1;
constexpr int StatusQueryFailed = 2;
constexpr int StatusNotEnough = 3;
constexpr int StatusReceiveError = 4;
constexpr int StatusEmpty = 5;
// SendTo status values.
constexpr int StatusSendError = 2;
constexpr int StatusShortSend = 3;
// SetBroadcast.
constexpr int StatusOptionRefused = 2;

// What the endpoint keeps queued at most on top of the socket's own buffer; beyond it arrived
// datagrams stay in the socket (and the system drops what no longer fits there).
constexpr std::size_t kQueueLimitBytes = 4u << 20;
// Enough room for the answers of a thousand gateways to one search.
constexpr int kReceiveBufferBytes = 1 << 20;

// An empty host name stands for this machine: its first own address other than loopback, as a
// look-up of the machine's own name gives it; loopback when it has no other.
std::string OwnAddressText() {
  const std::vector<std::string> interfaces = LocalInterfaceList();
  return interfaces.size() > 1 ? interfaces[1] : "127.0.0.1";
}

}  // namespace

TUDP::TUDP(bool throwOnError, bool checkAvailable)
    : ThrowOnError(throwOnError), CheckAvailable(checkAvailable) {
  Remote = Ipv4Address(0, 0);
  Local = Ipv4Address(0, 0);
}

TUDP::~TUDP() { Close(); }

void TUDP::Begin() {
  Status = StatusOk;
  LastError = 0;
}

bool TUDP::Fail(int status, int error) {
  Status = status;
  LastError = error;
  if (ThrowOnError) throw 0;
  return false;
}

bool TUDP::FailAndClose(int status, int error) {
  close(socket_);
  socket_ = -1;
  return Fail(status, error);
}

int TUDP::Resolve(const std::string& text, std::uint32_t& address) {
  return ResolveIpv4(text.empty() ? OwnAddressText() : text, address);
}

// The steps Open and Connect share: refusal while open, both addresses resolved, the socket made
// and both addresses stored.
bool TUDP::MakeSocket(const std::string& localAddress, std::uint16_t localPort,
                      const std::string& remoteAddress, std::uint16_t remotePort) {
  Begin();
  if (socket_ >= 0) return Fail(StatusRefused, UdpErrorNoSocket);
  std::uint32_t localIp = 0;
  std::uint32_t remoteIp = 0;
  if (const int error = Resolve(localAddress, localIp); error != 0)
    return Fail(StatusLocalUnresolved, error);
  if (const int error = Resolve(remoteAddress, remoteIp); error != 0)
    return Fail(StatusRemoteUnresolved, error);
  socket_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (socket_ < 0) {
    socket_ = -1;
    return Fail(StatusNoSocketMade, errno);
  }
  // A larger buffer is a wish: the system keeps to its own limit without complaint.
  setsockopt(socket_, SOL_SOCKET, SO_RCVBUF, &kReceiveBufferBytes, sizeof kReceiveBufferBytes);
  Local = Ipv4Address(localIp, localPort);
  Remote = Ipv4Address(remoteIp, remotePort);
  return true;
}

bool TUDP::Open(const std::string& localAddress, std::uint16_t localPort,
                const std::string& remoteAddress, std::uint16_t remotePort) {
  if (!MakeSocket(localAddress, localPort, remoteAddress, remotePort)) return false;
  if (Local.sin_addr.s_addr != INADDR_BROADCAST &&
      bind(socket_, AsGeneric(&Local), sizeof Local) != 0)
    return FailAndClose(StatusBindFailed, errno);
  Opened = true;
  return true;
}

bool TUDP::Connect(const std::string& localAddress, std::uint16_t localPort,
                   const std::string& remoteAddress, std::uint16_t remotePort) {
  if (!MakeSocket(localAddress, localPort, remoteAddress, remotePort)) return false;
  if (bind(socket_, AsGeneric(&Local), sizeof Local) != 0)
    return FailAndClose(StatusBindFailed, errno);
  if (remotePort != 0 && connect(socket_, AsGeneric(&Remote), sizeof Remote) != 0)
    return FailAndClose(StatusConnectFailed, errno);
  socklen_t length = sizeof Local;
  if (getsockname(socket_, AsGeneric(&Local), &length) != 0)
    return FailAndClose(StatusReadBackFailed, errno);
  Opened = true;
  return true;
}

bool TUDP::Close() {
  Begin();
  queue_.clear();
  queuedBytes_ = 0;
  if (socket_ < 0) return true;
  const int result = close(socket_);
  const int error = errno;
  socket_ = -1;
  Opened = false;
  if (result != 0) return Fail(StatusRefused, error);
  return true;
}

bool TUDP::SetBroadcast(bool on) {
  Begin();
  if (socket_ < 0) return Fail(StatusNoSocket, UdpErrorNoSocket);
  const int value = on ? 1 : 0;
  if (setsockopt(socket_, SOL_SOCKET, SO_BROADCAST, &value, sizeof value) != 0)
    return Fail(StatusOptionRefused, errno);
  return true;
}

bool TUDP::SendTo(const void* data, int length, const sockaddr_in& to) {
  Begin();
  if (socket_ < 0) return Fail(StatusNoSocket, UdpErrorNoSocket);
  const std::size_t count = length > 0 ? static_cast<std::size_t>(length) : 0;
  ssize_t sent = 0;
  do {
    sent = sendto(socket_, data, count, MSG_NOSIGNAL, AsGeneric(&to), sizeof to);
  } while (sent < 0 && errno == EINTR);
  if (sent < 0) return Fail(StatusSendError, errno);
  BytesSent += static_cast<std::uint32_t>(sent);
  if (static_cast<std::size_t>(sent) != count) return Fail(StatusShortSend, 0);
  return true;
}

// Moves every datagram the socket holds into the queue (up to the queue's limit). A pending error
// of the socket (a peer that answered with "port unreachable") is taken and forgotten: it is not an
// answer. Returns 0, or the error of a socket that fails.
int TUDP::Drain() {
  while (queuedBytes_ < kQueueLimitBytes) {
    // The length of the next datagram first, so that it is taken whole into a buffer of its size.
    const ssize_t length = recv(socket_, nullptr, 0, MSG_PEEK | MSG_TRUNC | MSG_DONTWAIT);
    if (length < 0) {
      if (errno == EINTR || errno == ECONNREFUSED) continue;
      return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : errno;
    }
    Datagram datagram;
    datagram.bytes.resize(static_cast<std::size_t>(length));
    socklen_t fromLength = sizeof datagram.from;
    if (recvfrom(socket_, datagram.bytes.data(), datagram.bytes.size(), MSG_DONTWAIT,
                 AsGeneric(&datagram.from), &fromLength) < 0) {
      if (errno == EINTR) continue;
      return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : errno;
    }
    queuedBytes_ += datagram.bytes.size();
    queue_.push_back(std::move(datagram));
  }
  return 0;
}

unsigned TUDP::Available() {
  Begin();
  if (socket_ < 0) {
    Fail(StatusNoSocket, UdpErrorNoSocket);
    return 0;
  }
  if (const int error = Drain(); error != 0) {
    Fail(StatusNoSocket, error);
    return 0;
  }
  return static_cast<unsigned>(queuedBytes_);
}

bool TUDP::WaitReadable(int timeoutMs) {
  if (socket_ < 0) return false;
  pollfd entry{socket_, POLLIN, 0};
  return poll(&entry, 1, std::max(timeoutMs, 0)) > 0;
}

bool TUDP::ReceiveFrom(void* buffer, int size, sockaddr_in* from, bool peek) {
  return ReceiveQueued(buffer, size, from, peek, UdpErrorNotEnoughData);
}

bool TUDP::Receive(void* buffer, int size, bool peek) {
  return ReceiveQueued(buffer, size, nullptr, peek, 0);
}

bool TUDP::ReceiveQueued(void* buffer, int size, sockaddr_in* from, bool peek, int notEnoughError) {
  Begin();
  if (socket_ < 0 || size <= 0 || buffer == nullptr) return Fail(StatusNoSocket, UdpErrorNoSocket);
  if (CheckAvailable) {
    const unsigned waiting = Available();
    if (Status != StatusOk) return Fail(StatusQueryFailed, LastError);
    if (waiting < static_cast<unsigned>(size)) return Fail(StatusNotEnough, notEnoughError);
  }
  // Nothing queued: wait for the next datagram, as a blocking receive does.
  while (queue_.empty()) {
    pollfd entry{socket_, POLLIN, 0};
    if (poll(&entry, 1, -1) < 0 && errno != EINTR) {
      LastCount = 0;
      return Fail(StatusReceiveError, errno);
    }
    if (const int error = Drain(); error != 0) {
      LastCount = 0;
      return Fail(StatusReceiveError, error);
    }
  }
  const Datagram& front = queue_.front();
  const std::size_t length = front.bytes.size();
  if (length > static_cast<std::size_t>(size)) {
    // The system reports such a datagram as too large and drops it unless it was only peeked at.
    if (!peek) DropFront();
    LastCount = 0;
    return Fail(StatusReceiveError, EMSGSIZE);
  }
  if (from != nullptr) *from = front.from;
  LastCount = static_cast<int>(length);
  if (length == 0) {
    if (!peek) DropFront();
    return Fail(StatusEmpty, UdpErrorEmptyDatagram);
  }
  std::memcpy(buffer, front.bytes.data(), length);
  if (!peek) DropFront();
  BytesReceived += static_cast<std::uint32_t>(length);
  return true;
}

void TUDP::DropFront() {
  queuedBytes_ -= queue_.front().bytes.size();
  queue_.pop_front();
}

int TUDP::Purge() {
  PurgedBytes = 0;
  int dropped = 0;
  while (Available() > 0) {
    PurgedBytes += static_cast<std::uint32_t>(queue_.front().bytes.size());
    DropFront();
    ++dropped;
  }
  return dropped;
}
