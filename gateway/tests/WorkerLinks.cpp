/*
 * Forwards each test-link call to the test worker or the TCP client thread. Both pointers stay
 * null until the window sets them and are nulled again when it stops the workers. Every call
 * checks its pointer first. On null it does nothing or returns a neutral value: false, zero
 * counters, nullopt, kTcpIdle or 0.
 */
#include "gateway/tests/WorkerLinks.h"

#include "gateway/tests/EthernetThread.h"
#include "support/TcpThd.h"

// False both when there is no worker and when the worker is busy.
bool TWorkerLinks::WorkerIdle() const { return worker_ != nullptr && worker_->Idle(); }

void TWorkerLinks::Request(TTestRequest request) {
  if (worker_ != nullptr) worker_->Request(request);
}

void TWorkerLinks::RequestRts(std::uint8_t value) {
  if (worker_ != nullptr) worker_->RequestRts(value);
}

void TWorkerLinks::RequestRelay(bool on) {
  // The worker takes the relay as a number, 1 for on and 0 for off.
  if (worker_ != nullptr) worker_->RequestRelay(on ? 1 : 0);
}

void TWorkerLinks::RequestClearErrors() {
  if (worker_ != nullptr) worker_->RequestClearErrors();
}

TLoopCounters TWorkerLinks::Counters() const {
  // Value-initialised counters, so all three are zero.
  if (worker_ == nullptr) return {};
  return {worker_->BlocksSent(), worker_->BlocksLost(), worker_->GoodBlocks()};
}

std::optional<std::uint8_t> TWorkerLinks::TakeChannelByte() {
  std::uint8_t byte = 0;
  // Gives nullopt both when there is no worker and when the incoming buffer has no byte; the
  // caller cannot tell these apart.
  if (worker_ == nullptr || !worker_->Incoming().GetByte(byte)) return std::nullopt;
  return byte;
}

void TWorkerLinks::PutChannelByte(std::uint8_t byte) {
  if (worker_ != nullptr) worker_->Outgoing().PutByte(byte);
}

// Empties both directions of the worker's channel.
void TWorkerLinks::ClearChannelBuffers() {
  if (worker_ == nullptr) return;
  worker_->Incoming().Clear();
  worker_->Outgoing().Clear();
}

TTcpLinkState TWorkerLinks::TcpState() const {
  // Casts the client's raw state number straight to TTcpLinkState, so the two numberings must
  // agree.
  return tcp_ == nullptr ? kTcpIdle : static_cast<TTcpLinkState>(tcp_->State());
}

bool TWorkerLinks::TcpConnected() const { return tcp_ != nullptr && tcp_->ClientConnected(); }

void TWorkerLinks::TcpConnect() {
  // Always connects to the host and port given at construction.
  if (tcp_ != nullptr) tcp_->Connect(host_, port_);
}

void TWorkerLinks::TcpDisconnect() {
  if (tcp_ != nullptr) tcp_->Disconnect();
}

void TWorkerLinks::TcpClearInput() {
  if (tcp_ != nullptr) tcp_->ClearInput();
}

int TWorkerLinks::TcpWaiting() const { return tcp_ == nullptr ? 0 : tcp_->ReceiveCount(); }

std::optional<std::uint8_t> TWorkerLinks::TcpReadByte() {
  std::uint8_t byte = 0;
  if (tcp_ == nullptr || !tcp_->ReadByte(byte)) return std::nullopt;
  return byte;
}

void TWorkerLinks::TcpSendByte(std::uint8_t byte) {
  if (tcp_ != nullptr) tcp_->SendByte(byte);
}

void TWorkerLinks::TcpSend(std::span<const std::uint8_t> bytes) {
  // The byte count is narrowed to int for the client's Send.
  if (tcp_ != nullptr) tcp_->Send(bytes.data(), static_cast<int>(bytes.size()));
}
