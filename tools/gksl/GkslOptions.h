// The command line of gksl, the gateway toolkit for scripts.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "support/Ipadr.h"
#include "tools/gksl/GkslTestOptions.h"

enum class TGkslCommand {
  Find,
  Check,
  Show,
  Save,
  Compare,
  CompareAll,
  SaveList,
  List,
  Test,
  Terminal,
  Set,
  Restart
};

// A gateway named on the command line: by its IP address (found by a search by IP, its row
// addressed by IP) or by its MAC address (found by a broadcast search, addressed by broadcast).
struct TGkslTarget {
  std::string Text;  // as typed
  bool ByIp = false;
  IpAddress Ip;
  MacAddress Mac;
};

struct TGkslOptions {
  // Unset values come from the settings file, then from the finder's defaults.
  std::optional<std::string> Interface;
  std::optional<std::string> Broadcast;
  std::optional<std::uint16_t> Port;
  std::optional<std::string> Timeout;   // read with the finder's input rules
  std::optional<std::string> Attempts;  // likewise
  std::optional<std::string> Settings;  // default: the work folder's "Trevolk.ini"
  std::optional<std::string> Password;  // the DIN access password; default "Pass" of [FindGKSL]
  bool Help = false;

  TGkslCommand Command = TGkslCommand::Find;
  std::optional<IpAddress> FindIp;       // find --ip
  std::vector<TGkslTarget> Targets;      // check takes several, show/save/compare one
  TGkslTestRequest Test;                 // test, terminal
  std::string File;                      // save, compare (optional); save-list, list (required)
  std::vector<std::string> Assignments;  // set: the KEY=VALUE words as typed
};

struct TParsedGkslOptions {
  bool Ok = false;
  TGkslOptions Options;
  std::string Error;  // one line, when not ok
};

// The arguments after the program name.
TParsedGkslOptions ParseGkslOptions(std::span<const std::string_view> args);

// An IPv4 address in dotted decimal form, strictly.
std::optional<IpAddress> ParseIp(std::string_view text);
// Six two-digit hexadecimal numbers joined by "-".
bool LooksLikeMac(std::string_view text);

// What --help prints.
std::string GkslUsage();
