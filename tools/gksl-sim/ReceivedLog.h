// The line that --log prints for every datagram a virtual gateway receives, so that a test (or a
// person) can see exactly what the asking side sent:
//   принят 127.0.0.10 1234 мс 12 байт: 57 00 1A 2B 3C 4D 5E 15 00 01 62 05
// the address it arrived at (a gateway's own or the broadcast address), milliseconds since the
// gateways started, its length and its bytes.
#pragma once

#include "tools/gksl-sim/RecordBytes.h"
#include "support/Ipadr.h"

#include <cstdint>
#include <string>

std::string ReceivedLine(const IpAddress& at, std::uint64_t ms, TByteView datagram);
