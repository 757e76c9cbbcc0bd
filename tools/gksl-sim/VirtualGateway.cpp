/*
 * Simulates one gateway's answers to UDP datagrams. Handle tries discovery first, then the model's
 * own frames, then MAC-addressed commands and finally sequenced channel commands, and returns the
 * first answer produced. Two setups are kept: stored_ takes writes and answers discovery, while
 * running_ decides behaviour. Tick copies stored_ over running_ once a requested restart falls
 * due, and also empties the line and closes the channel.
 */
#include "tools/gksl-sim/VirtualGateway.h"

#include "support/Codec1251.h"
#include "tools/gksl-sim/Frames.h"
#include "tools/gksl-sim/StateAnswer.h"

namespace {

constexpr std::size_t kShortRestartSize = 5;
constexpr std::size_t kLoopBlockSize = 64;
constexpr std::size_t kMaxPassword = kDinPasswordSize - 1;

TBytes Ack(std::uint8_t letter) { return {letter, 'O', 'K'}; }

// "L": the 64 bytes come back behind "L", "O", "K".
TBytes LoopAnswer(TByteView block) {
  TBytes answer = Ack('L');
  answer.insert(answer.end(), block.begin(), block.end());
  return answer;
}

}  // namespace

TVirtualGateway::TVirtualGateway(const TGatewaySetup& setup, TPlug plug, std::uint32_t restartMs)
    : firmware_(setup.Firmware),
      password_(Utf8ToCp1251(setup.Password).substr(0, kMaxPassword)),
      restartMs_(restartMs),
      running_(setup),
      stored_(setup),
      line_(plug) {}

std::optional<TBytes> TVirtualGateway::Handle(TByteView datagram, TArrival arrival,
                                              std::uint64_t nowMs) {
  if (Restarting() || datagram.empty()) return std::nullopt;
  if (IsDiscoveryRequest(datagram)) return Discovery(arrival);
  if (running_.Model() == TModel::Din) {
    // A DIN datagram that is not an accepted "w" or "R" frame still goes on to the addressed and
    // sequenced parsers.
    if (auto answer = DinFrame(datagram, nowMs)) return answer;
  } else if (firmware_.Old() && arrival == TArrival::OwnAddress) {
    // Firmware 1.0 is written and restarted only with short frames sent to its own address.
    if (auto answer = ShortFrame(datagram, nowMs)) return answer;
  }
  if (auto answer = Addressed(datagram, nowMs)) return answer;
  return Sequenced(datagram);
}

bool TVirtualGateway::Tick(std::uint64_t nowMs) {
  // Nothing happens before the due time. For example, an "R" at 1000 ms with restartMs 500 takes
  // effect on the first Tick at or after 1500 ms.
  if (!restartDueMs_ || nowMs < *restartDueMs_) return false;
  restartDueMs_.reset();
  running_ = stored_;
  line_.Reset();
  channel_.Close();
  return true;
}

std::vector<IpAddress> TVirtualGateway::Addresses() const {
  std::vector<IpAddress> addresses{running_.Ip()};
  // When the stored and running addresses differ, both are returned, so the gateway stays
  // reachable at each until the restart.
  if (stored_.Ip() != running_.Ip()) addresses.push_back(stored_.Ip());
  return addresses;
}

std::optional<TBytes> TVirtualGateway::Discovery(TArrival arrival) const {
  // A direct search is always answered. The answer is the stored data, so written settings show up
  // before a restart.
  if (arrival == TArrival::Broadcast && !running_.BroadcastSearch()) return std::nullopt;
  return stored_.Data();
}

std::optional<TBytes> TVirtualGateway::ShortFrame(TByteView datagram, std::uint64_t nowMs) {
  if (datagram[0] == 'W') {
    const auto frame = ReadShortFrame(datagram, kShortWriteSize);
    if (frame) return Write(frame->Parameter, frame->Data);
  }
  if (datagram[0] == 'R' && ReadShortFrame(datagram, kShortRestartSize)) return Restart('R', nowMs);
  return std::nullopt;
}

