// What the test window's logic does with its two workers: the test worker on the gateway's service
// port (state, loop blocks, RTS, relay, the serial channel over UDP) and the TCP client on the
// gateway's transparent serial port.
//
// The window and the command line give the logic the real workers (TWorkerLinks); tests give it a
// scripted fake.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

// Requests to the test worker; 0 is idle.
enum TTestRequest : int {
  kRequestLoopBlock = 1,
  kRequestState = 2,
  kRequestOpenChannel = 4,
  kRequestExchange = 5,
};

// The TCP client's link state.
enum TTcpLinkState : int { kTcpIdle = 0, kTcpConnecting = 1, kTcpLinked = 2 };

struct TLoopCounters {
  std::uint32_t sent = 0;
  std::uint32_t lost = 0;
  std::uint32_t good = 0;
  friend bool operator==(const TLoopCounters&, const TLoopCounters&) = default;
};

class TTestLinks {
public:
  virtual ~TTestLinks() = default;

  // The test worker. Idle: its current operation is 0.
  virtual bool WorkerExists() const = 0;
  virtual bool WorkerIdle() const = 0;
  virtual void Request(TTestRequest request) = 0;
  // 1 passive, 0 active.
  virtual void RequestRts(std::uint8_t value) = 0;
  virtual void RequestRelay(bool on) = 0;
  virtual void RequestClearErrors() = 0;
  // Read only while the worker is idle.
  virtual TLoopCounters Counters() const = 0;
  // The serial channel's bytes: from the worker's incoming buffer, into its outgoing one.
  virtual std::optional<std::uint8_t> TakeChannelByte() = 0;
  virtual void PutChannelByte(std::uint8_t byte) = 0;
  virtual void ClearChannelBuffers() = 0;

  // The TCP client on the gateway's serial port (its address and port are the links' own).
  virtual TTcpLinkState TcpState() const = 0;
  // The client's socket is connected.
  virtual bool TcpConnected() const = 0;
  virtual void TcpConnect() = 0;
  virtual void TcpDisconnect() = 0;
  virtual void TcpClearInput() = 0;
  virtual int TcpWaiting() const = 0;
  virtual std::optional<std::uint8_t> TcpReadByte() = 0;
  virtual void TcpSendByte(std::uint8_t byte) = 0;
  virtual void TcpSend(std::span<const std::uint8_t> bytes) = 0;
};
