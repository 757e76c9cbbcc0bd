#include "tools/gksl-sim/DinRecord.h"

#include <string>

namespace gkslsim::din {

namespace {

IpAddress RouterOf(IpAddress address)
{
  address.bytes[3] = 1;
  return address;
}

void PutChannel(Bytes& record, std::size_t channel, std::uint16_t port)
{
  record[channel + kChannelServerType] = 0;
  PutLe32(record, channel + kChannelBaud, 9600);
  PutLe16(record, channel + kChannelPort, port);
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
  const unsigned serial = setup.mac.bytes[4] * 256u + setup.mac.bytes[5];
  PutTerminatedText(record, kSerialText, kSerialTextSize, std::to_string(serial));
  PutText(record, kText, kTextSize, setup.text);
  record[kNetworkFlags] = kNetworkDiscovery;
  PutChannel(record, kRs232Channel, setup.tcpPort);
  PutChannel(record, kRs485Channel, static_cast<std::uint16_t>(setup.tcpPort + 1));
  record[kVersionMinor] = setup.firmware.minor;
  record[kVersionMajor] = setup.firmware.major;
  return record;
}

}  // namespace gkslsim::din
