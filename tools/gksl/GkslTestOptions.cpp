#include "tools/gksl/GkslTestOptions.h"

#include <optional>
#include <string_view>

namespace gksl {

namespace {

struct KindName {
  std::string_view name;
  TestKind kind;
  std::size_t words;  // including the kind's own
};

constexpr KindName kKinds[] = {
    {"state", TestKind::State, 1},   {"ethernet", TestKind::Ethernet, 1},
    {"serial", TestKind::Serial, 1}, {"rts", TestKind::Rts, 2},
    {"relay", TestKind::Relay, 2},
};

// The test each option belongs to (--via also to the terminal).
struct OptionOwner {
  std::string_view name;
  TestKind kind;
};

constexpr OptionOwner kOwners[] = {
    {"--clear-errors", TestKind::State}, {"--blocks", TestKind::Ethernet},
    {"--chars", TestKind::Serial},       {"--via", TestKind::Serial},
    {"--hex", TestKind::Terminal},
};

bool Fits(const std::string& option, TestKind kind) {
  for (const OptionOwner& owner : kOwners) {
    if (owner.name != option) continue;
    return owner.kind == kind || (option == "--via" && kind == TestKind::Terminal);
  }
  return true;
}

std::optional<bool> Via(std::string_view text) {
  if (text == "tcp") return false;
  if (text == "udp") return true;
  return std::nullopt;
}

// The value word of "rts" and "relay": true for active / on.
std::optional<bool> Switch(TestKind kind, std::string_view word) {
  const bool rts = kind == TestKind::Rts;
  if (word == (rts ? "active" : "on")) return true;
  if (word == (rts ? "passive" : "off")) return false;
  return std::nullopt;
}

}  // namespace

bool ReadTestOption(commandline::OptionScanner& scanner, TestRequest& request) {
  const std::string& name = scanner.Name();
  if (name == "--clear-errors") {
    scanner.Flag(request.clearErrors);
  } else if (name == "--hex") {
    scanner.Flag(request.hex);
  } else if (name == "--blocks") {
    scanner.Integer(request.blocks, 1, 1000000);
  } else if (name == "--chars") {
    scanner.Integer(request.chars, 1, 100000);
  } else if (name == "--via") {
    if (const auto udp = scanner.ParsedValue(Via, "нужно tcp или udp")) request.viaUdp = *udp;
  } else if (name == "--tcp-port") {
    scanner.Integer(request.tcpPort, 1, 65535);
  } else {
    return false;
  }
  request.given.push_back(name);
  return true;
}

void ReadTestWords(commandline::OptionScanner& scanner, bool terminal,
                   const std::vector<std::string>& words, TestRequest& request) {
  if (terminal) {
    request.kind = TestKind::Terminal;
    if (!words.empty()) return scanner.Fail("лишний параметр «" + words.front() + "»");
  } else {
    if (words.empty()) return scanner.Fail("не указан тест: state, ethernet, serial, rts или relay");
    const KindName* found = nullptr;
    for (const KindName& kind : kKinds)
      if (words.front() == kind.name) found = &kind;
    if (found == nullptr) return scanner.Fail("неизвестный тест «" + words.front() + "»");
    request.kind = found->kind;
    if (words.size() < found->words) return scanner.Fail("не хватает параметров команды");
    if (words.size() > found->words) return scanner.Fail("лишний параметр «" + words[found->words] + "»");
    if (found->words == 2) {
      const auto on = Switch(found->kind, words[1]);
      if (!on) return scanner.Fail("неверный параметр «" + words[1] + "»");
      request.on = *on;
    }
  }
  for (const std::string& option : request.given)
    if (!Fits(option, request.kind)) return scanner.Fail("параметр «" + option + "» не подходит к этому тесту");
}

std::string TestUsage() {
  return "  test ЦЕЛЬ state [--clear-errors]   запрос состояния; значения как на странице состояния\n"
         "  test ЦЕЛЬ ethernet [--blocks N]    N блоков тест-петли ETHERNET (100); счетчики и качество\n"
         "  test ЦЕЛЬ serial [--via tcp|udp] [--chars N]  тест-петля RS-232/RS-485 из N символов (20)\n"
         "  test ЦЕЛЬ rts active|passive       сигнал RTS\n"
         "  test ЦЕЛЬ relay on|off             реле ГКСЛ-Е-DIN\n"
         "  terminal ЦЕЛЬ [--via tcp|udp] [--hex]  стандартный ввод в последовательный порт шлюза,\n"
         "                         строки терминала - в стандартный вывод; конец ввода или Ctrl+C\n"
         "  test и terminal: --tcp-port N - прозрачный порт TCP шлюза (4001); код выхода 0 - тест\n"
         "  пройден (все блоки или символы получены верно, команда подтверждена), 1 - не пройден.\n";
}

}  // namespace gksl
