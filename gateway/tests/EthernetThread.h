// The test worker of the gateway test window: every exchange with one gateway on its UDP service
// port, one at a time, when the window asks for it.
//
// The window (or gksl) writes a requested operation; the worker takes it with an atomic exchange,
// runs it and sets its current operation back to 0 (busy while not 0). The RTS and relay commands
// and the clear-errors flag are requests of their own: a value first, then the flag, which the
// worker takes with an exchange too. The worker keeps the Ethernet loop counters, moves serial
// bytes through the gateway's serial channel between its two byte rings and the gateway, and
// reports through TEthernetDisplay, each call run on the user-interface thread while it waits.
//
// No serial byte is lost on the way: a byte sent in an exchange that got no good answer goes again
// with the repeated data counter (the gateway passes a repeated byte on once), and a delivery is
// taken only whole, when it fits the incoming buffer; otherwise the counter stays and the gateway
// delivers it again.
//
// Life: construct suspended, Resume; later Terminate and WaitFor (or simply destroy). A display
// call that has not started when the stop is requested is given up, and every wait of the worker
// ends within a poll of a stop, so the owner's close never hangs on it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <thread>

#include "gateway/FinderRow.h"
#include "gateway/ZelvorChannel.h"
#include "gateway/tests/StateAnswer.h"
#include "support/Safebuffer.h"

class TUiCall;

// Where the worker's notifications go: the test window's status panels and state pages.
class TEthernetDisplay {
public:
  virtual ~TEthernetDisplay() = default;
  // Status panel 1: the endpoint's state.
  virtual void ShowPortStatus(const std::string& text) = 0;
  // Status panel 3: the result of a test command.
  virtual void ShowTestStatus(const std::string& text) = 0;
  virtual void ShowGkslState(const TGkslState& state) = 0;
  virtual void ShowDinState(const TGkslDinState& state) = 0;
  // No state answer came.
  virtual void ShowNoState() = 0;
};

class TEthernetThread {
public:
  // Operations.
  static constexpr int OpIdle = 0;
  static constexpr int OpLoopBlock = 1;
  static constexpr int OpStateQuery = 2;
  static constexpr int OpRts = 3;
  static constexpr int OpOpenChannel = 4;
  static constexpr int OpChannelExchange = 5;
  static constexpr int OpRelay = 6;

  static constexpr int kSerialBufferSize = 256;

  // The gateway by its record; broadcast: reached through the broadcast address of the options
  // instead of its own IP address. The options carry the local interface, TimeOutUdp, the
  // broadcast address and the service port. The worker owns the endpoint.
  TEthernetThread(TGatewayRecord record, bool broadcast, TZelvorOptions options, TUiCall& ui,
                  TEthernetDisplay& display);
  // Stops and joins a running worker.
  ~TEthernetThread();
  TEthernetThread(const TEthernetThread&) = delete;
  TEthernetThread& operator=(const TEthernetThread&) = delete;

  // Starts the worker; does nothing when it runs already.
  void Resume();
  void Terminate();
  // Waits until the worker has ended; call after Terminate, outside any display call.
  void WaitFor();

  // Requests from the window.
  void Request(int operation);   // OpLoopBlock, OpStateQuery, OpOpenChannel, OpChannelExchange
  void RequestRts(int value);    // 1 passive, 0 active
  void RequestRelay(int value);  // 1 on, 0 off
  void RequestClearErrors();     // the next state query goes out as "C"

  // What the window reads.
  int CurrentOperation() const { return current_.load(); }
  bool Idle() const { return current_.load() == OpIdle && requested_.load() == OpIdle; }
  std::uint32_t BlocksSent() const { return blocksSent_.load(); }
  std::uint32_t BlocksLost() const { return blocksLost_.load(); }
  std::uint32_t GoodBlocks() const { return goodBlocks_.load(); }
  std::uint8_t PatternStart() const { return patternStart_.load(); }
  std::uint16_t DataCounter() const { return dataCounter_.load(); }
  // The endpoint is open (the start-up is over).
  bool PortOpen() const { return portOpen_.load(); }
  bool IsDin() const { return ::IsDin(record_); }
  // Serial bytes: the window puts bytes to send into Outgoing and takes received ones from Incoming.
  TSafeBuffer& Incoming() { return incoming_; }
  TSafeBuffer& Outgoing() { return outgoing_; }

private:
  void Execute(std::stop_token stop);
  bool OpenEndpoint();
  void RunRequested(int operation);
  bool AwaitWork(int timeoutMs);
  void LoopBlock();
  bool AwaitLoopAnswer(std::uint8_t patternStart);
  void StateQuery();
  void Acknowledged(int operation, int value);
  void OpenSerialChannel();
  void ChannelExchange();
  void ShowPort(const std::string& text);
  void ShowTest(const std::string& text);
  void Notify(const std::function<void()>& call);

  TGatewayRecord record_;
  const bool broadcast_;
  TUiCall& ui_;
  TEthernetDisplay& display_;
  TZelvorChannel channel_;
  TSafeBuffer incoming_{kSerialBufferSize};
  TSafeBuffer outgoing_{kSerialBufferSize};

  std::atomic<int> requested_{OpIdle};
  std::atomic<int> current_{OpIdle};
  std::atomic<bool> rtsRequest_{false};
  std::atomic<int> rtsValue_{0};
  std::atomic<bool> relayRequest_{false};
  std::atomic<int> relayValue_{0};
  std::atomic<bool> clearErrors_{false};
  std::atomic<bool> portOpen_{false};

  std::atomic<std::uint32_t> blocksSent_{0};
  std::atomic<std::uint32_t> blocksLost_{0};
  std::atomic<std::uint32_t> goodBlocks_{0};
  std::atomic<std::uint8_t> patternStart_{0};
  std::uint8_t sequence_ = 0;
  std::atomic<std::uint16_t> dataCounter_{0};
  // A byte carried by an exchange that got no good answer: it goes again with the repeated data
  // counter, so the gateway sends it once whether the request or the answer was lost.
  std::optional<std::uint8_t> unconfirmed_;

  std::string statusText_;
  std::mutex wakeLock_;
  std::condition_variable_any wake_;
  std::stop_token stop_;
  std::jthread thread_;  // last: stops and joins before the members it uses go away
};
