// The command line of "gksl test" and "gksl terminal": what to test and how.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/common/OptionScanner.h"

namespace gksl {

enum class TestKind { State, Ethernet, Serial, Rts, Relay, Terminal };

struct TestRequest {
  TestKind kind = TestKind::State;
  bool clearErrors = false;     // state --clear-errors
  unsigned blocks = 100;        // ethernet --blocks
  unsigned chars = 20;          // serial --chars
  bool viaUdp = false;          // serial, terminal --via udp
  bool on = false;              // rts active, relay on
  bool hex = false;             // terminal --hex
  std::uint16_t tcpPort = 4001; // --tcp-port: the gateway's transparent serial port
  std::vector<std::string> given;  // the options' names as read, checked against the test
};

// Reads one option given after "test" or "terminal" into the request; false when the name is
// none of theirs (the caller then reports it as unknown).
bool ReadTestOption(commandline::OptionScanner& scanner, TestRequest& request);

// The words after the target: what to test and its value ("rts active", "ethernet", ...); none
// for "terminal". Checks that each option given fits the test. Errors go to the scanner.
void ReadTestWords(commandline::OptionScanner& scanner, bool terminal,
                   const std::vector<std::string>& words, TestRequest& request);

// The lines of the usage text for both commands.
std::string TestUsage();

}  // namespace gksl
