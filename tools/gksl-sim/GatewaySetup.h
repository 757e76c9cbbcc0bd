// What one virtual gateway is made with: model, addresses, firmware, texts.
#pragma once

#include "support/Ipadr.h"

#include <cstdint>
#include <string>

namespace gkslsim {

enum class TModel {
  Ethernet,  // "ГКСЛ-Е": 132-byte record "I", writes with "W"
  Din,       // "ГКСЛ-Е-DIN": 102-byte record "i", writes with "w" and an access password
};

struct TFirmware {
  std::uint8_t major = 1;
  std::uint8_t minor = 7;

  // Firmware 1.0 knows only the short write and restart frames.
  bool Old() const { return major == 1 && minor == 0; }
};

struct TGatewaySetup {
  TModel model = TModel::Ethernet;
  IpAddress ip;
  MacAddress mac;
  TFirmware firmware;
  std::string text;             // text identifier, UTF-8
  std::string password;         // access password of the DIN model, UTF-8
  std::uint16_t tcpPort = 4001; // the transparent serial port, reported in the DIN channel settings
};

}  // namespace gkslsim
