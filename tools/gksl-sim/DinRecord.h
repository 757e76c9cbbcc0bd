// The information record of the DIN-rail model "ГКСЛ-Е-DIN" (102 bytes, first byte "i"). Bytes 2
// to 99 are the configuration block that the write frame "w" carries.
#pragma once

#include "tools/gksl-sim/GatewaySetup.h"
#include "tools/gksl-sim/RecordBytes.h"

inline constexpr std::size_t kDinRecordSize = 102;
inline constexpr std::uint8_t kDinKind = 'i';
inline constexpr std::size_t kDinBlock = 2;
inline constexpr std::size_t kDinBlockSize = 98;

// Record offsets.
inline constexpr std::size_t kDinIp = 2;
inline constexpr std::size_t kDinMac = 6;
inline constexpr std::size_t kDinMask = 12;
inline constexpr std::size_t kDinGateway = 16;
inline constexpr std::size_t kDinSerialText = 20;
inline constexpr std::size_t kDinSerialTextSize = 10;
inline constexpr std::size_t kDinText = 30;
inline constexpr std::size_t kDinTextSize = 16;
inline constexpr std::size_t kDinNetworkFlags = 46;
inline constexpr std::size_t kDinRelay = 79;
inline constexpr std::size_t kDinRs232Channel = 80;
inline constexpr std::size_t kDinRs485Channel = 90;
inline constexpr std::size_t kDinVersionMinor = 100;
inline constexpr std::size_t kDinVersionMajor = 101;

// Offsets inside a channel's settings.
inline constexpr std::size_t kDinChannelServerType = 0;
inline constexpr std::size_t kDinChannelBaud = 1;
inline constexpr std::size_t kDinChannelPort = 5;

// Network flags (byte 46).
inline constexpr std::uint8_t kDinNetworkDiscovery = 0x20;

// A freshly configured gateway: its addresses, a 255.255.255.0 network with the router at .1, the
// serial number as text, both channels at 9600 baud on the transparent port and the next one,
// network discovery allowed.
TBytes MakeDinRecord(const TGatewaySetup& setup);
