/*
 * Turns the argument list into TGkslOptions while scanning once, left to right. Until a command
 * word is seen each word is a global option or the command name; after it, each word is help, the
 * command's own option or a plain word collected in words_. When scanning ends without failure or
 * --help, Check counts the collected words for the command and splits them into targets, a file
 * name, KEY=VALUE assignments or test words. scanner_ holds any failure and builds the returned
 * record from options_.
 */
#include "tools/gksl/GkslOptions.h"

#include <arpa/inet.h>

#include <cctype>
#include <cstdint>

#include "tools/common/OptionScanner.h"

namespace {

struct TCommandName {
  std::string_view Name;
  TGkslCommand Command;
};

// Names match exactly and are case-sensitive, so "Find" is an unknown command.
constexpr TCommandName kCommands[] = {
    {"find", TGkslCommand::Find},
    {"check", TGkslCommand::Check},
    {"show", TGkslCommand::Show},
    {"save", TGkslCommand::Save},
    {"compare", TGkslCommand::Compare},
    {"compare-all", TGkslCommand::CompareAll},
    {"save-list", TGkslCommand::SaveList},
    {"list", TGkslCommand::List},
    {"test", TGkslCommand::Test},
    {"terminal", TGkslCommand::Terminal},
    {"set", TGkslCommand::Set},
    {"restart", TGkslCommand::Restart},
};

std::optional<TGkslTarget> ParseTarget(std::string_view text) {
  TGkslTarget target;
  target.Text = text;
  if (const auto ip = ParseIp(text)) {
    target.ByIp = true;
    target.Ip = *ip;
    return target;
  }
  if (!LooksLikeMac(text)) return std::nullopt;
  target.Mac = StrToMac(text);
  return target;
}

class TOptionParser {
public:
  explicit TOptionParser(std::span<const std::string_view> args) : scanner_(args) {}

  TParsedGkslOptions Run() {
    while (scanner_.Next()) {
      // Setting command_ switches modes, so a global option after the command is unknown: "gksl
      // --port 1031 find" parses, "gksl find --port 1031" does not.
      if (!command_)
        Global();
      else
        Argument();
    }
    // Word counts are not checked with --help, so "gksl show --help" is accepted without its
    // target.
    if (!scanner_.Failed() && !options_.Help) Check();
    return scanner_.Result<TParsedGkslOptions>(options_);
  }

private:
  // Options before the command, and the command itself.
  void Global() {
    const std::string& name = scanner_.Name();
    if (name == "--help" || name == "-h") return scanner_.Flag(options_.Help);
    if (name == "--interface") return Text(options_.Interface);
    if (name == "--broadcast") return Address(options_.Broadcast);
    if (name == "--port") return Port();
    if (name == "--timeout") return Text(options_.Timeout);
    if (name == "--attempts") return Text(options_.Attempts);
    if (name == "--settings") return Text(options_.Settings);
    if (name == "--password") return Text(options_.Password);
    // A dash word not listed above is refused before the command lookup.
    if (name.starts_with("-")) return scanner_.UnknownOption();
    for (const TCommandName& command : kCommands) {
      if (name != command.Name) continue;
      command_ = command.Command;
      options_.Command = command.Command;
      return;
    }
    scanner_.Fail("неизвестная команда «" + name + "»");
  }

  // What follows the command: its own option and its targets or file names.
  void Argument() {
    const std::string& name = scanner_.Name();
    if (name == "--help" || name == "-h") return scanner_.Flag(options_.Help);
    // --ip belongs to find only. For any other command it falls through to the unknown-option
    // branch.
    if (name == "--ip" && *command_ == TGkslCommand::Find) return FindIp();
    // ReadTestOption returns false for an option that is not its own, and parsing then continues
    // below.
    if (IsTest() && ReadTestOption(scanner_, options_.Test)) return;
    if (name.starts_with("-")) return scanner_.UnknownOption();
    words_.emplace_back(scanner_.Argument());
  }

  void Text(std::optional<std::string>& target) {
    if (const auto value = scanner_.Value()) target = std::string(*value);
  }

  void Address(std::optional<std::string>& target) {
    // Storing IpToStr of the parsed value keeps the text in its plain dotted form.
    const auto ip = scanner_.ParsedValue(ParseIp, "нужен адрес IPv4");
    if (ip) target = IpToStr(*ip);
  }

  void Port() {
    // IntegerValue already bounds the value to 1..65535, so the narrowing cast cannot lose bits.
    if (const auto value = scanner_.IntegerValue(1, 65535))
      options_.Port = static_cast<std::uint16_t>(*value);
  }

