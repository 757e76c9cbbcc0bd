// The information record of the Ethernet model "ГКСЛ-Е" (132 bytes, first byte "I"). Bytes 1 to
// 131 are the configuration image that "W" writes: configuration offset = record offset - 1.
#pragma once

#include "tools/gksl-sim/GatewaySetup.h"
#include "tools/gksl-sim/RecordBytes.h"

namespace gkslsim::ethernet {

inline constexpr std::size_t kRecordSize = 132;
inline constexpr std::size_t kConfigSize = 131;
inline constexpr std::uint8_t kKind = 'I';

// Record offsets.
inline constexpr std::size_t kIp = 2;
inline constexpr std::size_t kMac = 6;
inline constexpr std::size_t kMask = 12;
inline constexpr std::size_t kGateway = 16;
inline constexpr std::size_t kSerialNumber = 20;
inline constexpr std::size_t kSymbolGap = 22;
inline constexpr std::size_t kDisable4001 = 23;
inline constexpr std::size_t kEnableUdp = 24;
inline constexpr std::size_t kTcpActivity = 31;
inline constexpr std::size_t kBaudDivisor = 33;
inline constexpr std::size_t kFlags = 35;
inline constexpr std::size_t kText = 36;
inline constexpr std::size_t kTextSize = 16;
inline constexpr std::size_t kLogin = 52;
inline constexpr std::size_t kPassword = 60;
inline constexpr std::size_t kVersionMinor = 129;
inline constexpr std::size_t kVersionMajor = 130;
inline constexpr std::size_t kProcessor = 131;

// Serial flags (byte 35).
inline constexpr std::uint8_t kFlagRs485 = 0x01;
inline constexpr std::uint8_t kFlagBroadcastSearch = 0x20;
// Disable4001 (byte 23): bit 0 closes the transparent TCP port.
inline constexpr std::uint8_t kTcpForbidden = 0x01;

inline constexpr std::uint8_t kProcessorPic18F2620 = 0x81;
inline constexpr std::uint16_t kDivisor9600 = 650;  // 6250000 / (650 + 1) is 9601 baud

// A freshly configured gateway: its addresses, a 255.255.255.0 network with the router at .1,
// 9600 baud RS-485, broadcast search on.
Bytes MakeRecord(const TGatewaySetup& setup);

}  // namespace gkslsim::ethernet
