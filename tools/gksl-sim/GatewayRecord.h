// A gateway's information record of either model, and what the gateway's behaviour reads from it.
#pragma once

#include "tools/gksl-sim/GatewaySetup.h"
#include "tools/gksl-sim/RecordBytes.h"

class TSimGatewayRecord {
public:
  explicit TSimGatewayRecord(const TGatewaySetup& setup);

  TModel Model() const { return model_; }
  const TBytes& Data() const { return bytes_; }

  IpAddress Ip() const;
  MacAddress Mac() const;
  // Whether the gateway answers a discovery request sent to the broadcast address.
  bool BroadcastSearch() const;
  // Whether the transparent TCP port is listened on (the DIN model has no switch for it).
  bool TcpPortOpen() const;
  bool RelayOn() const;
  void SetRelay(bool on);

  // "W" of the Ethernet model: the bytes at a configuration offset (record offset - 1). False, and
  // nothing written, when they would run past the configuration image. The firmware version and
  // the processor code stay as the firmware reports them.
  bool WriteConfiguration(std::size_t offset, TByteView data);
  // "w" of the DIN model: the configuration block (record bytes 2 to 99).
  void WriteDinBlock(TByteView block);

private:
  TModel model_;
  TBytes bytes_;
};
