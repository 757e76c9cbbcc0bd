// TCP client thread: one connection to a gateway's transparent port, run by a worker thread.
//
// The owner (a window, on the user-interface thread) gives commands: connect to a host and port,
// disconnect. The worker copies every byte received into the receive ring and sends whatever the
// owner puts into the send ring; it reports its progress as status texts ("Подключение TCP (",
// "Подключены TCP (", ... followed by "host : port)") through OnStatus, which runs on the
// user-interface thread while the worker waits.
//
// Each turn of the worker takes the command in one atomic exchange (a command given meanwhile
// waits for the next turn), then connects, reads or sends. Receiving has priority: nothing is sent
// in a turn in which bytes wait to be read. A peer that closes is not noticed while nothing is to
// be read. Between turns the worker sleeps until data, a command, a byte to send or a stop arrive
// (at most about 1 ms while something is under way).
//
// The receive ring never overflows: the worker reads no more than the ring has room for, and the
// rest waits in the socket until the owner has taken bytes out (error 3 then records that it
// waited). So no byte the owner relies on is ever dropped.
//
// Life: construct suspended, set OnStatus, Resume; later Terminate and WaitFor (or simply
// destroy). A status delivery that has not started when the stop is requested is given up, so
// the owner may wait for the worker without serving its calls.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

#include "support/Safebuffer.h"
#include "support/Tcp.h"
#include "support/WakeEvent.h"

class TUiCall;

class TTcpClientThread {
public:
  static constexpr int kRingSize = 2048;

  // States.
  static constexpr int StateIdle = 0;  // not connected
  static constexpr int StateConnecting = 1;
  static constexpr int StateConnected = 2;
  // Commands.
  static constexpr int CommandNone = 0;
  static constexpr int CommandConnect = 1;
  static constexpr int CommandDisconnect = 2;
  // Errors (set by the worker, never cleared by it).
  static constexpr int ErrorNone = 0;
  static constexpr int ErrorReceive = 2;   // a receive failed
  static constexpr int ErrorRingFull = 3;  // bytes waited because the receive ring was full
  static constexpr int ErrorSendRing = 4;  // taking from the send ring failed

  using TStatusEvent = std::function<void(const std::string&)>;

  // `localAddress` is the interface connections are made from ("0.0.0.0": any).
  TTcpClientThread(bool createSuspended, TUiCall& ui, std::string localAddress = "0.0.0.0");
  // Stops and joins a running worker.
  ~TTcpClientThread();
  TTcpClientThread(const TTcpClientThread&) = delete;
  TTcpClientThread& operator=(const TTcpClientThread&) = delete;

  // Set before Resume; runs on the user-interface thread with the new status text.
  TStatusEvent OnStatus;

  // Starts a suspended worker; does nothing when it runs already.
  void Resume();
  // Asks the worker to end.
  void Terminate();
  // Waits until the worker has ended. Call after Terminate, outside any status delivery.
  void WaitFor();

  // Stores host and port and gives the connect command.
  void Connect(const std::string& host, int port);
  // Gives the disconnect command.
  void Disconnect();
  // Empties the receive ring.
  void ClearInput();
  // Into the send ring; false when the ring overflowed.
  bool Send(const std::uint8_t* data, int n);
  bool SendByte(std::uint8_t byte);
  // The oldest received byte; false when none waits.
  bool ReadByte(std::uint8_t& byte);

  // What the owner reads for display.
  int State() const { return state_.load(); }
  int Error() const { return error_.load(); }
  bool ClientConnected() const { return client_.Connected.load(); }
  int ReceiveCount() const { return received_.Count(); }
  int SendCount() const { return toSend_.Count(); }
  // The last status text; read it inside OnStatus or after WaitFor.
  const std::string& StatusText() const { return statusText_; }

private:
  void Execute(std::stop_token stop);
  void TakeCommand();
  void StartConnect();
  void Drop(const char* prefix);
  void AwaitConnection();
  void Exchange();
  void ReceiveWaiting(std::size_t waiting);
  void SendWaiting();
  void Sleep();
  void Status(const char* prefix);

  TUiCall& ui_;
  const std::string localAddress_;
  TTCPClient client_;
  TSafeBuffer received_{kRingSize};
  TSafeBuffer toSend_{kRingSize};
  std::atomic<int> state_{StateIdle};
  std::atomic<int> command_{CommandNone};
  std::atomic<int> error_{ErrorNone};
  mutable std::mutex targetLock_;  // host and port, written by Connect, read by the worker
  std::string host_;
  int port_ = 0;
  std::uint8_t transfer_[kRingSize] = {};
  std::string statusText_;
  // This turn saw the socket readable without reading it (the peer closed, or the receive ring was
  // full): the next turn comes after the short wait, not on readiness.
  bool holdOff_ = false;
  TWakeEvent wake_;
  std::stop_token stop_;
  std::jthread thread_;  // last: stops and joins before the members it uses go away
};
