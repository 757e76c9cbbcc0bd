// A virtual gateway of the gateway tests on loopback, and its record as the finder would hand it
// over: its address, ports and MAC address, and its model.
#pragma once

#include <cstdint>
#include <string>

#include "gateway/FinderRow.h"
#include "support/Ipadr.h"

struct TTestGateway {
  std::string address;
  int servicePort;
  int tcpPort;
  bool din = false;
  std::string mac = "00-1A-2B-3C-7E-01";
};

template <typename TRecord>
TRecord ModelRecord(const TTestGateway& gateway, std::uint8_t versionL) {
  TRecord record;
  record.bytes[0] = TRecord::kKind;
  record.SetIp(StrToIp(gateway.address));
  record.SetMac(StrToMac(gateway.mac));
  record.SetVersion(1, versionL);
  return record;
}

inline TGatewayRecord GatewayRecord(const TTestGateway& gateway, std::uint8_t versionL = 7) {
  if (gateway.din) return ModelRecord<ZEL_FIND_INFO_GKSL_DIN>(gateway, versionL);
  return ModelRecord<ZEL_FIND_INFO_GKSL>(gateway, versionL);
}
