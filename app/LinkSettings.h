// The MODBUS-LIFT link's keys in section SETUP: their defaults and limits, read by the link at
// every start and shown and stored by the program settings dialog.
#pragma once

#include <cstdint>
#include <string>

class TFastIniFile;

// Shorter silences would tear down connections of dispatching centres that poll slowly.
inline constexpr int kLinkTimeoutMin = 30;  // s

// The keys' defaults.
inline constexpr bool kDefaultDebug = false;
inline constexpr const char* kDefaultTcpAdr = "192.168.1.200";
inline constexpr std::uint16_t kDefaultTcpPort = 4001;
inline constexpr int kDefaultSlaveAdr = 1;
inline constexpr bool kDefaultEnableTimeout = true;
inline constexpr int kDefaultTimeout = 60;  // s

// The link's settings as the link uses them.
struct TLinkSettings {
  bool Debug = kDefaultDebug;
  std::string TcpAdr = kDefaultTcpAdr;
  std::uint16_t TcpPort = kDefaultTcpPort;  // low 16 bits of the stored number
  int SlaveAdr = kDefaultSlaveAdr;
  bool EnableTimeout = kDefaultEnableTimeout;
  std::uint32_t Timeout = kDefaultTimeout;  // seconds, never below kLinkTimeoutMin
};

// Reads the link's keys; every key that is missing (or no file at all) gives its default.
TLinkSettings ReadLinkSettings(const TFastIniFile* settings);
