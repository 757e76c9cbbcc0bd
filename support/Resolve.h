// Host addresses as the socket wrappers read them.
#pragma once

#include <cstdint>
#include <string>

// Dotted text (anything inet_aton takes) directly, otherwise a host-name look-up taking the first
// IPv4 address. The address comes out in network byte order. Returns 0 on success, else the
// look-up's code (see NetErrors.h).
int ResolveIpv4(const std::string& name, std::uint32_t& address);
