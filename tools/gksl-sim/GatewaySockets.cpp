/*
 * Opens, keeps and closes one gateway's descriptors so they follow what the caller asks for on
 * each call. SyncUdp and SyncListener compare the wanted addresses with the ones held and bind
 * only what is missing. Failed binds are remembered per address, so repeated syncs do not report
 * the same error again. Every socket is non-blocking and close-on-exec, and the destructor closes
 * whatever is still open.
 */
#include "tools/gksl-sim/GatewaySockets.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr int kBacklog = 4;

sockaddr_in SocketAddress(std::uint32_t address, std::uint16_t port) {
  sockaddr_in socketAddress{};
  socketAddress.sin_family = AF_INET;
  socketAddress.sin_addr.s_addr = address;
  socketAddress.sin_port = htons(port);
  return socketAddress;
}

std::string Where(std::uint32_t address, std::uint16_t port) {
  return IpToStr(IpAddress::FromValue(address)) + ":" + std::to_string(port);
}

int BindSocket(int type, std::uint32_t address, std::uint16_t port, std::string& error) {
  const int fd = socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = std::string("socket: ") + std::strerror(errno);
    return -1;
  }
  const int yes = 1;
  // SO_REUSEADDR lets the port be bound again right after an earlier socket on it was closed.
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  const sockaddr_in local = SocketAddress(address, port);
  if (bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
    error = "не удалось занять " + Where(address, port) + ": " + std::strerror(errno);
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

int BindUdp(std::uint32_t address, std::uint16_t port, std::string& error) {
  return BindSocket(SOCK_DGRAM, address, port, error);
}

TGatewaySockets::~TGatewaySockets() {
  for (const TBoundUdp& bound : udp_) close(bound.Fd);
  CloseListener();
  CloseConnection();
}

std::vector<std::string> TGatewaySockets::SyncUdp(const std::vector<IpAddress>& addresses) {
  // Sockets on addresses that are no longer wanted are closed inside the predicate, just before
  // erase_if drops their entries.
  std::erase_if(udp_, [&](const TBoundUdp& bound) {
    const bool wanted = std::any_of(addresses.begin(), addresses.end(),
                                    [&](const IpAddress& a) { return a.Value() == bound.Address; });
    if (!wanted) close(bound.Fd);
    return !wanted;
  });
  // A refused address that leaves the list is forgotten, so it is tried again if it comes back.
  std::erase_if(refused_, [&](std::uint32_t refused) {
    return std::none_of(addresses.begin(), addresses.end(),
                        [&](const IpAddress& a) { return a.Value() == refused; });
  });
  std::vector<std::string> errors;
  for (const IpAddress& address : addresses) {
    // An address that is already bound or was refused before is skipped, so each failure is
    // reported only once.
    if (UdpFor(address.Value()) >= 0 || std::ranges::count(refused_, address.Value()) > 0) continue;
    std::string error;
    const int fd = BindUdp(address.Value(), udpPort_, error);
    if (fd < 0) {
      refused_.push_back(address.Value());
      errors.push_back(error);
      continue;
    }
    udp_.push_back({address.Value(), fd});
  }
  return errors;
}

int TGatewaySockets::UdpFor(std::uint32_t address) const {
  for (const TBoundUdp& bound : udp_) {
    if (bound.Address == address) return bound.Fd;
  }
  return -1;
}

bool TGatewaySockets::SyncListener(bool open, const IpAddress& address, std::string& error) {
  // A listener on another address is closed first, so the port can be taken on the new running
  // address.
  if (!open || (listener_ >= 0 && listenerAddress_ != address.Value())) CloseListener();
  // If the gateway is already listening, or this address failed last time, there is nothing to do
  // and no error is repeated.
  if (!open || listener_ >= 0 || listenerRefused_ == address.Value()) return true;
  const int fd = BindSocket(SOCK_STREAM, address.Value(), tcpPort_, error);
  // When fd is negative, the bind error is already in `error`; only a listen failure on a bound
  // socket is handled here.
  if (fd >= 0 && listen(fd, kBacklog) != 0) {
    error = "listen " + Where(address.Value(), tcpPort_) + ": " + std::strerror(errno);
    close(fd);
    listenerRefused_ = address.Value();
    return false;
  }
  if (fd < 0) {
    listenerRefused_ = address.Value();
    return false;
  }
  // A success clears the remembered failure, so a later failure on the same address is reported
  // again.
  listenerRefused_ = 0;
  listener_ = fd;
  listenerAddress_ = address.Value();
  return true;
}

void TGatewaySockets::CloseListener() {
  if (listener_ >= 0) close(listener_);
  listener_ = -1;
}

void TGatewaySockets::CloseConnection() {
  if (connection_ >= 0) close(connection_);
  connection_ = -1;
}

void TGatewaySockets::Accept(bool loopbackOnly) {
  sockaddr_in peer{};
  socklen_t length = sizeof peer;
  const int fd =
      accept4(listener_, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (fd < 0) return;
  // The peer is on loopback when the first octet of its address, in host order, is 127.
  const bool fromLoopback = (ntohl(peer.sin_addr.s_addr) >> 24) == 127;
  if (connection_ >= 0 || (loopbackOnly && !fromLoopback)) {
    close(fd);
    return;
  }
  connection_ = fd;
}

bool TGatewaySockets::OpenPseudoTerminal(std::string& error) {
  pty_ = std::make_unique<TPseudoTerminal>();
  if (pty_->Open()) return true;
  error = pty_->Error();
  pty_.reset();
  return false;
}
