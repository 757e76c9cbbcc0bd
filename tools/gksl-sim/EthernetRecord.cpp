#include "tools/gksl-sim/EthernetRecord.h"

namespace gkslsim::ethernet {

namespace {

IpAddress RouterOf(IpAddress address)
{
  address.bytes[3] = 1;
  return address;
}

std::uint16_t SerialNumberOf(const MacAddress& mac)
{
  return static_cast<std::uint16_t>(mac.bytes[4] * 256 + mac.bytes[5]);
}

}  // namespace

Bytes MakeRecord(const TGatewaySetup& setup)
{
  Bytes record(kRecordSize, 0);
  record[0] = kKind;
  PutIp(record, kIp, setup.ip);
  PutMac(record, kMac, setup.mac);
  PutIp(record, kMask, IpAddress{{255, 255, 255, 0}});
  PutIp(record, kGateway, RouterOf(setup.ip));
  PutLe16(record, kSerialNumber, SerialNumberOf(setup.mac));
  record[kSymbolGap] = 4;
  record[kEnableUdp] = 1;
  PutLe16(record, kTcpActivity, 10);
  PutLe16(record, kBaudDivisor, kDivisor9600);
  record[kFlags] = kFlagRs485 | kFlagBroadcastSearch;
  PutText(record, kText, kTextSize, setup.text);
  PutTerminatedText(record, kLogin, 8, "admin");
  PutTerminatedText(record, kPassword, 8, "admin");
  record[kVersionMinor] = setup.firmware.minor;
  record[kVersionMajor] = setup.firmware.major;
  record[kProcessor] = kProcessorPic18F2620;
  return record;
}

}  // namespace gkslsim::ethernet
