// The information record of the DIN-rail model "ГКСЛ-Е-DIN" (102 bytes, first byte "i"). Bytes 2
// to 99 are the configuration block that the write frame "w" carries.
#pragma once

#include "tools/gksl-sim/GatewaySetup.h"
#include "tools/gksl-sim/RecordBytes.h"

namespace gkslsim::din {

inline constexpr std::size_t kRecordSize = 102;
inline constexpr std::uint8_t kKind = 'i';
inline constexpr std::size_t kBlock = 2;
inline constexpr std::size_t kBlockSize = 98;

// Record offsets.
inline constexpr std::size_t kIp = 2;
inline constexpr std::size_t kMac = 6;
inline constexpr std::size_t kMask = 12;
inline constexpr std::size_t kGateway = 16;
inline constexpr std::size_t kSerialText = 20;
inline constexpr std::size_t kSerialTextSize = 10;
inline constexpr std::size_t kText = 30;
inline constexpr std::size_t kTextSize = 16;
inline constexpr std::size_t kNetworkFlags = 46;
inline constexpr std::size_t kRelay = 79;
inline constexpr std::size_t kRs232Channel = 80;
inline constexpr std::size_t kRs485Channel = 90;
inline constexpr std::size_t kVersionMinor = 100;
inline constexpr std::size_t kVersionMajor = 101;

// Offsets inside a channel's settings.
inline constexpr std::size_t kChannelServerType = 0;
inline constexpr std::size_t kChannelBaud = 1;
inline constexpr std::size_t kChannelPort = 5;

// Network flags (byte 46).
inline constexpr std::uint8_t kNetworkDiscovery = 0x20;

// A freshly configured gateway: its addresses, a 255.255.255.0 network with the router at .1, the
// serial number as text, both channels at 9600 baud on the transparent port and the next one,
// network discovery allowed.
Bytes MakeRecord(const TGatewaySetup& setup);

}  // namespace gkslsim::din
