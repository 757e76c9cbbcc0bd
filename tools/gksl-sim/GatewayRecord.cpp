/*
 * Holds one gateway's record bytes, built once for its model, and reads or writes fields at
 * model-specific offsets. The IP and MAC sit at the same offsets in both layouts, which the static
 * asserts check at compile time.
 */
#include "tools/gksl-sim/GatewayRecord.h"

#include "tools/gksl-sim/DinRecord.h"
#include "tools/gksl-sim/EthernetRecord.h"

#include <algorithm>

namespace {

constexpr std::size_t kIpOffset = 2;  // same place in both records
constexpr std::size_t kMacOffset = 6;
static_assert(kIpOffset == kEthernetIp && kIpOffset == kDinIp);
static_assert(kMacOffset == kEthernetMac && kMacOffset == kDinMac);

}  // namespace

TSimGatewayRecord::TSimGatewayRecord(const TGatewaySetup& setup)
    : model_(setup.Model),
      bytes_(setup.Model == TModel::Din ? MakeDinRecord(setup) : MakeEthernetRecord(setup)) {}

IpAddress TSimGatewayRecord::Ip() const { return GetIpAt(bytes_, kIpOffset); }

MacAddress TSimGatewayRecord::Mac() const { return GetMacAt(bytes_, kMacOffset); }

bool TSimGatewayRecord::BroadcastSearch() const {
  if (model_ == TModel::Din) return (bytes_[kDinNetworkFlags] & kDinNetworkDiscovery) != 0;
  return (bytes_[kEthernetFlags] & kEthernetFlagBroadcastSearch) != 0;
}

bool TSimGatewayRecord::TcpPortOpen() const {
  if (model_ == TModel::Din) return true;
  return (bytes_[kEthernetDisable4001] & kEthernetTcpForbidden) == 0;
}

bool TSimGatewayRecord::RelayOn() const { return model_ == TModel::Din && bytes_[kDinRelay] != 0; }

void TSimGatewayRecord::SetRelay(bool on) {
  if (model_ == TModel::Din) bytes_[kDinRelay] = on ? 1 : 0;
}

bool TSimGatewayRecord::WriteConfiguration(std::size_t offset, TByteView data) {
  if (model_ != TModel::Ethernet) return false;
  // The second test is written as a subtraction so that offset + size cannot overflow. With offset
  // 100, up to 31 bytes fit.
  if (offset > kEthernetConfigSize || data.size() > kEthernetConfigSize - offset) return false;
  // The last three record bytes (minor, major, processor) are saved first and put back after the
  // copy, so a write over them leaves them unchanged.
  const TBytes firmware(bytes_.begin() + kEthernetVersionMinor, bytes_.end());
  // Configuration offset 0 is record byte 1, just past the kind letter.
  std::copy(data.begin(), data.end(), bytes_.begin() + static_cast<long>(offset + 1));
  std::copy(firmware.begin(), firmware.end(), bytes_.begin() + kEthernetVersionMinor);
  return true;
}

void TSimGatewayRecord::WriteDinBlock(TByteView block) {
  if (model_ != TModel::Din || block.size() != kDinBlockSize) return;
  std::copy(block.begin(), block.end(), bytes_.begin() + kDinBlock);
}