  void FindIp() {
    const auto ip = scanner_.ParsedValue(ParseIp, "нужен адрес IPv4");
    if (!ip) return;
    // Such an address would send nothing at all.
    if (ip->bytes[0] == 0)
      return scanner_.WrongValue(IpToStr(*ip), "адрес не может начинаться с 0");
    options_.FindIp = *ip;
  }

  // How many words each command takes, and what they are.
  void Check() {
    // Reached when the arguments held only global options.
    if (!command_) return scanner_.Fail("не указана команда (--help: справка)");
    switch (*command_) {
      case TGkslCommand::Find:
      case TGkslCommand::CompareAll:
        return Words(0, 0);
      case TGkslCommand::Check:
        // SIZE_MAX stands for no upper limit on the number of targets.
        return Targets(1, SIZE_MAX);
      case TGkslCommand::Show:
      case TGkslCommand::Restart:
        return Targets(1, 1);
      case TGkslCommand::Set:
        return TargetAndAssignments();
      case TGkslCommand::Save:
      case TGkslCommand::Compare:
        return TargetAndFile();
      case TGkslCommand::Test:
        return TestWords(false);
      case TGkslCommand::Terminal:
        return TestWords(true);
      case TGkslCommand::SaveList:
      case TGkslCommand::List:
        return File();
    }
  }

  // Counts only. With too many words it names the first extra one: for find with words ["x"] the
  // error quotes "x".
  void Words(std::size_t least, std::size_t most) {
    if (words_.size() < least) return scanner_.Fail("не хватает параметров команды");
    if (words_.size() > most) return scanner_.Fail("лишний параметр «" + words_[most] + "»");
  }

  // Parsing stops at the first word that is neither an IPv4 nor a MAC address, and that word is
  // quoted in the error.
  void Targets(std::size_t least, std::size_t most) {
    Words(least, most);
    for (const std::string& word : words_) {
      const auto target = ParseTarget(word);
      if (!target) {
        return scanner_.Fail("неверная цель «" + word +
                             "»: нужен адрес IPv4 или MAC-адрес вида 00-1A-2B-3C-4D-5E");
      }
      options_.Targets.push_back(*target);
    }
  }

  void TargetAndFile() {
    Words(1, 2);
    if (scanner_.Failed()) return;
    if (words_.size() == 2) options_.File = words_.back();
    words_.resize(1);
    Targets(1, 1);
  }

  // set: the target, then one KEY=VALUE word or more (their keys and values are checked later).
  void TargetAndAssignments() {
    Words(2, SIZE_MAX);
    if (scanner_.Failed()) return;
    for (std::size_t i = 1; i < words_.size(); ++i) {
      // Each assignment must contain "=" and must not start with it: "Baud=" passes with an empty
      // value, while "=5" and "Baud" are refused. The loop starts at 1 because word 0 is the
      // target.
      if (words_[i].find('=') == std::string::npos || words_[i].front() == '=')
        return scanner_.Fail("неверный параметр «" + words_[i] + "»: нужно КЛЮЧ=ЗНАЧЕНИЕ");
      options_.Assignments.push_back(words_[i]);
    }
    // Cutting to the first word leaves only the target for Targets, with the assignments already
    // stored.
    words_.resize(1);
    Targets(1, 1);
  }

  void File() {
    Words(1, 1);
    if (!scanner_.Failed()) options_.File = words_.front();
  }

  // Dereferences command_, so it is called only from Argument, after a command has been set.
  bool IsTest() const {
    return *command_ == TGkslCommand::Test || *command_ == TGkslCommand::Terminal;
  }

  // test, terminal: the target, then what to test.
  void TestWords(bool terminal) {
    Words(1, SIZE_MAX);
    if (scanner_.Failed()) return;
    // Everything after the target goes to ReadTestWords; terminal tells it which command's words
    // these are.
    ReadTestWords(scanner_, terminal, {words_.begin() + 1, words_.end()}, options_.Test);
    words_.resize(1);
    Targets(1, 1);
  }

  TOptionScanner scanner_;
  TGkslOptions options_;
  std::optional<TGkslCommand> command_;
  std::vector<std::string> words_;
};

}  // namespace

std::optional<IpAddress> ParseIp(std::string_view text) {
  in_addr address{};
  // inet_pton with AF_INET accepts only four dotted decimal parts, so "10.0.0" and host names
  // fail. s_addr is in network byte order as FromValue receives it.
  if (inet_pton(AF_INET, std::string(text).c_str(), &address) != 1) return std::nullopt;
  return IpAddress::FromValue(address.s_addr);
}

