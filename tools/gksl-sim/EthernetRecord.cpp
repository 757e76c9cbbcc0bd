/*
 * Builds the 132-byte Ethernet record a fresh gateway reports. The addresses and firmware come
 * from the setup, the router and serial number are derived from them, and the remaining serial,
 * network and login fields get fixed defaults.
 */
#include "tools/gksl-sim/EthernetRecord.h"

namespace {

IpAddress RouterOf(IpAddress address) {
  address.bytes[3] = 1;
  return address;
}

// The last two MAC bytes are read high byte first, so 0x12 and 0x34 give 4660.
std::uint16_t SerialNumberOf(const MacAddress& mac) {
  return static_cast<std::uint16_t>(mac.bytes[4] * 256 + mac.bytes[5]);
}

}  // namespace

TBytes MakeEthernetRecord(const TGatewaySetup& setup) {
  TBytes record(kEthernetRecordSize, 0);
  record[0] = kEthernetKind;
  PutIp(record, kEthernetIp, setup.Ip);
  PutMac(record, kEthernetMac, setup.Mac);
  PutIp(record, kEthernetMask, IpAddress{{255, 255, 255, 0}});
  PutIp(record, kEthernetGateway, RouterOf(setup.Ip));
  PutLe16(record, kEthernetSerialNumber, SerialNumberOf(setup.Mac));
  record[kEthernetSymbolGap] = 4;
  record[kEthernetEnableUdp] = 1;
  PutLe16(record, kEthernetTcpActivity, 10);
  PutLe16(record, kEthernetBaudDivisor, kEthernetDivisor9600);
  record[kEthernetFlags] = kEthernetFlagRs485 | kEthernetFlagBroadcastSearch;
  PutText(record, kEthernetText, kEthernetTextSize, setup.Text);
  PutTerminatedText(record, kEthernetLogin, 8, "admin");
  PutTerminatedText(record, kEthernetPassword, 8, "admin");
  record[kEthernetVersionMinor] = setup.Firmware.Minor;
  record[kEthernetVersionMajor] = setup.Firmware.Major;
  record[kEthernetProcessor] = kEthernetProcessorPic18F2620;
  return record;
}
