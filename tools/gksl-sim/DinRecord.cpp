/*
 * Builds the DIN-rail record from a gateway setup by writing each field into a zero-filled record
 * at the offsets from the header; fields not written stay 0.
 */
#include "tools/gksl-sim/DinRecord.h"

#include <string>

namespace {

IpAddress RouterOf(IpAddress address) {
  // The router is the address with its last byte set to 1, which lies on the same /24 network that
  // the mask gives.
  address.bytes[3] = 1;
  return address;
}

void PutChannel(TBytes& record, std::size_t channel, std::uint16_t port) {
  record[channel + kDinChannelServerType] = 0;
  PutLe32(record, channel + kDinChannelBaud, 9600);
  PutLe16(record, channel + kDinChannelPort, port);
}

}  // namespace

TBytes MakeDinRecord(const TGatewaySetup& setup) {
  TBytes record(kDinRecordSize, 0);
  record[0] = kDinKind;
  PutIp(record, kDinIp, setup.Ip);
  PutMac(record, kDinMac, setup.Mac);
  PutIp(record, kDinMask, IpAddress{{255, 255, 255, 0}});
  PutIp(record, kDinGateway, RouterOf(setup.Ip));
  // The serial number is the last two MAC bytes read as a big-endian number, so bytes 0x12 and
  // 0x34 give 4660.
  const unsigned serial = setup.Mac.bytes[4] * 256u + setup.Mac.bytes[5];
  PutTerminatedText(record, kDinSerialText, kDinSerialTextSize, std::to_string(serial));
  PutText(record, kDinText, kDinTextSize, setup.Text);
  record[kDinNetworkFlags] = kDinNetworkDiscovery;
  PutChannel(record, kDinRs232Channel, setup.TcpPort);
  // The RS-485 channel takes the next port, and the cast wraps 65535 + 1 to 0.
  PutChannel(record, kDinRs485Channel, static_cast<std::uint16_t>(setup.TcpPort + 1));
  record[kDinVersionMinor] = setup.Firmware.Minor;
  record[kDinVersionMajor] = setup.Firmware.Major;
  return record;
}
