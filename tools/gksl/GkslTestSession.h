// The test window without the window: its logic, the test worker and the TCP client thread for
// one gateway, ticked by "gksl test" and "gksl terminal". The workers' calls run on the main thread
// whenever it serves them, as the window's run on its user-interface thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "gateway/FinderRow.h"
#include "gateway/ZelvorChannel.h"
#include "gateway/tests/EthernetThread.h"
#include "gateway/tests/GksleTstLogic.h"
#include "gateway/tests/WorkerLinks.h"
#include "support/QueuedUiCall.h"
#include "support/TcpThd.h"

// The workers' links with a limit: once the given number of loop blocks (or serial characters)
// has gone, further ones are not sent, so the last tick shows the figures without a new request.
class TBoundedLinks : public TWorkerLinks {
public:
  using TWorkerLinks::TWorkerLinks;

  void LimitBlocks(std::uint32_t blocks) { blocksLeft_ = blocks; }
  void LimitChars(std::uint32_t chars) { charsLeft_ = chars; }

  void Request(TTestRequest request) override;
  void PutChannelByte(std::uint8_t byte) override;
  void TcpSendByte(std::uint8_t byte) override;

private:
  static bool Take(std::uint32_t& left);

  std::uint32_t blocksLeft_ = UINT32_MAX;
  std::uint32_t charsLeft_ = UINT32_MAX;
};

class TTestSession : private TEthernetDisplay {
public:
  using TClock = std::chrono::steady_clock;

  // tcpPort: the gateway's transparent serial port.
  TTestSession(const TFinderRow& row, const TZelvorOptions& options, std::uint16_t tcpPort);
  // Stops both workers without serving their calls any more.
  ~TTestSession() override;

  TGksleTstLogic& Logic() { return logic_; }
  TBoundedLinks& Links() { return links_; }
  TEthernetThread& Worker() { return worker_; }
  // Test messages the worker has shown (status panel 3) since the start.
  int WorkerMessages() const { return workerMessages_; }
  // A state answer, or its absence, has been shown since the start.
  int StateReports() const { return stateReports_; }

  // Serves the workers' calls until `done` holds or the time is up; false on time-out.
  bool ServeUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);
  // Serves for the time given.
  void ServeFor(std::chrono::milliseconds time);
  // Waits for the worker's endpoint; false when it does not open.
  bool AwaitPort();

private:
  void ShowPortStatus(const std::string& text) override;
  void ShowTestStatus(const std::string& text) override;
  void ShowGkslState(const TGkslState& state) override;
  void ShowDinState(const TGkslDinState& state) override;
  void ShowNoState() override;

  TQueuedUiCall ui_;
  TGksleTstLogic logic_;
  TBoundedLinks links_;
  int workerMessages_ = 0;
  int stateReports_ = 0;
  TEthernetThread worker_;
  TTcpClientThread tcp_;
};

// One line on standard error, as it comes.
void Tell(const std::string& line);
