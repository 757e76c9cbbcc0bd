/*
 * Turns a host name or dotted address into an IPv4 address, skipping the look-up for text
 * inet_aton accepts.
 */
#include "support/Resolve.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

#include <cerrno>

int ResolveIpv4(const std::string& name, std::uint32_t& address) {
  in_addr dotted{};
  if (inet_aton(name.c_str(), &dotted) != 0) {
    address = dotted.s_addr;
    return 0;
  }
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* found = nullptr;
  const int result = getaddrinfo(name.c_str(), nullptr, &hints, &found);
  // EAI_SYSTEM puts the real cause in errno, which is returned instead.
  if (result != 0) return result == EAI_SYSTEM ? errno : result;
  address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
  freeaddrinfo(found);
  return 0;
}
