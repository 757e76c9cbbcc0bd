// Command line of the dispatching-side console.
#pragma once

#include "tools/liftpoll/RtuFrame.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class TPollMode {
  Monitor,  // poll for ever (or --polls times), decode every answer
  Once,     // one decoded poll; the exit status tells whether the lift answered
  Raw,      // send the given byte blocks one after another, print each reply in hexadecimal
  Bench,    // back-to-back requests, latency percentiles
};

struct TPollOptions {
  std::string ListenAddress = "127.0.0.1";
  std::uint16_t Port = 4001;  // 0: any free port (printed when listening)
  TReadRequest Request;
  int PeriodMs = 1000;
  int TimeoutMs = 500;  // wait for one reply
  int WaitMs = 30000;   // one-shot, raw and benchmark modes: wait for the lift to connect
  long Polls = 0;       // monitor mode: stop after this many polls; 0 for ever
  TPollMode Mode = TPollMode::Monitor;
  std::vector<std::vector<std::uint8_t>> RawBlocks;  // one exchange per --raw, in order
  long Repeat = 1;  // raw mode: each block is sent this many times in one write
  long BenchCount = 0;
  long Warmup = 1000;
  bool Help = false;
};

struct TParsedPollOptions {
  bool Ok = false;
  TPollOptions Options;
  std::string Error;  // one line, when not ok
};

// The arguments after the program name. "--name value" and "--name=value" are both accepted.
TParsedPollOptions ParsePollOptions(std::span<const std::string_view> args);

// What --help prints.
std::string PollUsage();
