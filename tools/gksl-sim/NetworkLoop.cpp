/*
 * Runs all virtual gateways in one poll loop. Open binds the shared broadcast socket, then each
 * gateway's sockets, and stops at the first failure. Each pass of Run completes due restarts and
 * sends answers whose time has come. It then rebuilds the poll set and sleeps until a descriptor
 * is ready or the next answer or restart falls due. Gateways touched by a request are noted in
 * changed_, and their sockets are resynchronised only after the whole round is served, so no
 * descriptor in the poll set is closed while it is being walked.
 */
#include "tools/gksl-sim/NetworkLoop.h"

#include "tools/gksl-sim/ReceivedLog.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace {

constexpr std::size_t kMaxDatagram = 65536;
constexpr std::size_t kStreamChunk = 4096;

// steady_clock is used so that answer delays and restarts do not move when the wall clock is
// changed.
std::uint64_t NowUs() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

// s_addr is in network order. After ntohl the top byte is the first octet, which is 127 for the
// loopback network.
bool InLoopbackNet(std::uint32_t address) { return (ntohl(address) >> 24) == 127; }

// Writes what the descriptor takes now; the count written (0 when it would block or failed).
std::size_t WriteSome(int fd, TByteView bytes) {
  if (bytes.empty()) return 0;
  const ssize_t written = write(fd, bytes.data(), bytes.size());
  // Errors and EAGAIN both count as 0, so Pump consumes nothing and the bytes wait for the next
  // try.
  return written > 0 ? static_cast<std::size_t>(written) : 0;
}

}  // namespace

TNetworkLoop::TNetworkLoop(const TSimOptions& options, TSay say, TSay complain)
    : options_(options),
      say_(std::move(say)),
      complain_(std::move(complain)),
      loopbackOnly_(LoopbackOnly(options)),
      faults_(options.Faults),
      buffer_(kMaxDatagram),
      startUs_(NowUs()) {
  gateways_.reserve(options.Count);
  // gateways_ and sockets_ grow together, so index k names the same gateway in both; the other
  // methods rely on this.
  for (unsigned k = 0; k < options.Count; ++k) {
    gateways_.emplace_back(GatewaySetupFor(options, k), options.Plug, options.RestartMs);
    sockets_.push_back(std::make_unique<TGatewaySockets>(options.Port, options.TcpPort));
  }
}

TNetworkLoop::~TNetworkLoop() {
  if (broadcast_ >= 0) close(broadcast_);
}

bool TNetworkLoop::Open() {
  std::string error;
  broadcast_ = BindUdp(BroadcastAddress(options_).Value(), options_.Port, error);
  if (broadcast_ < 0) {
    complain_(error);
    return false;
  }
  for (std::size_t k = 0; k < gateways_.size(); ++k) {
    const std::vector<std::string> errors = sockets_[k]->SyncUdp(gateways_[k].Addresses());
    if (!errors.empty()) {
      complain_(errors.front());
      return false;
    }
    if (!sockets_[k]->SyncListener(gateways_[k].TcpPortOpen(), gateways_[k].RunningIp(), error)) {
      complain_(error);
      return false;
    }
    // Only the external plug gets a pseudo-terminal, and its path is announced through say_.
    if (options_.Plug != TPlug::External) continue;
    if (!sockets_[k]->OpenPseudoTerminal(error)) {
      complain_(error);
      return false;
    }
    say_("шлюз " + std::to_string(k + 1) + ": последовательный порт " + sockets_[k]->PtyPath());
  }
  return true;
}

void TNetworkLoop::Run(int stop) {
  for (;;) {
    const std::uint64_t before = NowUs();
    // Restarts and due answers are handled before the poll set is built, because a completed
    // restart can change the gateway's sockets.
    CompleteRestarts(before);
    SendDue(before);
    BuildPollSet(stop);
    timespec timeout{};
    const bool timed = TimeoutFor(NowUs(), timeout) >= 0;
    const int ready = ppoll(pollSet_.data(), pollSet_.size(), timed ? &timeout : nullptr, nullptr);
    // EINTR and a time-out both go round again, and the next pass handles any due restarts and
    // answers.
    if (ready < 0 && errno != EINTR) return;
    if (ready <= 0) continue;
    const std::uint64_t now = NowUs();
    for (std::size_t i = 0; i < pollSet_.size(); ++i) {
      if (pollSet_[i].revents == 0) continue;
      // The stop descriptor is slot 0, so a ready stop ends the loop before anything else in this
      // round is served.
      if (slots_[i].Kind == TSlotKind::Stop) return;
      Serve(pollSet_[i], slots_[i], now);
    }
    SyncChanged();
  }
}

