// The sockets of every virtual gateway and one single-threaded poll loop that serves them.
//
// Each gateway has its own UDP socket on each of its addresses, so every answer leaves from the
// gateway's own address; one shared socket on the broadcast address takes searches and frames sent
// to all. The loop sleeps in ppoll until a descriptor is ready, an answer's slot comes (the pacer)
// or a restart is due; with nothing scheduled it waits without a time-out and uses no CPU.
#pragma once

#include "tools/gksl-sim/AnswerPacer.h"
#include "tools/gksl-sim/Faults.h"
#include "tools/gksl-sim/GatewaySockets.h"
#include "tools/gksl-sim/SimOptions.h"
#include "tools/gksl-sim/VirtualGateway.h"

#include <netinet/in.h>
#include <poll.h>

#include <functional>
#include <memory>

class TNetworkLoop {
public:
  using TSay = std::function<void(const std::string&)>;

  // `say` prints progress lines (the pseudo-terminal paths), `complain` errors.
  TNetworkLoop(const TSimOptions& options, TSay say, TSay complain);
  ~TNetworkLoop();
  TNetworkLoop(const TNetworkLoop&) = delete;
  TNetworkLoop& operator=(const TNetworkLoop&) = delete;

  // Every socket and pseudo-terminal; false when one cannot be opened.
  bool Open();
  // Serves until the descriptor `stop` (a signalfd) becomes readable.
  void Run(int stop);

private:
  enum class TSlotKind { Stop, Broadcast, Udp, Listener, Connection, Pty };
  struct TSlot {
    TSlotKind Kind;
    std::size_t Gateway = 0;
    std::uint32_t Address = 0;  // for Udp: the gateway address the socket is bound to
  };

  void BuildPollSet(int stop);
  void Serve(const pollfd& entry, const TSlot& slot, std::uint64_t nowUs);
  void ReadDatagrams(int fd, const TSlot& slot, std::uint64_t nowUs);
  void LogReceived(const TSlot& slot, std::uint64_t nowUs, TByteView datagram);
  void Answer(std::size_t gateway, std::uint32_t from, const sockaddr_in& to, TByteView datagram,
              TArrival arrival, std::uint64_t nowUs);
  void ReadConnection(std::size_t gateway);
  void ReadPty(std::size_t gateway);
  void Pump(std::size_t gateway);
  void SendDue(std::uint64_t nowUs);
  void CompleteRestarts(std::uint64_t nowUs);
  void SyncChanged();
  void SyncSockets(std::size_t gateway);
  int TimeoutFor(std::uint64_t nowUs, timespec& timeout) const;
  bool SenderAllowed(std::uint32_t address) const;

  TSimOptions options_;
  TSay say_;
  TSay complain_;
  bool loopbackOnly_;
  TFaults faults_;
  TAnswerPacer pacer_;
  std::vector<TVirtualGateway> gateways_;
  std::vector<std::unique_ptr<TGatewaySockets>> sockets_;
  int broadcast_ = -1;
  std::vector<pollfd> pollSet_;
  std::vector<TSlot> slots_;
  std::vector<std::size_t> changed_;  // gateways whose sockets may have to follow their addresses
  std::vector<std::uint8_t> buffer_;
  std::uint64_t startUs_;  // the time --log counts from
};
