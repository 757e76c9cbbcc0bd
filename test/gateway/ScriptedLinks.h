// Scripted workers for the test window's logic: what the test worker and the TCP client report is
// set by the test, and what the logic asks of them is recorded.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "gateway/tests/TestLinks.h"

struct TScriptedLinks : TTestLinks {
  // What the workers report.
  bool workerExists = true;
  bool idle = true;
  TLoopCounters counters;
  std::deque<std::uint8_t> channelIn;  // the worker's incoming buffer
  TTcpLinkState tcpState = kTcpIdle;
  bool tcpConnected = false;
  std::deque<std::uint8_t> tcpIn;  // the TCP client's receive ring

  // What the logic asked.
  std::vector<int> requests;
  std::vector<int> rtsValues;
  std::vector<int> relayValues;
  int clearErrors = 0;
  std::vector<std::uint8_t> channelOut;
  int channelClears = 0;
  int connects = 0;
  int disconnects = 0;
  int inputClears = 0;
  std::vector<std::uint8_t> tcpOut;

  // A connected link, as the TCP client shows it once connected.
  void Link() {
    tcpState = kTcpLinked;
    tcpConnected = true;
  }
  void ForgetAsked() {
    requests.clear();
    rtsValues.clear();
    tcpOut.clear();
    channelOut.clear();
  }

  bool WorkerExists() const override { return workerExists; }
  bool WorkerIdle() const override { return idle; }
  void Request(TTestRequest request) override { requests.push_back(request); }
  void RequestRts(std::uint8_t value) override { rtsValues.push_back(value); }
  void RequestRelay(bool on) override { relayValues.push_back(on ? 1 : 0); }
  void RequestClearErrors() override { ++clearErrors; }
  TLoopCounters Counters() const override { return counters; }
  std::optional<std::uint8_t> TakeChannelByte() override { return Take(channelIn); }
  void PutChannelByte(std::uint8_t byte) override { channelOut.push_back(byte); }
  void ClearChannelBuffers() override {
    ++channelClears;
    channelIn.clear();
  }

  TTcpLinkState TcpState() const override { return tcpState; }
  bool TcpConnected() const override { return tcpConnected; }
  void TcpConnect() override { ++connects; }
  void TcpDisconnect() override {
    ++disconnects;
    tcpConnected = false;
    tcpState = kTcpIdle;
  }
  void TcpClearInput() override {
    ++inputClears;
    tcpIn.clear();
  }
  int TcpWaiting() const override { return static_cast<int>(tcpIn.size()); }
  std::optional<std::uint8_t> TcpReadByte() override { return Take(tcpIn); }
  void TcpSendByte(std::uint8_t byte) override { tcpOut.push_back(byte); }
  void TcpSend(std::span<const std::uint8_t> bytes) override {
    tcpOut.insert(tcpOut.end(), bytes.begin(), bytes.end());
  }

private:
  static std::optional<std::uint8_t> Take(std::deque<std::uint8_t>& queue) {
    if (queue.empty()) return std::nullopt;
    const std::uint8_t byte = queue.front();
    queue.pop_front();
    return byte;
  }
};
