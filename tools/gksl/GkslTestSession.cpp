#include "tools/gksl/GkslTestSession.h"

#include <cstdio>

namespace gksl {

bool BoundedLinks::Take(std::uint32_t& left) {
  if (left == 0) return false;
  if (left != UINT32_MAX) --left;
  return true;
}

void BoundedLinks::Request(TTestRequest request) {
  if (request == kRequestLoopBlock && !Take(blocksLeft_)) return;
  TWorkerLinks::Request(request);
}

void BoundedLinks::PutChannelByte(std::uint8_t byte) {
  if (Take(charsLeft_)) TWorkerLinks::PutChannelByte(byte);
}

void BoundedLinks::TcpSendByte(std::uint8_t byte) {
  if (Take(charsLeft_)) TWorkerLinks::TcpSendByte(byte);
}

void Tell(const std::string& line) {
  std::fputs((line + "\n").c_str(), stderr);
  std::fflush(stderr);
}

TestSession::TestSession(const TFinderRow& row, const TZelvorOptions& options, std::uint16_t tcpPort)
    : logic_(row.record, options.localAddress),
      links_(IpToStr(RecordIp(row.record)), tcpPort),
      worker_(row.record, !row.byIp, options, ui_, *this),
      tcp_(true, ui_, options.localAddress) {
  tcp_.OnStatus = [this](const std::string& text) {
    logic_.ShowPanel(2, text);
    Tell(text);
  };
  links_.SetWorker(&worker_);
  links_.SetTcp(&tcp_);
  worker_.Resume();
  tcp_.Resume();
}

TestSession::~TestSession() {
  worker_.Terminate();
  tcp_.Terminate();
  worker_.WaitFor();
  tcp_.WaitFor();
}

bool TestSession::ServeUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  constexpr auto kStep = std::chrono::microseconds(200);
  const auto end = TClock::now() + limit;
  while (!done()) {
    if (TClock::now() >= end) return false;
    ui_.ServeUntil(TClock::now() + kStep);
  }
  return true;
}

void TestSession::ServeFor(std::chrono::milliseconds time) { ui_.ServeUntil(TClock::now() + time); }

bool TestSession::AwaitPort() {
  return ServeUntil([this] { return worker_.PortOpen(); }, std::chrono::seconds(2));
}

void TestSession::ShowPortStatus(const std::string& text) {
  logic_.ShowPanel(1, text);
  Tell(text);
}

void TestSession::ShowTestStatus(const std::string& text) {
  logic_.ShowPanel(3, text);
  ++workerMessages_;
  Tell(text);
}

void TestSession::ShowGkslState(const TGkslState& state) {
  logic_.ShowState(state);
  ++stateReports_;
}

void TestSession::ShowDinState(const TGkslDinState& state) {
  logic_.ShowDinState(state);
  ++stateReports_;
}

void TestSession::ShowNoState() {
  logic_.ShowNoState();
  ++stateReports_;
}

}  // namespace gksl
