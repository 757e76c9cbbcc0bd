// A typical "ГКСЛ-Е" record for the settings dialogs' tests.
#pragma once

#include <cstdint>

#include "gateway/ZelFindInfoGksl.h"

// Telnet and broadcast search allowed, 9600 bit/s, access only from 10.0.0.0/8, firmware 1.minor.
inline ZEL_FIND_INFO_GKSL SampleGateway(int minor = 7) {
  ZEL_FIND_INFO_GKSL r;
  r.bytes[0] = 'I';
  r.SetIp(StrToIp("192.168.1.200"));
  r.SetSubNetMask(StrToIp("255.255.255.0"));
  r.SetGateWay(StrToIp("192.168.1.1"));
  r.SetMac(StrToMac("00-1A-2B-3C-4D-5E"));
  r.SetText("Lift 7");
  r.SetLogin("admin");
  r.SetPassword("1234");
  r.SetBaudVal(650);
  r.SetTcpActivity(10);
  r.SetFlags(GkslSerialFlag::TelnetConfig | GkslSerialFlag::BroadcastSearch);
  r.SetSymbolGap(3);
  r.SetNetIp(1, StrToIp("10.0.0.0"));
  r.SetNetMask(1, StrToIp("255.0.0.0"));
  r.SetVersion(1, static_cast<std::uint8_t>(minor));
  return r;
}
