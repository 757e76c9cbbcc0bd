// The command line of gksl, the gateway toolkit for scripts.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "support/Ipadr.h"
#include "tools/gksl/GkslTestOptions.h"

namespace gksl {

enum class Command { Find, Check, Show, Save, Compare, CompareAll, SaveList, List, Test, Terminal, Set, Restart };

// A gateway named on the command line: by its IP address (found by a search by IP, its row
// addressed by IP) or by its MAC address (found by a broadcast search, addressed by broadcast).
struct Target {
  std::string text;  // as typed
  bool byIp = false;
  IpAddress ip;
  MacAddress mac;
};

struct Options {
  // Unset values come from the settings file, then from the finder's defaults.
  std::optional<std::string> interface;
  std::optional<std::string> broadcast;
  std::optional<std::uint16_t> port;
  std::optional<std::string> timeout;   // read with the finder's input rules
  std::optional<std::string> attempts;  // likewise
  std::optional<std::string> settings;  // default: the work folder's "Trevolk.ini"
  std::optional<std::string> password;  // the DIN access password; default "Pass" of [FindGKSL]
  bool help = false;

  Command command = Command::Find;
  std::optional<IpAddress> findIp;  // find --ip
  std::vector<Target> targets;      // check takes several, show/save/compare one
  TestRequest test;                 // test, terminal
  std::string file;                 // save, compare (optional); save-list, list (required)
  std::vector<std::string> assignments;  // set: the KEY=VALUE words as typed
};

struct ParsedOptions {
  bool ok = false;
  Options options;
  std::string error;  // one line, when not ok
};

// The arguments after the program name.
ParsedOptions ParseOptions(std::span<const std::string_view> args);

// An IPv4 address in dotted decimal form, strictly.
std::optional<IpAddress> ParseIp(std::string_view text);
// Six two-digit hexadecimal numbers joined by "-".
bool LooksLikeMac(std::string_view text);

// What --help prints.
std::string Usage();

}  // namespace gksl
