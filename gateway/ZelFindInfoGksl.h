// The information record of a "ГКСЛ-Е" gateway (132 bytes, first byte "I"): its answer to the
// discovery request and to every configuration write.
//
// Bytes 1 to 131 are the gateway's configuration image: a field is written with "W" at its record
// offset minus 1 (ConfigOffset). The bytes no accessor reads stay as the gateway sent them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "gateway/RecordBytes.h"
#include "support/Ipadr.h"

// The serial flags byte.
namespace GkslSerialFlag {
inline constexpr std::uint8_t Rs485 = 0x01;  // 1 RS-485, 0 RS-232
inline constexpr std::uint8_t TwoStopBits = 0x02;
inline constexpr std::uint8_t ParityMask = 0x0C;  // 0 None, 1 Odd, 2 Even, 3 Space
inline constexpr int ParityShift = 2;
inline constexpr std::uint8_t TelnetConfig = 0x10;  // configuration through Telnet allowed
inline constexpr std::uint8_t BroadcastSearch = 0x20;
inline constexpr std::uint8_t DebugMode = 0x40;
inline constexpr std::uint8_t RtsCts = 0x80;  // RTS/CTS flow control
}  // namespace GkslSerialFlag

// Where each field lies, by the key under which description files keep it.
namespace GkslField {
inline constexpr TFieldPlace Ip{2, 4};
inline constexpr TFieldPlace Mac{6, 6};
inline constexpr TFieldPlace SubNetMask{12, 4};
inline constexpr TFieldPlace GateWay{16, 4};
inline constexpr TFieldPlace SerNum{20, 2};
inline constexpr TFieldPlace SymbolGap{22, 1};
inline constexpr TFieldPlace Disable4001{23, 1};
inline constexpr TFieldPlace EnableUDP{24, 1};
inline constexpr TFieldPlace NetFlag{26, 1};
inline constexpr TFieldPlace Strategy{27, 1};
inline constexpr TFieldPlace TcpActivity{31, 2};
inline constexpr TFieldPlace BaudVal{33, 2};
inline constexpr TFieldPlace Flags{35, 1};
inline constexpr TFieldPlace Text{36, 16};
inline constexpr TFieldPlace Login{52, 8};
inline constexpr TFieldPlace Password{60, 8};
inline constexpr TFieldPlace AccessList{68, 32};
inline constexpr TFieldPlace VersionL{129, 1};
inline constexpr TFieldPlace VersionH{130, 1};
inline constexpr TFieldPlace FlashAdrH{131, 1};
// Access-list entry 1 to 4: its IP address and, 4 bytes on, its mask.
constexpr TFieldPlace NetEntry(int entry) {
  return {AccessList.offset + 8 * static_cast<std::size_t>(entry - 1), 8};
}
// The offset a "W" carries for a field: record offset minus 1.
constexpr std::uint16_t ConfigOffset(TFieldPlace field) {
  return static_cast<std::uint16_t>(field.offset - 1);
}
}  // namespace GkslField

inline constexpr int kAccessEntries = 4;
// The processor codes the record may carry in FlashAdrH.
inline constexpr std::uint8_t kProcessorPic18f2620 = 0x81;
inline constexpr std::uint8_t kProcessorPic18f2525 = 0x61;

struct ZEL_FIND_INFO_GKSL {
  static constexpr std::size_t kSize = 132;
  static constexpr std::uint8_t kKind = 'I';

  std::array<std::uint8_t, kSize> bytes{};

  // The record in an answer: exactly 132 bytes beginning with "I".
  static std::optional<ZEL_FIND_INFO_GKSL> FromAnswer(std::span<const std::uint8_t> answer);

  IpAddress Ip() const { return GetIp(bytes, GkslField::Ip.offset); }
  void SetIp(const IpAddress& value) { ::SetIp(bytes, GkslField::Ip.offset, value); }
  MacAddress Mac() const { return GetMac(bytes, GkslField::Mac.offset); }
  void SetMac(const MacAddress& value) { ::SetMac(bytes, GkslField::Mac.offset, value); }
  IpAddress SubNetMask() const { return GetIp(bytes, GkslField::SubNetMask.offset); }
  void SetSubNetMask(const IpAddress& value) {
    ::SetIp(bytes, GkslField::SubNetMask.offset, value);
  }
  IpAddress GateWay() const { return GetIp(bytes, GkslField::GateWay.offset); }
  void SetGateWay(const IpAddress& value) { ::SetIp(bytes, GkslField::GateWay.offset, value); }

  std::uint16_t SerNum() const { return GetU16(bytes, GkslField::SerNum.offset); }
  void SetSerNum(std::uint16_t value) { SetU16(bytes, GkslField::SerNum.offset, value); }
  // The serial number the system gives a gateway whenever it writes a new MAC address.
  static std::uint16_t SerNumOfMac(const MacAddress& mac);

