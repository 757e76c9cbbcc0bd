/*
 * Implements the headless test session and its bounded links. TBoundedLinks counts down loop-block
 * requests and sent serial characters before handing them to TWorkerLinks. TTestSession builds the
 * logic, links, worker thread and TCP client for one gateway, and runs their queued calls through
 * ui_ on the thread that calls ServeUntil or ServeFor. The display overrides pass each text or
 * state to the logic's panels and standard error, and count what arrived so callers can wait on
 * those counts.
 */
#include "tools/gksl/GkslTestSession.h"

#include <cstdio>

// Spends one unit from a budget. Zero refuses, and UINT32_MAX, the unlimited default, is never
// decremented. For example, a limit of 2 allows two takes and then refuses.
bool TBoundedLinks::Take(std::uint32_t& left) {
  if (left == 0) return false;
  if (left != UINT32_MAX) --left;
  return true;
}

void TBoundedLinks::Request(TTestRequest request) {
  // Only loop-block requests are limited; every other request passes through.
  if (request == kRequestLoopBlock && !Take(blocksLeft_)) return;
  TWorkerLinks::Request(request);
}

void TBoundedLinks::PutChannelByte(std::uint8_t byte) {
  if (Take(charsLeft_)) TWorkerLinks::PutChannelByte(byte);
}

void TBoundedLinks::TcpSendByte(std::uint8_t byte) {
  if (Take(charsLeft_)) TWorkerLinks::TcpSendByte(byte);
}

void Tell(const std::string& line) {
  std::fputs((line + "\n").c_str(), stderr);
  std::fflush(stderr);
}

TTestSession::TTestSession(const TFinderRow& row, const TZelvorOptions& options,
                           std::uint16_t tcpPort)
    : logic_(row.record, options.localAddress),
      links_(IpToStr(RecordIp(row.record)), tcpPort),
      worker_(row.record, !row.byIp, options, ui_, *this),
      tcp_(true, ui_, options.localAddress) {
  // The TCP client's status goes to panel 2, beside the port status in panel 1 and the test status
  // in panel 3.
  tcp_.OnStatus = [this](const std::string& text) {
    logic_.ShowPanel(2, text);
    Tell(text);
  };
  // Links are wired to both threads before either is resumed.
  links_.SetWorker(&worker_);
  links_.SetTcp(&tcp_);
  worker_.Resume();
  tcp_.Resume();
}

TTestSession::~TTestSession() {
  // Both threads are told to stop before either is waited for, so neither join waits on a thread
  // that was never asked to end.
  worker_.Terminate();
  tcp_.Terminate();
  worker_.WaitFor();
  tcp_.WaitFor();
}

bool TTestSession::ServeUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  // Served in 200 µs steps so done() is rechecked often; the deadline is only checked between
  // steps.
  constexpr auto kStep = std::chrono::microseconds(200);
  const auto end = TClock::now() + limit;
  while (!done()) {
    if (TClock::now() >= end) return false;
    ui_.ServeUntil(TClock::now() + kStep);
  }
  return true;
}

void TTestSession::ServeFor(std::chrono::milliseconds time) {
  ui_.ServeUntil(TClock::now() + time);
}

bool TTestSession::AwaitPort() {
  return ServeUntil([this] { return worker_.PortOpen(); }, std::chrono::seconds(2));
}

void TTestSession::ShowPortStatus(const std::string& text) {
  logic_.ShowPanel(1, text);
  Tell(text);
}

void TTestSession::ShowTestStatus(const std::string& text) {
  logic_.ShowPanel(3, text);
  // Counted so callers can wait, through WorkerMessages(), for the worker to report.
  ++workerMessages_;
  Tell(text);
}

void TTestSession::ShowGkslState(const TGkslState& state) {
  logic_.ShowState(state);
  ++stateReports_;
}

void TTestSession::ShowDinState(const TGkslDinState& state) {
  logic_.ShowDinState(state);
  ++stateReports_;
}

void TTestSession::ShowNoState() {
  // An absent state counts too, so a wait for a state answer also ends when none comes.
  logic_.ShowNoState();
  ++stateReports_;
}