void TNetworkLoop::BuildPollSet(int stop) {
  pollSet_.clear();
  slots_.clear();
  // Each pollfd gets its slot at the same index, which is how Run finds what a ready entry belongs
  // to.
  const auto add = [&](int fd, short events, TSlot slot) {
    pollSet_.push_back({fd, events, 0});
    slots_.push_back(slot);
  };
  add(stop, POLLIN, {TSlotKind::Stop});
  add(broadcast_, POLLIN, {TSlotKind::Broadcast});
  for (std::size_t k = 0; k < gateways_.size(); ++k) {
    const TGatewaySockets& s = *sockets_[k];
    const TSerialLine& line = gateways_[k].Serial();
    for (const TBoundUdp& bound : s.Udp())
      add(bound.Fd, POLLIN, {TSlotKind::Udp, k, bound.Address});
    if (s.Listener() >= 0) add(s.Listener(), POLLIN, {TSlotKind::Listener, k});
    if (s.Connection() >= 0) {
      // POLLOUT is asked for only while bytes are waiting to go out; otherwise ppoll would return
      // at once on every pass.
      add(s.Connection(), static_cast<short>(POLLIN | (line.ReceiveCount() ? POLLOUT : 0)),
          {TSlotKind::Connection, k});
    }
    if (s.PtyMaster() >= 0) {
      add(s.PtyMaster(), static_cast<short>(POLLIN | (line.TransmitCount() ? POLLOUT : 0)),
          {TSlotKind::Pty, k});
    }
  }
}

void TNetworkLoop::Serve(const pollfd& entry, const TSlot& slot, std::uint64_t nowUs) {
  switch (slot.Kind) {
    case TSlotKind::Broadcast:
    case TSlotKind::Udp:
      return ReadDatagrams(entry.fd, slot, nowUs);
    case TSlotKind::Listener:
      return sockets_[slot.Gateway]->Accept(loopbackOnly_);
    case TSlotKind::Connection:
      // Hang-ups and errors are handled by the read, which sees 0 or a failure and closes the
      // connection.
      if (entry.revents & (POLLIN | POLLHUP | POLLERR)) return ReadConnection(slot.Gateway);
      return Pump(slot.Gateway);
    case TSlotKind::Pty:
      if (entry.revents & POLLIN) ReadPty(slot.Gateway);
      return Pump(slot.Gateway);
    case TSlotKind::Stop:
      return;
  }
}

void TNetworkLoop::ReadDatagrams(int fd, const TSlot& slot, std::uint64_t nowUs) {
  for (;;) {
    sockaddr_in sender{};
    socklen_t length = sizeof sender;
    // The socket is non-blocking, so this loop drains every queued datagram and ends when recvfrom
    // reports none left or fails.
    const ssize_t size = recvfrom(fd, buffer_.data(), buffer_.size(), 0,
                                  reinterpret_cast<sockaddr*>(&sender), &length);
    if (size < 0) return;
    // When the set is loopback-only, senders outside loopback are dropped before logging.
    if (!SenderAllowed(sender.sin_addr.s_addr)) continue;
    const TByteView datagram(buffer_.data(), static_cast<std::size_t>(size));
    if (options_.Log) LogReceived(slot, nowUs, datagram);
    if (slot.Kind == TSlotKind::Udp) {
      Answer(slot.Gateway, slot.Address, sender, datagram, TArrival::OwnAddress, nowUs);
      continue;
    }
    // A broadcast datagram goes to every gateway, and each answers from its running address as if
    // the frame had reached it there.
    for (std::size_t k = 0; k < gateways_.size(); ++k) {
      Answer(k, gateways_[k].RunningIp().Value(), sender, datagram, TArrival::Broadcast, nowUs);
    }
  }
}

void TNetworkLoop::LogReceived(const TSlot& slot, std::uint64_t nowUs, TByteView datagram) {
  const IpAddress at =
      slot.Kind == TSlotKind::Udp ? IpAddress::FromValue(slot.Address) : BroadcastAddress(options_);
  // The log shows milliseconds since start, so 2,500,000 µs after startUs_ is logged as 2500.
  say_(ReceivedLine(at, (nowUs - startUs_) / 1000, datagram));
}

void TNetworkLoop::Answer(std::size_t gateway, std::uint32_t from, const sockaddr_in& to,
                          TByteView datagram, TArrival arrival, std::uint64_t nowUs) {
  auto answer = gateways_[gateway].Handle(datagram, arrival, nowUs / 1000);
  // A write may have given the gateway a second address (its sockets change once this round of
  // descriptors is served, so none is closed under it); a "P" may have bytes for the line.
  changed_.push_back(gateway);
  Pump(gateway);
  if (!answer) return;
  auto sent = faults_.Apply(std::move(*answer));
  if (!sent) return;
  // From keeps the address the request came in on, so the answer later leaves from that address's
  // socket.
  TOutgoing outgoing{gateway, from, to.sin_addr.s_addr, ntohs(to.sin_port), std::move(*sent)};
  // A DelayMs of 200 schedules the answer 200,000 µs after its request arrived, and the pacer
  // holds it until then.
  pacer_.Add(std::move(outgoing), nowUs + std::uint64_t{faults_.DelayMs()} * 1000);
}

