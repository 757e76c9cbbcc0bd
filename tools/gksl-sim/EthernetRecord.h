// The information record of the Ethernet model "ГКСЛ-Е" (132 bytes, first byte "I"). Bytes 1 to
// 131 are the configuration image that "W" writes: configuration offset = record offset - 1.
#pragma once

#include "tools/gksl-sim/GatewaySetup.h"
#include "tools/gksl-sim/RecordBytes.h"

inline constexpr std::size_t kEthernetRecordSize = 132;
inline constexpr std::size_t kEthernetConfigSize = 131;
inline constexpr std::uint8_t kEthernetKind = 'I';

// Record offsets.
inline constexpr std::size_t kEthernetIp = 2;
inline constexpr std::size_t kEthernetMac = 6;
inline constexpr std::size_t kEthernetMask = 12;
inline constexpr std::size_t kEthernetGateway = 16;
inline constexpr std::size_t kEthernetSerialNumber = 20;
inline constexpr std::size_t kEthernetSymbolGap = 22;
inline constexpr std::size_t kEthernetDisable4001 = 23;
inline constexpr std::size_t kEthernetEnableUdp = 24;
inline constexpr std::size_t kEthernetTcpActivity = 31;
inline constexpr std::size_t kEthernetBaudDivisor = 33;
inline constexpr std::size_t kEthernetFlags = 35;
inline constexpr std::size_t kEthernetText = 36;
inline constexpr std::size_t kEthernetTextSize = 16;
inline constexpr std::size_t kEthernetLogin = 52;
inline constexpr std::size_t kEthernetPassword = 60;
inline constexpr std::size_t kEthernetVersionMinor = 129;
inline constexpr std::size_t kEthernetVersionMajor = 130;
inline constexpr std::size_t kEthernetProcessor = 131;

// Serial flags (byte 35).
inline constexpr std::uint8_t kEthernetFlagRs485 = 0x01;
inline constexpr std::uint8_t kEthernetFlagBroadcastSearch = 0x20;
// Disable4001 (byte 23): bit 0 closes the transparent TCP port.
inline constexpr std::uint8_t kEthernetTcpForbidden = 0x01;

inline constexpr std::uint8_t kEthernetProcessorPic18F2620 = 0x81;
inline constexpr std::uint16_t kEthernetDivisor9600 = 650;  // 6250000 / (650 + 1) is 9601 baud

// A freshly configured gateway: its addresses, a 255.255.255.0 network with the router at .1,
// 9600 baud RS-485, broadcast search on.
TBytes MakeEthernetRecord(const TGatewaySetup& setup);
