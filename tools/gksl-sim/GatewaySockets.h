// The descriptors of one virtual gateway: a UDP socket on each of its addresses (service port), a
// TCP listener on its running address (transparent port) while that port is open, at most one TCP
// connection, and its pseudo-terminal when the serial line is one.
#pragma once

#include "support/Ipadr.h"
#include "tools/gksl-sim/PseudoTerminal.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TBoundUdp {
  std::uint32_t Address = 0;  // network order value
  int Fd = -1;
};

class TGatewaySockets {
public:
  TGatewaySockets(std::uint16_t udpPort, std::uint16_t tcpPort)
      : udpPort_(udpPort), tcpPort_(tcpPort) {}
  ~TGatewaySockets();
  TGatewaySockets(TGatewaySockets&&) = delete;

  // A UDP socket for every address that has none; sockets of other addresses are closed. An
  // address that cannot be bound comes back as an error text once and is not tried again while it
  // stays in the list.
  std::vector<std::string> SyncUdp(const std::vector<IpAddress>& addresses);
  // Listens on the address when `open`, else closes the listener; false with the error text the
  // first time an address cannot be listened on.
  bool SyncListener(bool open, const IpAddress& address, std::string& error);
  void CloseListener();
  void CloseConnection();
  // A new connection is kept only when none is held; a second one is closed at once.
  void Accept(bool loopbackOnly);
  bool OpenPseudoTerminal(std::string& error);

  const std::vector<TBoundUdp>& Udp() const { return udp_; }
  int UdpFor(std::uint32_t address) const;
  int Listener() const { return listener_; }
  int Connection() const { return connection_; }
  int PtyMaster() const { return pty_ ? pty_->Master() : -1; }
  std::string PtyPath() const { return pty_ ? pty_->Path() : std::string(); }

private:
  std::uint16_t udpPort_;
  std::uint16_t tcpPort_;
  std::vector<TBoundUdp> udp_;
  std::vector<std::uint32_t> refused_;  // addresses whose bind failed
  std::uint32_t listenerAddress_ = 0;
  std::uint32_t listenerRefused_ = 0;  // the address the last listen failed on, 0 when none
  int listener_ = -1;
  int connection_ = -1;
  std::unique_ptr<TPseudoTerminal> pty_;
};

// A non-blocking UDP socket with SO_REUSEADDR bound to address:port; -1 with the error text.
int BindUdp(std::uint32_t address, std::uint16_t port, std::string& error);
