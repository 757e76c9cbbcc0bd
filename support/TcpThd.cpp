#include "support/TcpThd.h"

#include <poll.h>

#include <algorithm>
#include <utility>

#include "support/UiCall.h"

namespace {

constexpr const char* kConnecting = "Подключение TCP (";
constexpr const char* kConnectFailed = "Ошибка подключения TCP (";
constexpr const char* kDisconnected = "Нет подключения TCP (";
constexpr const char* kConnected = "Подключены TCP (";

// The wait between turns while something is under way.
constexpr int kTurnMs = 1;

}  // namespace

TTcpClientThread::TTcpClientThread(bool createSuspended, TUiCall& ui, std::string localAddress)
    : ui_(ui), localAddress_(std::move(localAddress)) {
  if (!createSuspended) Resume();
}

TTcpClientThread::~TTcpClientThread() {
  Terminate();
  WaitFor();
}

void TTcpClientThread::Resume() {
  if (thread_.joinable()) return;
  thread_ = std::jthread([this](std::stop_token stop) { Execute(std::move(stop)); });
}

void TTcpClientThread::Terminate() { thread_.request_stop(); }

void TTcpClientThread::WaitFor() {
  if (thread_.joinable()) thread_.join();
}

void TTcpClientThread::Connect(const std::string& host, int port) {
  {
    std::lock_guard lock(targetLock_);
    host_ = host;
    port_ = port;
  }
  command_.store(CommandConnect);
  wake_.Wake();
}

void TTcpClientThread::Disconnect() {
  command_.store(CommandDisconnect);
  wake_.Wake();
}

void TTcpClientThread::ClearInput() { received_.Clear(); }

bool TTcpClientThread::Send(const std::uint8_t* data, int n) {
  const bool kept = toSend_.Put(data, n);
  wake_.Wake();
  return kept;
}

bool TTcpClientThread::SendByte(std::uint8_t byte) {
  const bool kept = toSend_.PutByte(byte);
  wake_.Wake();
  return kept;
}

bool TTcpClientThread::ReadByte(std::uint8_t& byte) { return received_.GetByte(byte); }

void TTcpClientThread::Execute(std::stop_token stop) {
  stop_ = stop;
  wake_.Watch(stop);
  while (!stop.stop_requested()) {
    TakeCommand();
    if (stop.stop_requested()) break;
    const int state = state_.load();
    if (state == StateConnecting)
      AwaitConnection();
    else if (state == StateConnected)
      Exchange();
    Sleep();
  }
  if (client_.Connected) client_.Close();
}

// One exchange takes the command and leaves "none", so a command given while this turn runs is
// kept for the next one.
void TTcpClientThread::TakeCommand() {
  switch (command_.exchange(CommandNone)) {
    case CommandConnect:
      return StartConnect();
    case CommandDisconnect:
      return Drop(kDisconnected);
    default:
      return;
  }
}

void TTcpClientThread::StartConnect() {
  Drop(kConnecting);
  std::string host;
  int port = 0;
  {
    std::lock_guard lock(targetLock_);
    host = host_;
    port = port_;
  }
  if (client_.Connect(localAddress_, 0, host, static_cast<std::uint16_t>(port)))
    state_.store(StateConnecting);
  else
    Status(kConnectFailed);
}

// Closes an established connection, forgets what was received and says so. A connect still under
// way keeps its socket until the next connect or the end.
void TTcpClientThread::Drop(const char* prefix) {
  if (client_.Connected) client_.Close();
  state_.store(StateIdle);
  ClearInput();
  Status(prefix);
}

void TTcpClientThread::AwaitConnection() {
  if (!client_.WaitConnected(kTurnMs) || !client_.Connected) return;
  state_.store(StateConnected);
  Status(kConnected);
  ClearInput();
}

void TTcpClientThread::Exchange() {
  holdOff_ = false;
  if (!client_.Connected) {
    // Reconnect on the next turn, unless the owner has given a command meanwhile.
    int none = CommandNone;
    command_.compare_exchange_strong(none, CommandConnect);
    return;
  }
  const std::size_t waiting = client_.Available();
  if (waiting >= 1) return ReceiveWaiting(waiting);
  // Readable with nothing to read: the peer has closed. It is not noticed here; the turns go on
  // at their slow pace instead of waking at once forever.
  holdOff_ = client_.Select(true, false, false, 0);
  SendWaiting();
}

void TTcpClientThread::ReceiveWaiting(std::size_t waiting) {
  const int room = received_.Free();
  if (room <= 0) {
    // The owner has not taken the earlier bytes yet: these wait in the socket.
    error_.store(ErrorRingFull);
    holdOff_ = true;
    return;
  }
  const std::size_t count =
      std::min({waiting, static_cast<std::size_t>(kRingSize), static_cast<std::size_t>(room)});
  if (client_.Read(transfer_, count)) {
    received_.Put(transfer_, static_cast<int>(count));
    return;
  }
  error_.store(ErrorReceive);
  client_.Close();
  ClearInput();
  int none = CommandNone;
  command_.compare_exchange_strong(none, CommandConnect);
}

void TTcpClientThread::SendWaiting() {
  const int count = std::min(toSend_.Count(), kRingSize);
  if (count <= 0) return;
  if (!toSend_.Get(transfer_, count)) {
    error_.store(ErrorSendRing);
    return;
  }
  client_.Write(transfer_, static_cast<std::size_t>(count));
}

// Idle: until a command or the stop. Connected with nothing to send: until data, a command, a
// byte to send or the stop. Otherwise one short turn.
void TTcpClientThread::Sleep() {
  if (command_.load() != CommandNone) return;
  const int state = state_.load();
  if (state == StateIdle) {
    wake_.Wait(-1, 0, -1);
    return;
  }
  const bool quiet =
      state == StateConnected && client_.Connected && !holdOff_ && toSend_.Count() == 0;
  if (quiet)
    wake_.Wait(client_.Handle(), POLLIN, -1);
  else
    wake_.Wait(-1, 0, kTurnMs);
}

void TTcpClientThread::Status(const char* prefix) {
  std::string host;
  int port = 0;
  {
    std::lock_guard lock(targetLock_);
    host = host_;
    port = port_;
  }
  statusText_ = prefix + host + " : " + std::to_string(port) + ")";
  if (!OnStatus) return;
  const std::string text = statusText_;
  ui_.Run([this, &text] { OnStatus(text); }, stop_);
}
