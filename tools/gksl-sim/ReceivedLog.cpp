/*
 * Formats a received datagram as one line: address, milliseconds, length, then each byte as a
 * space and two uppercase hex digits.
 */
#include "tools/gksl-sim/ReceivedLog.h"

#include <cstdio>

std::string ReceivedLine(const IpAddress& at, std::uint64_t ms, TByteView datagram) {
  std::string line = "принят " + IpToStr(at) + " " + std::to_string(ms) + " мс " +
                     std::to_string(datagram.size()) + " байт:";
  char hex[4];
  for (const std::uint8_t byte : datagram) {
    std::snprintf(hex, sizeof hex, " %02X", byte);
    line += hex;
  }
  return line;
}
