// Lines on the standard streams, flushed at once so that a script reading a pipe sees them as
// they come.
#pragma once

#include <cstdio>
#include <string>

#include "gateway/ZelvorChannel.h"

inline void Say(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

// One line on standard error, prefixed with the program name.
inline void Complain(const std::string& line) {
  std::fputs(("gksl: " + line + "\n").c_str(), stderr);
  std::fflush(stderr);
}

// The finder's message list: every line on standard error as the finder adds it.
class TConsoleReport : public TZelvorReport {
public:
  void AddMessage(const std::string& line) override {
    std::fputs((line + "\n").c_str(), stderr);
    std::fflush(stderr);
  }
  void ShowStatus(const std::string&) override {}
};
