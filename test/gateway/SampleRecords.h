// A typical "ГКСЛ-Е" record for the settings dialogs' tests.
#pragma once

#include <cstdint>

#include "gateway/ZelFindInfoGksl.h"
#include "gateway/ZelFindInfoGkslDin.h"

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

// A "ГКСЛ-Е-DIN" with access entry 1 in use and network discovery allowed, RS-232 a TCP server at
// 9600 bit/s, RS-485 the ZelvorUDP protocol at 115200 bit/s with odd parity, RTS/CTS and two stop
// bits, firmware 2.3.
inline ZEL_FIND_INFO_GKSL_DIN SampleDinGateway() {
  ZEL_FIND_INFO_GKSL_DIN r;
  r.bytes[0] = 'i';
  r.SetIp(StrToIp("192.168.1.210"));
  r.SetSubNetMask(StrToIp("255.255.255.0"));
  r.SetGateWay(StrToIp("192.168.1.1"));
  r.SetMac(StrToMac("00-1A-2B-3C-4D-60"));
  r.SetSerialNumber("DIN-0042");
  r.SetText("Шахта 2");
  r.SetNetFlags(GkslDinNetFlag::EntryInUse(1) | GkslDinNetFlag::Discovery);
  r.SetNetIp(1, StrToIp("10.0.0.0"));
  r.SetNetMask(1, StrToIp("255.0.0.0"));
  r.SetChannel(TDinChannel::Rs232, {0, 9600, 4001, 0x00, 10});
  r.SetChannel(TDinChannel::Rs485, {2, 115200, 4002, 0x92, 0});
  r.SetVersion(2, 3);
  return r;
}
