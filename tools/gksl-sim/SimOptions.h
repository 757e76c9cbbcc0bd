// Command line of the virtual gateway program.
#pragma once

#include "tools/gksl-sim/Faults.h"
#include "tools/gksl-sim/GatewaySetup.h"
#include "tools/gksl-sim/SerialLine.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace gkslsim {

struct TSimOptions {
  IpAddress address{{127, 0, 0, 10}};           // gateway k has address + k
  MacAddress mac{{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}};  // gateway k has mac + k
  unsigned count = 1;
  std::uint16_t port = 1030;
  std::uint16_t tcpPort = 4001;
  TModel model = TModel::Ethernet;
  TFirmware firmware;
  std::string text;
  std::string password;
  TPlug plug = TPlug::Loop;
  TFaultSettings faults;
  std::uint32_t restartMs = 500;
  std::optional<IpAddress> broadcast;           // chosen from the addresses when not given
  bool log = false;                             // every datagram received printed on stdout
  bool help = false;
};

struct TParsedSimOptions {
  bool ok = false;
  TSimOptions options;
  std::string error;  // one line, when not ok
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

}  // namespace gkslsim
