// The finder's channel pointed at loopback: bound to 127.0.0.1, broadcasting to 127.255.255.255,
// on a service port of the test's own.
#pragma once

#include <cstdint>

#include "gateway/ZelvorChannel.h"

inline TZelvorOptions LoopbackOptions(std::uint16_t port, int timeOutUdp = 2000) {
  TZelvorOptions options;
  options.localAddress = "127.0.0.1";
  options.broadcastAddress = "127.255.255.255";
  options.servicePort = port;
  options.timeOutUdp = timeOutUdp;
  return options;
}
