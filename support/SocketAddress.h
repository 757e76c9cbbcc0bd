// IPv4 socket addresses as the socket wrappers build and pass them.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>

// An IPv4 socket address; the address in network byte order, the port in host order.
inline sockaddr_in Ipv4Address(std::uint32_t address, std::uint16_t port) {
  sockaddr_in result{};
  result.sin_family = AF_INET;
  result.sin_addr.s_addr = address;
  result.sin_port = htons(port);
  return result;
}

inline sockaddr* AsGeneric(sockaddr_in* address) { return reinterpret_cast<sockaddr*>(address); }
inline const sockaddr* AsGeneric(const sockaddr_in* address) {
  return reinterpret_cast<const sockaddr*>(address);
}
