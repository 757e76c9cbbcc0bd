// Virtual gateways (gksl-sim) on loopback for the finder window tests.
#pragma once

#include "test/tools/ChildProcess.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

// Virtual gateways that live as long as the object (or until Stop).
class TVirtualGateways {
public:
  TVirtualGateways(int port, int tcpPort, std::vector<std::string> options) {
    std::vector<std::string> argv{GKSL_SIM_PATH, "--port", std::to_string(port), "--tcp-port",
                                  std::to_string(tcpPort)};
    argv.insert(argv.end(), options.begin(), options.end());
    process_ = std::make_unique<TChildProcess>(argv);
    ready_ = process_
                 ->ReadUntil([](const std::string& line) { return line.starts_with("Готово"); },
                             std::chrono::seconds(5))
                 .has_value();
  }
  bool Ready() const { return ready_; }
  // Switched off: the process ends and its gateways answer no more.
  void Stop() { process_.reset(); }

private:
  std::unique_ptr<TChildProcess> process_;
  bool ready_ = false;
};
