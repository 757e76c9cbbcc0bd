#include "tools/gksl-sim/VirtualGateway.h"

#include "support/Codec1251.h"
#include "tools/gksl-sim/Frames.h"
#include "tools/gksl-sim/StateAnswer.h"

namespace gkslsim {

namespace {

constexpr std::size_t kShortRestartSize = 5;
constexpr std::size_t kLoopBlockSize = 64;
constexpr std::size_t kMaxPassword = kDinPasswordSize - 1;

Bytes Ack(std::uint8_t letter)
{
  return {letter, 'O', 'K'};
}

// "L": the 64 bytes come back behind "L", "O", "K".
Bytes LoopAnswer(ByteView block)
{
  Bytes answer = Ack('L');
  answer.insert(answer.end(), block.begin(), block.end());
  return answer;
}

}  // namespace

TVirtualGateway::TVirtualGateway(const TGatewaySetup& setup, TPlug plug, std::uint32_t restartMs)
  : firmware_(setup.firmware),
    password_(Utf8ToCp1251(setup.password).substr(0, kMaxPassword)),
    restartMs_(restartMs),
    running_(setup),
    stored_(setup),
    line_(plug)
{
}

std::optional<Bytes> TVirtualGateway::Handle(ByteView datagram, TArrival arrival, std::uint64_t nowMs)
{
  if (Restarting() || datagram.empty()) return std::nullopt;
  if (IsDiscoveryRequest(datagram)) return Discovery(arrival);
  if (running_.Model() == TModel::Din) {
    if (auto answer = DinFrame(datagram, nowMs)) return answer;
  } else if (firmware_.Old() && arrival == TArrival::OwnAddress) {
    // Firmware 1.0 is written and restarted only with short frames sent to its own address.
    if (auto answer = ShortFrame(datagram, nowMs)) return answer;
  }
  if (auto answer = Addressed(datagram, nowMs)) return answer;
  return Sequenced(datagram);
}

bool TVirtualGateway::Tick(std::uint64_t nowMs)
{
  if (!restartDueMs_ || nowMs < *restartDueMs_) return false;
  restartDueMs_.reset();
  running_ = stored_;
  line_.Reset();
  channel_.Close();
  return true;
}

std::vector<IpAddress> TVirtualGateway::Addresses() const
{
  std::vector<IpAddress> addresses{running_.Ip()};
  if (stored_.Ip() != running_.Ip()) addresses.push_back(stored_.Ip());
  return addresses;
}

std::optional<Bytes> TVirtualGateway::Discovery(TArrival arrival) const
{
  if (arrival == TArrival::Broadcast && !running_.BroadcastSearch()) return std::nullopt;
  return stored_.Data();
}

std::optional<Bytes> TVirtualGateway::ShortFrame(ByteView datagram, std::uint64_t nowMs)
{
  if (datagram[0] == 'W') {
    const auto frame = ReadShortFrame(datagram, kShortWriteSize);
    if (frame) return Write(frame->parameter, frame->data);
  }
  if (datagram[0] == 'R' && ReadShortFrame(datagram, kShortRestartSize)) return Restart('R', nowMs);
  return std::nullopt;
}

std::optional<Bytes> TVirtualGateway::Addressed(ByteView datagram, std::uint64_t nowMs)
{
  const auto frame = ReadAddressedFrame(datagram);
  if (!frame || !IsMine(frame->mac)) return std::nullopt;
  const bool configures = running_.Model() == TModel::Ethernet && !firmware_.Old();
  if (frame->letter == 'W' && configures) return Write(frame->parameter, frame->data);
  if (frame->letter == 'R' && configures && frame->data.empty()) return Restart('R', nowMs);
  return TestCommand(*frame);
}

std::optional<Bytes> TVirtualGateway::TestCommand(const TAddressedFrame& frame)
{
  switch (frame.letter) {
    case 'L':
      if (frame.data.size() != kLoopBlockSize) return std::nullopt;
      return LoopAnswer(frame.data);
    case 'S':
    case 'C':
      if (!frame.data.empty()) return std::nullopt;
      return State(frame.letter == 'C');
    case 'T':
      if (frame.data.size() != 1) return std::nullopt;
      line_.SetRtsPassive(frame.data[0] != 0);
      return Ack('T');
    default:
      return std::nullopt;
  }
}

std::optional<Bytes> TVirtualGateway::Sequenced(ByteView datagram)
{
  const auto frame = ReadSequencedFrame(datagram);
  if (!frame || !IsMine(frame->mac)) return std::nullopt;
  switch (frame->letter) {
    case 'B':
      if (frame->data.size() != 6) return std::nullopt;
      return channel_.Open(frame->sequence, frame->data);
    case 'P':
      if (frame->data.size() > 1) return std::nullopt;
      return channel_.Exchange(frame->sequence, frame->field, frame->data, line_);
    case 'N':
      // Only the DIN model has a relay; its data is 0, then 255 (on) or 0 (off).
      if (running_.Model() != TModel::Din || frame->data.size() != 2) return std::nullopt;
      running_.SetRelay(frame->data[1] != 0);
      stored_.SetRelay(frame->data[1] != 0);
      return Ack('N');
    default:
      return std::nullopt;
  }
}

std::optional<Bytes> TVirtualGateway::DinFrame(ByteView datagram, std::uint64_t nowMs)
{
  if (datagram[0] == 'w') {
    const auto frame = ReadDinWrite(datagram);
    if (!frame || !IsMine(frame->mac) || !PasswordMatches(*frame)) return std::nullopt;
    stored_.WriteDinBlock(frame->block);
    return Ack('w');
  }
  if (datagram[0] == 'R') {
    const auto frame = ReadDinRestart(datagram);
    if (!frame || !IsMine(frame->mac) || !PasswordMatches(*frame)) return std::nullopt;
    return Restart('R', nowMs);
  }
  return std::nullopt;
}

std::optional<Bytes> TVirtualGateway::Write(std::uint16_t offset, ByteView data)
{
  if (!stored_.WriteConfiguration(offset, data)) return std::nullopt;
  return stored_.Data();
}

Bytes TVirtualGateway::State(bool clearErrors)
{
  if (clearErrors) line_.ClearErrors();
  if (running_.Model() == TModel::Din) return DinState(line_, running_.RelayOn());
  return EthernetState(line_);
}

Bytes TVirtualGateway::Restart(std::uint8_t letter, std::uint64_t nowMs)
{
  restartDueMs_ = nowMs + restartMs_;
  return Ack(letter);
}

bool TVirtualGateway::IsMine(const MacAddress& mac) const
{
  return mac == running_.Mac() || mac == stored_.Mac();
}

bool TVirtualGateway::PasswordMatches(const TDinFrame& frame) const
{
  return frame.password == password_;
}

}  // namespace gkslsim
