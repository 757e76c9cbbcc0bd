// The information record of a "ГКСЛ-Е-DIN" gateway (102 bytes, first byte "i").
//
// Bytes 2 to 99 are the configuration block that the DIN write frame carries back whole.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "gateway/RecordBytes.h"
#include "support/Ipadr.h"

namespace GkslDinField {
inline constexpr TFieldPlace Ip{2, 4};
inline constexpr TFieldPlace Mac{6, 6};
inline constexpr TFieldPlace SubNetMask{12, 4};
inline constexpr TFieldPlace GateWay{16, 4};
inline constexpr TFieldPlace SerialNumber{20, 10};  // zero-terminated, at most 9 characters
inline constexpr TFieldPlace Text{30, 16};
inline constexpr TFieldPlace NetFlags{46, 1};
inline constexpr TFieldPlace AccessList{47, 32};
inline constexpr TFieldPlace Relay{79, 1};
inline constexpr TFieldPlace Rs232Channel{80, 10};
inline constexpr TFieldPlace Rs485Channel{90, 10};
inline constexpr TFieldPlace VersionL{100, 1};
inline constexpr TFieldPlace VersionH{101, 1};
inline constexpr TFieldPlace ConfigBlock{2, 98};
// Within a channel: server type, baud rate (32 bits), port (16 bits), line settings, delay (16 bits).
inline constexpr std::size_t ChannelServerType = 0;
inline constexpr std::size_t ChannelBaud = 1;
inline constexpr std::size_t ChannelPort = 5;
inline constexpr std::size_t ChannelLine = 7;
inline constexpr std::size_t ChannelDelay = 8;
}  // namespace GkslDinField

// The network flags byte.
namespace GkslDinNetFlag {
// Bit k − 1: access-list entry k (1 to 4) in use.
constexpr std::uint8_t EntryInUse(int entry) { return static_cast<std::uint8_t>(1 << (entry - 1)); }
inline constexpr std::uint8_t Dhcp = 0x10;
inline constexpr std::uint8_t Discovery = 0x20;  // network discovery allowed
}  // namespace GkslDinNetFlag

enum class TDinChannel { Rs232, Rs485 };

// One serial channel's settings; the server type and the line-setting fields are item indices of
// the DIN settings dialog.
struct TDinChannelSettings {
  std::uint8_t serverType = 0;
  std::uint32_t baud = 0;
  std::uint16_t port = 0;
  std::uint8_t line = 0;  // bits 0–3 parity, 4–5 flow control, 6 data bits, 7 stop bits
  std::uint16_t delay = 0;

  int Parity() const { return line & 0x0F; }
  int FlowControl() const { return (line >> 4) & 0x03; }
  int DataBits() const { return (line >> 6) & 0x01; }
  int StopBits() const { return (line >> 7) & 0x01; }

  friend bool operator==(const TDinChannelSettings&, const TDinChannelSettings&) = default;
};

struct ZEL_FIND_INFO_GKSL_DIN {
  static constexpr std::size_t kSize = 102;
  static constexpr std::uint8_t kKind = 'i';

  std::array<std::uint8_t, kSize> bytes{};

  // The record in an answer: exactly 102 bytes beginning with "i".
  static std::optional<ZEL_FIND_INFO_GKSL_DIN> FromAnswer(std::span<const std::uint8_t> answer);

  IpAddress Ip() const { return GetIp(bytes, GkslDinField::Ip.offset); }
  void SetIp(const IpAddress& value) { ::SetIp(bytes, GkslDinField::Ip.offset, value); }
  MacAddress Mac() const { return GetMac(bytes, GkslDinField::Mac.offset); }
  void SetMac(const MacAddress& value) { ::SetMac(bytes, GkslDinField::Mac.offset, value); }
  IpAddress SubNetMask() const { return GetIp(bytes, GkslDinField::SubNetMask.offset); }
  void SetSubNetMask(const IpAddress& v) { ::SetIp(bytes, GkslDinField::SubNetMask.offset, v); }
  IpAddress GateWay() const { return GetIp(bytes, GkslDinField::GateWay.offset); }
  void SetGateWay(const IpAddress& v) { ::SetIp(bytes, GkslDinField::GateWay.offset, v); }

  // Texts as UTF-8. The serial number keeps a terminating zero; a text identifier whose first byte
  // is 0xFF is empty.
  std::string SerialNumber() const { return GetText(bytes, GkslDinField::SerialNumber); }
  void SetSerialNumber(const std::string& value);
  std::string Text() const { return GetErasableText(bytes, GkslDinField::Text); }
  void SetText(const std::string& value) { ::SetText(bytes, GkslDinField::Text, value); }

  std::uint8_t NetFlags() const { return bytes[GkslDinField::NetFlags.offset]; }
  void SetNetFlags(std::uint8_t value) { bytes[GkslDinField::NetFlags.offset] = value; }
  bool EntryInUse(int entry) const { return NetFlag(GkslDinNetFlag::EntryInUse(entry)); }
  bool DhcpAllowed() const { return NetFlag(GkslDinNetFlag::Dhcp); }
  bool DiscoveryAllowed() const { return NetFlag(GkslDinNetFlag::Discovery); }
  bool NetFlag(std::uint8_t bit) const { return (NetFlags() & bit) != 0; }
  void SetNetFlag(std::uint8_t bit, bool on);

  // Access-list entries 1 to 4.
  IpAddress NetIp(int entry) const { return GetIp(bytes, EntryOffset(entry)); }
  void SetNetIp(int entry, const IpAddress& value) { ::SetIp(bytes, EntryOffset(entry), value); }
  IpAddress NetMask(int entry) const { return GetIp(bytes, EntryOffset(entry) + 4); }
  void SetNetMask(int entry, const IpAddress& v) { ::SetIp(bytes, EntryOffset(entry) + 4, v); }

  bool RelayOn() const { return bytes[GkslDinField::Relay.offset] != 0; }
  void SetRelayOn(bool on) { bytes[GkslDinField::Relay.offset] = on ? 1 : 0; }

  TDinChannelSettings Channel(TDinChannel channel) const;
  void SetChannel(TDinChannel channel, const TDinChannelSettings& settings);

  std::uint8_t VersionL() const { return bytes[GkslDinField::VersionL.offset]; }
  std::uint8_t VersionH() const { return bytes[GkslDinField::VersionH.offset]; }
  void SetVersion(std::uint8_t high, std::uint8_t low);
  // Byte 101, a point, byte 100.
  std::string VersionText() const;

  // Bytes 2 to 99, as the DIN write frame carries them.
  std::span<const std::uint8_t> ConfigBlock() const {
    return std::span(bytes).subspan(GkslDinField::ConfigBlock.offset,
                                    GkslDinField::ConfigBlock.size);
  }

private:
  static std::size_t EntryOffset(int entry) {
    return GkslDinField::AccessList.offset + 8 * static_cast<std::size_t>(entry - 1);
  }
  static std::size_t ChannelOffset(TDinChannel channel) {
    return channel == TDinChannel::Rs232 ? GkslDinField::Rs232Channel.offset
                                         : GkslDinField::Rs485Channel.offset;
  }
};