  std::uint8_t SymbolGap() const { return bytes[GkslField::SymbolGap.offset]; }
  void SetSymbolGap(std::uint8_t value) { bytes[GkslField::SymbolGap.offset] = value; }
  std::uint8_t Disable4001() const { return bytes[GkslField::Disable4001.offset]; }
  void SetDisable4001(std::uint8_t value) { bytes[GkslField::Disable4001.offset] = value; }
  // TCP access to the serial port on port 4001 is forbidden (bit 0).
  bool Tcp4001Disabled() const { return (Disable4001() & 0x01) != 0; }
  std::uint8_t EnableUDP() const { return bytes[GkslField::EnableUDP.offset]; }
  void SetEnableUDP(std::uint8_t value) { bytes[GkslField::EnableUDP.offset] = value; }
  bool UdpSerialAllowed() const { return EnableUDP() != 0; }
  std::uint8_t NetFlag() const { return bytes[GkslField::NetFlag.offset]; }
  void SetNetFlag(std::uint8_t value) { bytes[GkslField::NetFlag.offset] = value; }
  bool DhcpAllowed() const { return (NetFlag() & 0x01) != 0; }
  std::uint8_t Strategy() const { return bytes[GkslField::Strategy.offset]; }
  void SetStrategy(std::uint8_t value) { bytes[GkslField::Strategy.offset] = value; }
  std::uint16_t TcpActivity() const { return GetU16(bytes, GkslField::TcpActivity.offset); }
  void SetTcpActivity(std::uint16_t value) { SetU16(bytes, GkslField::TcpActivity.offset, value); }
  // Baud-rate divisor: rate = 6250000 / (divisor + 1).
  std::uint16_t BaudVal() const { return GetU16(bytes, GkslField::BaudVal.offset); }
  void SetBaudVal(std::uint16_t value) { SetU16(bytes, GkslField::BaudVal.offset, value); }

  std::uint8_t Flags() const { return bytes[GkslField::Flags.offset]; }
  void SetFlags(std::uint8_t value) { bytes[GkslField::Flags.offset] = value; }
  bool Rs485() const { return Flag(GkslSerialFlag::Rs485); }
  bool TwoStopBits() const { return Flag(GkslSerialFlag::TwoStopBits); }
  // 0 None, 1 Odd, 2 Even, 3 Space.
  int Parity() const {
    return (Flags() & GkslSerialFlag::ParityMask) >> GkslSerialFlag::ParityShift;
  }
  void SetParity(int parity);
  bool TelnetConfig() const { return Flag(GkslSerialFlag::TelnetConfig); }
  bool BroadcastSearch() const { return Flag(GkslSerialFlag::BroadcastSearch); }
  bool DebugMode() const { return Flag(GkslSerialFlag::DebugMode); }
  bool RtsCts() const { return Flag(GkslSerialFlag::RtsCts); }
  bool Flag(std::uint8_t bit) const { return (Flags() & bit) != 0; }
  void SetFlag(std::uint8_t bit, bool on);

  // Texts as UTF-8. A text identifier whose first byte is 0xFF is empty.
  std::string Text() const { return GetErasableText(bytes, GkslField::Text); }
  void SetText(const std::string& value) { ::SetText(bytes, GkslField::Text, value); }
  std::string Login() const { return GetText(bytes, GkslField::Login); }
  void SetLogin(const std::string& value) { ::SetText(bytes, GkslField::Login, value); }
  std::string Password() const { return GetText(bytes, GkslField::Password); }
  void SetPassword(const std::string& value) { ::SetText(bytes, GkslField::Password, value); }

  // Access-list entries 1 to 4.
  IpAddress NetIp(int entry) const { return GetIp(bytes, GkslField::NetEntry(entry).offset); }
  void SetNetIp(int entry, const IpAddress& value);
  IpAddress NetMask(int entry) const { return GetIp(bytes, GkslField::NetEntry(entry).offset + 4); }
  void SetNetMask(int entry, const IpAddress& value);

  std::uint8_t VersionL() const { return bytes[GkslField::VersionL.offset]; }
  std::uint8_t VersionH() const { return bytes[GkslField::VersionH.offset]; }
  void SetVersion(std::uint8_t high, std::uint8_t low);
  // "1.7": major, a point, minor.
  std::string VersionText() const;
  // Firmware 1.0 takes only short frames, sent to its IP address.
  bool OldFirmware() const { return VersionH() == 1 && VersionL() == 0; }
  std::uint8_t FlashAdrH() const { return bytes[GkslField::FlashAdrH.offset]; }
  // "PIC18F2620 (26k22)", "PIC18F2525", or empty for a code that names no processor.
  std::string ProcessorName() const;
};