void TNetworkLoop::ReadConnection(std::size_t gateway) {
  TGatewaySockets& s = *sockets_[gateway];
  std::uint8_t chunk[kStreamChunk];
  const ssize_t size = read(s.Connection(), chunk, sizeof chunk);
  // A read of 0 means the client has closed. EAGAIN and EINTR leave the connection as it is.
  if (size == 0 || (size < 0 && errno != EAGAIN && errno != EINTR)) {
    s.CloseConnection();
    return;
  }
  if (size < 0) return;
  // Bytes from the TCP client are handed to the serial line, then Pump moves whatever the line now
  // has waiting.
  gateways_[gateway].Serial().Send(TByteView(chunk, static_cast<std::size_t>(size)));
  Pump(gateway);
}

void TNetworkLoop::ReadPty(std::size_t gateway) {
  std::uint8_t chunk[kStreamChunk];
  const ssize_t size = read(sockets_[gateway]->PtyMaster(), chunk, sizeof chunk);
  // A failed or empty read is ignored, and the pseudo-terminal stays open.
  if (size <= 0) return;
  gateways_[gateway].Serial().Arrive(TByteView(chunk, static_cast<std::size_t>(size)));
  Pump(gateway);
}

// Received serial bytes go to the TCP client when one is connected (else they wait for the UDP
// channel); bytes for the device go to the pseudo-terminal.
void TNetworkLoop::Pump(std::size_t gateway) {
  const TGatewaySockets& s = *sockets_[gateway];
  TSerialLine& line = gateways_[gateway].Serial();
  if (s.Connection() >= 0) line.ConsumeReceived(WriteSome(s.Connection(), line.ReceivedWaiting()));
  if (s.PtyMaster() >= 0) line.ConsumeTransmit(WriteSome(s.PtyMaster(), line.TransmitWaiting()));
}

void TNetworkLoop::SendDue(std::uint64_t nowUs) {
  for (const TOutgoing& answer : pacer_.TakeDue(nowUs)) {
    // The answer goes out on the socket of the address it came in on. If that socket has since
    // been closed, for example after the address changed, the answer is dropped.
    const int fd = sockets_[answer.Gateway]->UdpFor(answer.From);
    // A loopback set never sends beyond loopback, whatever asked it.
    if (fd < 0 || !SenderAllowed(answer.To)) continue;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = answer.To;
    to.sin_port = htons(answer.ToPort);
    sendto(fd, answer.Bytes.data(), answer.Bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to),
           sizeof to);
  }
}

void TNetworkLoop::CompleteRestarts(std::uint64_t nowUs) {
  for (std::size_t k = 0; k < gateways_.size(); ++k) {
    // When Tick returns true, the client connection is dropped and the sockets are resynchronised
    // with the gateway's addresses.
    if (!gateways_[k].Tick(nowUs / 1000)) continue;
    sockets_[k]->CloseConnection();
    SyncSockets(k);
  }
}

void TNetworkLoop::SyncChanged() {
  // A gateway listed twice is synced twice, which only repeats a check, because the sync binds
  // nothing that is already held.
  for (const std::size_t gateway : changed_) SyncSockets(gateway);
  changed_.clear();
}

// A loopback set never binds an address outside loopback, even one written into a gateway: such a
// gateway has moved to another network and is out of reach.
void TNetworkLoop::SyncSockets(std::size_t gateway) {
  const TVirtualGateway& g = gateways_[gateway];
  std::vector<IpAddress> reachable = g.Addresses();
  std::erase_if(reachable, [&](const IpAddress& a) { return !SenderAllowed(a.Value()); });
  const std::string name = "шлюз " + std::to_string(gateway + 1) + ": ";
  for (const std::string& error : sockets_[gateway]->SyncUdp(reachable)) complain_(name + error);
  const bool listen = g.TcpPortOpen() && SenderAllowed(g.RunningIp().Value());
  std::string error;
  if (!sockets_[gateway]->SyncListener(listen, g.RunningIp(), error)) complain_(name + error);
}

// The time to the next answer slot or restart, or -1 when nothing is scheduled.
int TNetworkLoop::TimeoutFor(std::uint64_t nowUs, timespec& timeout) const {
  std::optional<std::uint64_t> dueUs = pacer_.NextDueUs();
  for (const TVirtualGateway& g : gateways_) {
    if (const auto restartMs = g.RestartDueMs();
        restartMs && (!dueUs || *restartMs * 1000 < *dueUs)) {
      dueUs = *restartMs * 1000;
    }
  }
  if (!dueUs) return -1;
  // A due time already past gives a zero wait, so ppoll returns at once. For example, a due time
  // of 1,500,000 µs at now 1,000,000 gives tv_sec 0 and tv_nsec 500,000,000.
  const std::uint64_t waitUs = *dueUs > nowUs ? *dueUs - nowUs : 0;
  timeout.tv_sec = static_cast<time_t>(waitUs / 1000000);
  timeout.tv_nsec = static_cast<long>(waitUs % 1000000) * 1000;
  return 0;
}

bool TNetworkLoop::SenderAllowed(std::uint32_t address) const {
  return !loopbackOnly_ || InLoopbackNet(address);
}
