// A plain UDP socket on a loopback address, for tests that play the other side of an exchange.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Owns one datagram socket, which the destructor closes; that is why copying is deleted. address_
// stays zeroed unless both the bind and the lookup of the bound address succeed.
class UdpPeer {
public:
  using Bytes = std::vector<std::uint8_t>;

  // Bound to address:port (port 0: the system's choice); Port() is 0 when that failed.
  explicit UdpPeer(const char* address = "127.0.0.1", std::uint16_t port = 0) {
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    ::setsockopt(fd_, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    sockaddr_in bound = Address(address, port);
    socklen_t length = sizeof bound;
    // getsockname overwrites bound with the actual address, so Port() reports the system's choice
    // when port 0 was asked for.
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&bound), sizeof bound) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&bound), &length) != 0)
      return;
    address_ = bound;
  }
  ~UdpPeer() {
    if (fd_ >= 0) ::close(fd_);
  }
  UdpPeer(const UdpPeer&) = delete;
  UdpPeer& operator=(const UdpPeer&) = delete;

  static sockaddr_in Address(const char* address, std::uint16_t port) {
    sockaddr_in result{};
    result.sin_family = AF_INET;
    result.sin_port = htons(port);
    ::inet_pton(AF_INET, address, &result.sin_addr);
    return result;
  }

  std::uint16_t Port() const { return ntohs(address_.sin_port); }
  const sockaddr_in& Bound() const { return address_; }

  bool SendTo(const Bytes& bytes, const sockaddr_in& to) const {
    // Succeeds only when the whole vector went out as one datagram.
    return ::sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to),
                    sizeof to) == static_cast<ssize_t>(bytes.size());
  }

  // The next datagram within timeoutMs, with its sender.
  std::optional<Bytes> Receive(int timeoutMs = 2000, sockaddr_in* from = nullptr) const {
    pollfd entry{fd_, POLLIN, 0};
    // A timeout (0) and a poll error (negative) both give nullopt.
    if (::poll(&entry, 1, timeoutMs) <= 0) return std::nullopt;
    // The buffer has room for any UDP datagram and is then shrunk to what arrived, so a
    // zero-length datagram comes back as an empty vector rather than nullopt.
    Bytes bytes(65536);
    sockaddr_in sender{};
    socklen_t length = sizeof sender;
    const ssize_t got = ::recvfrom(fd_, bytes.data(), bytes.size(), 0,
                                   reinterpret_cast<sockaddr*>(&sender), &length);
    if (got < 0) return std::nullopt;
    bytes.resize(static_cast<std::size_t>(got));
    if (from != nullptr) *from = sender;
    return bytes;
  }

private:
  int fd_ = -1;
  sockaddr_in address_{};
};
