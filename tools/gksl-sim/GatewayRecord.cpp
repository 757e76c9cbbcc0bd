#include "tools/gksl-sim/GatewayRecord.h"

#include "tools/gksl-sim/DinRecord.h"
#include "tools/gksl-sim/EthernetRecord.h"

#include <algorithm>

namespace gkslsim {

namespace {

constexpr std::size_t kIpOffset = 2;   // same place in both records
constexpr std::size_t kMacOffset = 6;
static_assert(kIpOffset == ethernet::kIp && kIpOffset == din::kIp);
static_assert(kMacOffset == ethernet::kMac && kMacOffset == din::kMac);

}  // namespace

TGatewayRecord::TGatewayRecord(const TGatewaySetup& setup)
  : model_(setup.model),
    bytes_(setup.model == TModel::Din ? din::MakeRecord(setup) : ethernet::MakeRecord(setup))
{
}

IpAddress TGatewayRecord::Ip() const
{
  return GetIp(bytes_, kIpOffset);
}

MacAddress TGatewayRecord::Mac() const
{
  return GetMac(bytes_, kMacOffset);
}

bool TGatewayRecord::BroadcastSearch() const
{
  if (model_ == TModel::Din) return (bytes_[din::kNetworkFlags] & din::kNetworkDiscovery) != 0;
  return (bytes_[ethernet::kFlags] & ethernet::kFlagBroadcastSearch) != 0;
}

bool TGatewayRecord::TcpPortOpen() const
{
  if (model_ == TModel::Din) return true;
  return (bytes_[ethernet::kDisable4001] & ethernet::kTcpForbidden) == 0;
}

bool TGatewayRecord::RelayOn() const
{
  return model_ == TModel::Din && bytes_[din::kRelay] != 0;
}

void TGatewayRecord::SetRelay(bool on)
{
  if (model_ == TModel::Din) bytes_[din::kRelay] = on ? 1 : 0;
}

bool TGatewayRecord::WriteConfiguration(std::size_t offset, ByteView data)
{
  if (model_ != TModel::Ethernet) return false;
  if (offset > ethernet::kConfigSize || data.size() > ethernet::kConfigSize - offset) return false;
  const Bytes firmware(bytes_.begin() + ethernet::kVersionMinor, bytes_.end());
  std::copy(data.begin(), data.end(), bytes_.begin() + static_cast<long>(offset + 1));
  std::copy(firmware.begin(), firmware.end(), bytes_.begin() + ethernet::kVersionMinor);
  return true;
}

void TGatewayRecord::WriteDinBlock(ByteView block)
{
  if (model_ != TModel::Din || block.size() != din::kBlockSize) return;
  std::copy(block.begin(), block.end(), bytes_.begin() + din::kBlock);
}

}  // namespace gkslsim
