/*
 * Turns the console's arguments into TPollOptions. TOptionParser walks the arguments with
 * TOptionScanner, which yields one option name at a time. Dispatch sends each name to a handler
 * that reads and range-checks its value into options_. Mode options all go through SetMode, which
 * accepts the same mode again but rejects two different ones. Once the arguments are done,
 * combinations are checked only if nothing has failed, and the scanner builds the result from the
 * options.
 */
#include "tools/liftpoll/PollOptions.h"

#include "tools/common/OptionScanner.h"
#include "tools/liftpoll/HexText.h"

#include <arpa/inet.h>

namespace {

class TOptionParser {
public:
  explicit TOptionParser(std::span<const std::string_view> args) : scanner_(args) {}

  TParsedPollOptions Run() {
    while (scanner_.Next()) Dispatch(scanner_.Name());
    // After a failure the options may be only half filled, so the combination check would judge
    // values that were never set.
    if (!scanner_.Failed()) CheckCombination();
    return scanner_.Result<TParsedPollOptions>(options_);
  }

private:
  void Dispatch(std::string_view name) {
    // Every handler returns void, so "return handler()" just stops Dispatch after the first
    // matching name. A name that matches nothing falls through to UnknownOption.
    if (name == "--help" || name == "-h") return scanner_.Flag(options_.Help);
    if (name == "--once") return Mode(TPollMode::Once);
    if (name == "--listen") return Address();
    // Port 0 is allowed and means any free port.
    if (name == "--port") return scanner_.Integer(options_.Port, 0, 65535);
    if (name == "--slave") return scanner_.Integer(options_.Request.Slave, 0, 255);
    if (name == "--first") return scanner_.Integer(options_.Request.First, 0, 65535);
    if (name == "--count") return scanner_.Integer(options_.Request.Count, 0, 65535);
    if (name == "--period") return scanner_.Integer(options_.PeriodMs, 0, 3600000);
    // A timeout of 0 is refused by its lower bound of 1; a period of 0 is accepted.
    if (name == "--timeout") return scanner_.Integer(options_.TimeoutMs, 1, 3600000);
    if (name == "--wait") return scanner_.Integer(options_.WaitMs, 0, 86400000);
    if (name == "--polls") return scanner_.Integer(options_.Polls, 0, 1000000000);
    if (name == "--repeat") return scanner_.Integer(options_.Repeat, 1, 1000000);
    if (name == "--warmup") return scanner_.Integer(options_.Warmup, 0, 100000000);
    if (name == "--raw") return Raw();
    if (name == "--bench") return Bench();
    scanner_.UnknownOption();
  }

  void Mode(TPollMode mode) {
    // --once takes no value. The mode is set only when WithoutValue returns true.
    if (scanner_.WithoutValue()) SetMode(mode);
  }

  void SetMode(TPollMode mode) {
    // Giving the same mode twice is accepted, which lets several --raw options each call
    // SetMode(Raw).
    if (modeGiven_ && options_.Mode != mode)
      return scanner_.Fail("режимы --once, --raw и --bench несовместимы");
    modeGiven_ = true;
    options_.Mode = mode;
  }

  // The listening address has its own wording: it names an address, not a value.
  void Address() {
    const auto text = scanner_.Value();
    if (!text) return;
    in_addr address{};
    // inet_pton needs a NUL-terminated string, and a string_view does not guarantee one, so the
    // text is copied first.
    const std::string copy(*text);
    // inet_pton returns 1 only when the text parses as an IPv4 address. Any other result is
    // reported as a bad address.
    if (inet_pton(AF_INET, copy.c_str(), &address) != 1) {
      return scanner_.Fail("неверный адрес --listen «" + copy + "»: нужен адрес IPv4");
    }
    options_.ListenAddress = copy;
  }

  // Raw blocks have their own wording: they are bytes, not a value.
  void Raw() {
    const auto text = scanner_.Value();
    if (!text) return;
    const auto bytes = ParseHex(*text);
    if (!bytes) {
      return scanner_.Fail("неверные байты --raw «" + std::string(*text) +
                           "»: нужны пары шестнадцатеричных цифр");
    }
    // Each --raw adds one block, kept in the order the options were given; the raw mode sends them
    // in that order.
    options_.RawBlocks.push_back(*bytes);
    SetMode(TPollMode::Raw);
  }

  void Bench() {
    // The count is --bench's own value and must be at least 1, so --bench 0 is rejected.
    const auto count = scanner_.IntegerValue(1, 100000000);
    if (!count) return;
    options_.BenchCount = *count;
    SetMode(TPollMode::Bench);
  }

  void CheckCombination() {
    // Repeat defaults to 1, so an explicit --repeat 1 cannot be told apart from no --repeat at
    // all. Only a value other than 1 fails outside raw mode.
    if (options_.Repeat != 1 && options_.Mode != TPollMode::Raw) {
      scanner_.Fail("параметр --repeat действует только с --raw");
    }
  }

  TOptionScanner scanner_;
  TPollOptions options_;
  bool modeGiven_ = false;
};

}  // namespace

TParsedPollOptions ParsePollOptions(std::span<const std::string_view> args) {
  return TOptionParser(args).Run();
}

// The defaults quoted in this text have to be kept in step with the initial values in
// TPollOptions.
std::string PollUsage() {
  return "Использование: liftpoll [параметры]\n"
         "Слушает порт шлюза и опрашивает подключившийся лифт функцией 4 (MODBUS-LIFT).\n"
         "  --listen АДРЕС    адрес IPv4 для приёма подключения (127.0.0.1)\n"
         "  --port N          порт TCP (4001; 0 - любой свободный)\n"
         "  --slave N         адрес SLAVE в запросе (1)\n"
         "  --first N         первый регистр (0)\n"
         "  --count N         количество регистров (42)\n"
         "  --period МС       период опроса, мс (1000)\n"
         "  --timeout МС      ожидание ответа, мс (500)\n"
         "  --wait МС         ожидание подключения лифта в режимах --once, --raw, --bench (30000)\n"
         "  --polls N         остановиться после N опросов (0 - без конца)\n"
         "  --once            один опрос; код выхода 0, если лифт ответил\n"
         "  --raw БАЙТЫ       послать байты (шестнадцатеричные пары), показать ответ;\n"
         "                    несколько --raw посылаются по очереди в одном подключении\n"
         "  --repeat N        с --raw: посылать каждый блок N раз одной записью\n"
         "  --bench N         N запросов подряд, задержки ответов (p50, p90, p99, max)\n"
         "  --warmup N        с --bench: запросов прогрева (1000)\n"
         "Коды выхода: 0 - ответ получен (с --raw: на каждый блок), 1 - лифт не подключился или не "
         "ответил,\n"
         "2 - неверные параметры или ошибка сокета, 3 - ответ с исключением или ошибкой.\n";
}