std::optional<TBytes> TVirtualGateway::Addressed(TByteView datagram, std::uint64_t nowMs) {
  const auto frame = ReadAddressedFrame(datagram);
  if (!frame || !IsMine(frame->Mac)) return std::nullopt;
  // "W" and "R" act here only for Ethernet models with newer firmware; otherwise the frame goes to
  // TestCommand, which refuses them.
  const bool configures = running_.Model() == TModel::Ethernet && !firmware_.Old();
  if (frame->Letter == 'W' && configures) return Write(frame->Parameter, frame->Data);
  if (frame->Letter == 'R' && configures && frame->Data.empty()) return Restart('R', nowMs);
  return TestCommand(*frame);
}

std::optional<TBytes> TVirtualGateway::TestCommand(const TSimAddressedFrame& frame) {
  switch (frame.Letter) {
    case 'L':
      if (frame.Data.size() != kLoopBlockSize) return std::nullopt;
      return LoopAnswer(frame.Data);
    case 'S':
    case 'C':
      if (!frame.Data.empty()) return std::nullopt;
      return State(frame.Letter == 'C');
    case 'T':
      if (frame.Data.size() != 1) return std::nullopt;
      // Any nonzero byte marks RTS passive; with a loop plug, the state answer then also shows CTS
      // passive.
      line_.SetRtsPassive(frame.Data[0] != 0);
      return Ack('T');
    default:
      return std::nullopt;
  }
}

std::optional<TBytes> TVirtualGateway::Sequenced(TByteView datagram) {
  const auto frame = ReadSequencedFrame(datagram);
  if (!frame || !IsMine(frame->Mac)) return std::nullopt;
  switch (frame->Letter) {
    case 'B':
      if (frame->Data.size() != 6) return std::nullopt;
      return channel_.Open(frame->Sequence, frame->Data);
    case 'P':
      if (frame->Data.size() > 1) return std::nullopt;
      return channel_.Exchange(frame->Sequence, frame->Field, frame->Data, line_);
    case 'N':
      // Only the DIN model has a relay; its data is 0, then 255 (on) or 0 (off).
      if (running_.Model() != TModel::Din || frame->Data.size() != 2) return std::nullopt;
      running_.SetRelay(frame->Data[1] != 0);
      // The relay is set in both setups, so a restart keeps it.
      stored_.SetRelay(frame->Data[1] != 0);
      return Ack('N');
    default:
      return std::nullopt;
  }
}

std::optional<TBytes> TVirtualGateway::DinFrame(TByteView datagram, std::uint64_t nowMs) {
  if (datagram[0] == 'w') {
    const auto frame = ReadDinWrite(datagram);
    // Frames for another MAC or with a wrong password get no answer at all.
    if (!frame || !IsMine(frame->Mac) || !PasswordMatches(*frame)) return std::nullopt;
    stored_.WriteDinBlock(frame->Block);
    return Ack('w');
  }
  if (datagram[0] == 'R') {
    const auto frame = ReadDinRestart(datagram);
    if (!frame || !IsMine(frame->Mac) || !PasswordMatches(*frame)) return std::nullopt;
    return Restart('R', nowMs);
  }
  return std::nullopt;
}

std::optional<TBytes> TVirtualGateway::Write(std::uint16_t offset, TByteView data) {
  if (!stored_.WriteConfiguration(offset, data)) return std::nullopt;
  return stored_.Data();
}

TBytes TVirtualGateway::State(bool clearErrors) {
  if (clearErrors) line_.ClearErrors();
  if (running_.Model() == TModel::Din) return DinState(line_, running_.RelayOn());
  return EthernetState(line_);
}

TBytes TVirtualGateway::Restart(std::uint8_t letter, std::uint64_t nowMs) {
  // A second restart before the first is due moves the due time later.
  restartDueMs_ = nowMs + restartMs_;
  return Ack(letter);
}

bool TVirtualGateway::IsMine(const MacAddress& mac) const {
  // Either MAC is accepted, so commands reach the gateway both before and after a written MAC
  // takes effect.
  return mac == running_.Mac() || mac == stored_.Mac();
}

bool TVirtualGateway::PasswordMatches(const TDinFrame& frame) const {
  return frame.Password == password_;
}
