// Command line of the virtual gateway program.
#pragma once

#include "tools/gksl-sim/Faults.h"
#include "tools/gksl-sim/GatewaySetup.h"
#include "tools/gksl-sim/SerialLine.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

struct TSimOptions {
  IpAddress Address{{127, 0, 0, 10}};                    // gateway k has address + k
  MacAddress Mac{{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}};  // gateway k has mac + k
  unsigned Count = 1;
  std::uint16_t Port = 1030;
  std::uint16_t TcpPort = 4001;
  TModel Model = TModel::Ethernet;
  TFirmware Firmware;
  std::string Text;
  std::string Password;
  TPlug Plug = TPlug::Loop;
  TFaultSettings Faults;
  std::uint32_t RestartMs = 500;
  std::optional<IpAddress> Broadcast;  // chosen from the addresses when not given
  bool Log = false;                    // every datagram received printed on stdout
  bool Help = false;
};

struct TParsedSimOptions {
  bool Ok = false;
  TSimOptions Options;
  std::string Error;  // one line, when not ok
};

// The arguments after the program name; "--name value" and "--name=value" are both accepted.
TParsedSimOptions ParseSimOptions(std::span<const std::string_view> args);

// What --help prints.
std::string SimUsage();

// Gateways on 127.0.0.0/8 serve loopback only: they answer nobody outside it.
bool LoopbackOnly(const TSimOptions& options);
// The address the broadcast socket listens on: --broadcast, else 127.255.255.255 on loopback and
// 255.255.255.255 elsewhere (a private network namespace).
IpAddress BroadcastAddress(const TSimOptions& options);
// Gateway k (0-based): address + k, MAC + k, the model, firmware and texts of the options.
TGatewaySetup GatewaySetupFor(const TSimOptions& options, unsigned index);
