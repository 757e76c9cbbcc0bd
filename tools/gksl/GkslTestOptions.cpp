/*
 * Parses the options and words of the test and terminal commands into a TGkslTestRequest.
 * ReadTestOption handles each option as the scanner meets it and records its name in Given.
 * ReadTestWords runs afterwards: it sets the kind from the words and only then checks each given
 * option against that kind, since options may come before the test's name. TestUsage gives the
 * help text for both commands.
 */
#include "tools/gksl/GkslTestOptions.h"

#include <optional>
#include <string_view>

namespace {

struct TKindName {
  std::string_view Name;
  TGkslTestKind Kind;
  std::size_t Words;  // including the kind's own
};

// rts and relay need a value word after the test's name, so they count two words.
constexpr TKindName kKinds[] = {
    {"state", TGkslTestKind::State, 1},   {"ethernet", TGkslTestKind::Ethernet, 1},
    {"serial", TGkslTestKind::Serial, 1}, {"rts", TGkslTestKind::Rts, 2},
    {"relay", TGkslTestKind::Relay, 2},
};

// The test each option belongs to (--via also to the terminal).
struct TOptionOwner {
  std::string_view Name;
  TGkslTestKind Kind;
};

constexpr TOptionOwner kOwners[] = {
    {"--clear-errors", TGkslTestKind::State}, {"--blocks", TGkslTestKind::Ethernet},
    {"--chars", TGkslTestKind::Serial},       {"--via", TGkslTestKind::Serial},
    {"--hex", TGkslTestKind::Terminal},
};

// Options with no owner, such as --tcp-port, fit every kind; --via fits both serial and the
// terminal.
bool Fits(const std::string& option, TGkslTestKind kind) {
  for (const TOptionOwner& owner : kOwners) {
    if (owner.Name != option) continue;
    return owner.Kind == kind || (option == "--via" && kind == TGkslTestKind::Terminal);
  }
  return true;
}

std::optional<bool> Via(std::string_view text) {
  if (text == "tcp") return false;
  if (text == "udp") return true;
  return std::nullopt;
}

// The value word of "rts" and "relay": true for active / on.
std::optional<bool> Switch(TGkslTestKind kind, std::string_view word) {
  const bool rts = kind == TGkslTestKind::Rts;
  // rts takes active or passive and relay takes on or off. The other pair's words are refused, so
  // "relay active" fails.
  if (word == (rts ? "active" : "on")) return true;
  if (word == (rts ? "passive" : "off")) return false;
  return std::nullopt;
}

}  // namespace

bool ReadTestOption(TOptionScanner& scanner, TGkslTestRequest& request) {
  const std::string& name = scanner.Name();
  if (name == "--clear-errors") {
    scanner.Flag(request.ClearErrors);
  } else if (name == "--hex") {
    scanner.Flag(request.Hex);
  } else if (name == "--blocks") {
    scanner.Integer(request.Blocks, 1, 1000000);
  } else if (name == "--chars") {
    scanner.Integer(request.Chars, 1, 100000);
  } else if (name == "--via") {
    if (const auto udp = scanner.ParsedValue(Via, "нужно tcp или udp")) request.ViaUdp = *udp;
  } else if (name == "--tcp-port") {
    scanner.Integer(request.TcpPort, 1, 65535);
  } else {
    // Not a test option: false lets the caller try its other options, and nothing is recorded.
    return false;
  }
  // Recorded only once handled, so that ReadTestWords can check the option against the kind.
  request.Given.push_back(name);
  return true;
}

void ReadTestWords(TOptionScanner& scanner, bool terminal, const std::vector<std::string>& words,
                   TGkslTestRequest& request) {
  if (terminal) {
    request.Kind = TGkslTestKind::Terminal;
    if (!words.empty()) return scanner.Fail("лишний параметр «" + words.front() + "»");
  } else {
    if (words.empty())
      return scanner.Fail("не указан тест: state, ethernet, serial, rts или relay");
    const TKindName* found = nullptr;
    // Names are unique, so at most one entry matches.
    for (const TKindName& kind : kKinds)
      if (words.front() == kind.Name) found = &kind;
    if (found == nullptr) return scanner.Fail("неизвестный тест «" + words.front() + "»");
    // The kind is set before the word count checks, so it is known even when those checks fail.
    request.Kind = found->Kind;
    if (words.size() < found->Words) return scanner.Fail("не хватает параметров команды");
    if (words.size() > found->Words)
      return scanner.Fail("лишний параметр «" + words[found->Words] + "»");
    if (found->Words == 2) {
      const auto on = Switch(found->Kind, words[1]);
      if (!on) return scanner.Fail("неверный параметр «" + words[1] + "»");
      request.On = *on;
    }
  }
  // For example, in "test X rts active --blocks 5" the option --blocks belongs to ethernet, not
  // rts, so parsing fails.
  for (const std::string& option : request.Given)
    if (!Fits(option, request.Kind))
      return scanner.Fail("параметр «" + option + "» не подходит к этому тесту");
}

std::string TestUsage() {
  return "  test ЦЕЛЬ state [--clear-errors]   запрос состояния; значения как на странице "
         "состояния\n"
         "  test ЦЕЛЬ ethernet [--blocks N]    N блоков тест-петли ETHERNET (100); счетчики и "
         "качество\n"
         "  test ЦЕЛЬ serial [--via tcp|udp] [--chars N]  тест-петля RS-232/RS-485 из N символов "
         "(20)\n"
         "  test ЦЕЛЬ rts active|passive       сигнал RTS\n"
         "  test ЦЕЛЬ relay on|off             реле ГКСЛ-Е-DIN\n"
         "  terminal ЦЕЛЬ [--via tcp|udp] [--hex]  стандартный ввод в последовательный порт "
         "шлюза,\n"
         "                         строки терминала - в стандартный вывод; конец ввода или Ctrl+C\n"
         "  test и terminal: --tcp-port N - прозрачный порт TCP шлюза (4001); код выхода 0 - тест\n"
         "  пройден (все блоки или символы получены верно, команда подтверждена), 1 - не "
         "пройден.\n";
}
