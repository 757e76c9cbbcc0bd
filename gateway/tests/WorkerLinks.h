// The test window's logic on the real workers: the test worker and the TCP client thread, either
// of which may not exist yet (the window makes them when it is first shown).
#pragma once

#include <string>

#include "gateway/tests/TestLinks.h"

class TEthernetThread;
class TTcpClientThread;

// The gateway's transparent serial port.
inline constexpr int kSerialTcpPort = 4001;

class TWorkerLinks : public TTestLinks {
public:
  // `host` and `port`: where the TCP client connects, the gateway's address and serial port.
  TWorkerLinks(std::string host, int port) : host_(std::move(host)), port_(port) {}

  void SetWorker(TEthernetThread* worker) { worker_ = worker; }
  void SetTcp(TTcpClientThread* tcp) { tcp_ = tcp; }
  const std::string& Host() const { return host_; }
  int Port() const { return port_; }

  bool WorkerExists() const override { return worker_ != nullptr; }
  bool WorkerIdle() const override;
  void Request(TTestRequest request) override;
  void RequestRts(std::uint8_t value) override;
  void RequestRelay(bool on) override;
  void RequestClearErrors() override;
  TLoopCounters Counters() const override;
  std::optional<std::uint8_t> TakeChannelByte() override;
  void PutChannelByte(std::uint8_t byte) override;
  void ClearChannelBuffers() override;

  TTcpLinkState TcpState() const override;
  bool TcpConnected() const override;
  void TcpConnect() override;
  void TcpDisconnect() override;
  void TcpClearInput() override;
  int TcpWaiting() const override;
  std::optional<std::uint8_t> TcpReadByte() override;
  void TcpSendByte(std::uint8_t byte) override;
  void TcpSend(std::span<const std::uint8_t> bytes) override;

private:
  std::string host_;
  int port_;
  TEthernetThread* worker_ = nullptr;
  TTcpClientThread* tcp_ = nullptr;
};
