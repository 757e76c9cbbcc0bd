// What one virtual gateway is made with: model, addresses, firmware, texts.
#pragma once

#include "support/Ipadr.h"

#include <cstdint>
#include <string>

enum class TModel {
  Ethernet,  // "ГКСЛ-Е": 132-byte record "I", writes with "W"
  Din,       // "ГКСЛ-Е-DIN": 102-byte record "i", writes with "w" and an access password
};

struct TFirmware {
  std::uint8_t Major = 1;
  std::uint8_t Minor = 7;

  // Firmware 1.0 knows only the short write and restart frames.
  bool Old() const { return Major == 1 && Minor == 0; }
};

struct TGatewaySetup {
  TModel Model = TModel::Ethernet;
  IpAddress Ip;
  MacAddress Mac;
  TFirmware Firmware;
  std::string Text;      // text identifier, UTF-8
  std::string Password;  // access password of the DIN model, UTF-8
  std::uint16_t TcpPort =
      4001;  // the transparent serial port, reported in the DIN channel settings
};