bool LooksLikeMac(std::string_view text) {
  // Positions 2, 5, 8, 11 and 14 must be "-" and every other position a hex digit of either case.
  // "00:1A:2B:3C:4D:5E" fails because of its separators.
  if (text.size() != 17) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool separator = i % 3 == 2;
    // The cast to unsigned char keeps isxdigit defined for bytes above 127.
    if (separator ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i])))
      return false;
  }
  return true;
}

TParsedGkslOptions ParseGkslOptions(std::span<const std::string_view> args) {
  return TOptionParser(args).Run();
}

std::string GkslUsage() {
  // TestUsage is spliced between the list commands and set, so the test and terminal lines appear
  // in that place.
  return "Использование: gksl [параметры] КОМАНДА ...\n"
         "Поиск шлюзов ГКСЛ-Е, проверка доступности, файлы описания и списки найденных - то же,\n"
         "что делает окно поиска, для сценариев и терминала.\n"
         "Параметры:\n"
         "  --interface ADDR   локальный сетевой интерфейс (LocalNetInterface из [SETUP], иначе "
         "0.0.0.0)\n"
         "  --broadcast ADDR   широковещательный адрес поиска (BroadcastAddress из [FindGKSL],\n"
         "                     иначе 255.255.255.255)\n"
         "  --port N           служебный порт UDP (UdpPort из [FindGKSL], иначе 1030)\n"
         "  --timeout MS       таймаут попытки UDP обмена, 50..60000 (TimeOutUdp, иначе 3000)\n"
         "  --attempts N       количество повторов при UDP обмене (Attempts, иначе 3)\n"
         "  --settings FILE    файл настроек (по умолчанию Trevolk.ini рабочей папки); только "
         "чтение\n"
         "  --password TEXT    пароль доступа ГКСЛ-Е-DIN (Pass из [FindGKSL], иначе пустой)\n"
         "Команды:\n"
         "  find [--ip ADDR]       широковещательный поиск или поиск по IP; выводит таблицу\n"
         "  check ЦЕЛЬ...          проверка доступности каждой цели\n"
         "  show ЦЕЛЬ              настройки шлюза как ключи файла описания\n"
         "  save ЦЕЛЬ [ФАЙЛ]       файл описания (по умолчанию MAC.gksl в рабочей папке)\n"
         "  compare ЦЕЛЬ [ФАЙЛ]    сравнение с файлом описания (по умолчанию как для save)\n"
         "  compare-all            поиск и сравнение каждого найденного с его файлом в рабочей "
         "папке\n"
         "  save-list ФАЙЛ         поиск и сохранение списка найденных с файлами описания\n"
         "  list ФАЙЛ              загрузка списка найденных; выводит таблицу\n" +
         TestUsage() +
         "  set ЦЕЛЬ КЛЮЧ=ЗНАЧЕНИЕ...  изменение настроек, как в окне настройки модели, затем OK:\n"
         "                         запись и перезапуск, как в окне поиска\n"
         "  restart ЦЕЛЬ           перезапуск шлюза\n"
         "Ключи set для ГКСЛ-Е: Ip SubNetMask GateWay Mac Text Login Password NetIp1..NetIp4\n"
         "  NetMask1..NetMask4 TcpActivity SymbolGap Flags NetFlag Disable4001 EnableUDP Baud;\n"
         "  для ГКСЛ-Е-DIN: Name SerNum Ip SubNetMask GateWay Mac DHCP ZelFind NetIp1..NetIp4\n"
         "  NetMask1..NetMask4 UseNet1..UseNet4 Relay и для каналов (окончание 232 или 485) Type "
         "Baud\n"
         "  Port Parity Flow DataBits StopBits Delay. Флажки - 1 или 0, выбор - номер пункта с 0.\n"
         "ЦЕЛЬ - адрес IPv4 (поиск по IP) или MAC-адрес вида 00-1A-2B-3C-4D-5E (широковещательный "
         "поиск).\n"
         "Сообщения окна поиска идут в стандартный поток ошибок, результат - в стандартный вывод.\n"
         "Коды выхода: 0 - успех, 1 - шлюз не ответил или не найден, найдены отличия, нет файла,\n"
         "запись или перезапуск не удались,\n"
         "2 - неверные параметры, ключи или значения set, или не открывается UDP порт.\n";
}
