// The command line of "gksl test" and "gksl terminal": what to test and how.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/common/OptionScanner.h"

enum class TGkslTestKind { State, Ethernet, Serial, Rts, Relay, Terminal };

struct TGkslTestRequest {
  TGkslTestKind Kind = TGkslTestKind::State;
  bool ClearErrors = false;        // state --clear-errors
  unsigned Blocks = 100;           // ethernet --blocks
  unsigned Chars = 20;             // serial --chars
  bool ViaUdp = false;             // serial, terminal --via udp
  bool On = false;                 // rts active, relay on
  bool Hex = false;                // terminal --hex
  std::uint16_t TcpPort = 4001;    // --tcp-port: the gateway's transparent serial port
  std::vector<std::string> Given;  // the options' names as read, checked against the test
};

// Reads one option given after "test" or "terminal" into the request; false when the name is
// none of theirs (the caller then reports it as unknown).
bool ReadTestOption(TOptionScanner& scanner, TGkslTestRequest& request);

// The words after the target: what to test and its value ("rts active", "ethernet", ...); none
// for "terminal". Checks that each option given fits the test. Errors go to the scanner.
void ReadTestWords(TOptionScanner& scanner, bool terminal, const std::vector<std::string>& words,
                   TGkslTestRequest& request);

// The lines of the usage text for both commands.
std::string TestUsage();
