#include "tools/gksl-sim/SimOptions.h"

#include "support/Codec1251.h"
#include "tools/common/OptionScanner.h"

#include <arpa/inet.h>

#include <charconv>

namespace {

constexpr unsigned kMaxCount = 10000;
// Text limits are in bytes after Windows-1251 encoding, as measured by Cp1251Length: 16 for the
// identifier field and 15 for the password.
constexpr std::size_t kTextField = 16;
constexpr std::size_t kMaxPassword = 15;

std::optional<IpAddress> ParseIp(std::string_view text) {
  in_addr address{};
  // inet_pton accepts only the dotted IPv4 form. s_addr stays in network order, the same order
  // Value returns, as the ntohl in HostOrder shows.
  if (inet_pton(AF_INET, std::string(text).c_str(), &address) != 1) return std::nullopt;
  return IpAddress::FromValue(address.s_addr);
}

// Six two-digit hexadecimal numbers joined by "-" or ":".
std::optional<MacAddress> ParseMac(std::string_view text) {
  // The text must have exactly 17 characters: six pairs and five separators, with pair i at offset
  // 3i. Separators may be mixed, so "00:1A-2B:3C-4D-5E" is accepted.
  if (text.size() != 17) return std::nullopt;
  MacAddress mac;
  for (std::size_t i = 0; i < 6; ++i) {
    const std::string_view part = text.substr(i * 3, 2);
    if (i < 5 && text[i * 3 + 2] != '-' && text[i * 3 + 2] != ':') return std::nullopt;
    unsigned value = 0;
    const auto result = std::from_chars(part.data(), part.data() + 2, value, 16);
    // from_chars must stop exactly after both characters, so a pair with any non-hex character is
    // refused.
    if (result.ec != std::errc() || result.ptr != part.data() + 2) return std::nullopt;
    mac.bytes[i] = static_cast<std::uint8_t>(value);
  }
  return mac;
}

std::optional<TFirmware> ParseFirmware(std::string_view text) {
  // The text is split at the first point and each side must be an integer from 0 to 255, so "1.7"
  // gives major 1 and minor 7. A text without a point is refused.
  const auto point = text.find('.');
  if (point == std::string_view::npos) return std::nullopt;
  const auto major = ParseInteger(text.substr(0, point), 0, 255);
  const auto minor = ParseInteger(text.substr(point + 1), 0, 255);
  if (!major || !minor) return std::nullopt;
  return TFirmware{static_cast<std::uint8_t>(*major), static_cast<std::uint8_t>(*minor)};
}

std::optional<double> ParseShare(std::string_view text) {
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  // The negated range test also rejects NaN, which from_chars can produce and which fails both
  // comparisons.
  if (!(value >= 0.0 && value <= 1.0)) return std::nullopt;
  return value;
}

std::optional<TModel> ParseModel(std::string_view text) {
  if (text == "e") return TModel::Ethernet;
  if (text == "din") return TModel::Din;
  return std::nullopt;
}

// "pty" plugs a pseudo-terminal, an outside program, into the serial line.
std::optional<TPlug> ParsePlug(std::string_view text) {
  if (text == "loop") return TPlug::Loop;
  if (text == "pty") return TPlug::External;
  return std::nullopt;
}

std::uint32_t HostOrder(const IpAddress& address) { return ntohl(address.Value()); }

bool InLoopbackNet(const IpAddress& address) { return address.bytes[0] == 127; }

class TOptionParser {
public:
  explicit TOptionParser(std::span<const std::string_view> args) : scanner_(args) {}

  // Address checks run only when no option failed, so they see only values that parsed.
  TParsedSimOptions Run() {
    while (scanner_.Next()) Dispatch(scanner_.Name());
    if (!scanner_.Failed()) CheckAddresses();
    return scanner_.Result<TParsedSimOptions>(options_);
  }

private:
  void Dispatch(std::string_view name) {
    if (name == "--help" || name == "-h") return scanner_.Flag(options_.Help);
    if (name == "--silent") return scanner_.Flag(options_.Faults.Silent);
    if (name == "--log") return scanner_.Flag(options_.Log);
    if (name == "--wrong-length") return scanner_.Flag(options_.Faults.WrongLength);
    if (name == "--address") return Set(options_.Address, ParseIp, "нужен адрес IPv4");
    if (name == "--broadcast") return Set(options_.Broadcast, ParseIp, "нужен адрес IPv4");
    if (name == "--mac")
      return Set(options_.Mac, ParseMac, "нужен MAC-адрес вида 00-1A-2B-3C-4D-5E");
    if (name == "--count") return scanner_.Integer(options_.Count, 1, kMaxCount);
    if (name == "--port") return scanner_.Integer(options_.Port, 1, 65535);
    if (name == "--tcp-port") return scanner_.Integer(options_.TcpPort, 1, 65535);
    if (name == "--model") return Set(options_.Model, ParseModel, "нужно e или din");
    if (name == "--firmware") return Set(options_.Firmware, ParseFirmware, "нужна версия вида 1.7");
    if (name == "--text") return Text(options_.Text, kTextField);
    if (name == "--password") return Text(options_.Password, kMaxPassword);
    if (name == "--serial") return Set(options_.Plug, ParsePlug, "нужно loop или pty");
    if (name == "--drop") return Set(options_.Faults.DropRate, ParseShare, "нужна доля от 0 до 1");
    if (name == "--delay") return scanner_.Integer(options_.Faults.DelayMs, 0, 60000);
    // 4294967295 is 2^32 - 1, the top of the unsigned 32-bit range.
    if (name == "--seed") return scanner_.Integer(options_.Faults.Seed, 0, 4294967295L);
    if (name == "--restart-ms") return scanner_.Integer(options_.RestartMs, 0, 60000);
    // Any name not matched above is reported as unknown, including names that differ only in case.
    scanner_.UnknownOption();
  }

  // target takes the value that parse reads; need says what a right value looks like.
  template <typename T, typename Parse>
  void Set(T& target, Parse parse, std::string_view need) {
    // target changes only when parse yields a value, so a bad value leaves the default in place.
    if (const auto value = scanner_.ParsedValue(parse, need)) target = *value;
  }

  void Text(std::string& target, std::size_t maxBytes) {
    const auto text = scanner_.Value();
    if (!text) return;
    // The length is measured after Windows-1251 conversion, but target keeps the original UTF-8
    // text.
    if (Cp1251Length(*text) > maxBytes) {
      return scanner_.WrongValue(*text, "не длиннее " + std::to_string(maxBytes) + " символов");
    }
    target = *text;
  }

  // Either every gateway is on loopback or none is: a loopback set must never reach further.
  void CheckAddresses() {
    const std::uint64_t last = std::uint64_t{HostOrder(options_.Address)} + options_.Count - 1;
    if (last > 0xFFFFFFFFu) return scanner_.Fail("адреса шлюзов выходят за 255.255.255.255");
    const bool firstLoopback = InLoopbackNet(options_.Address);
    const bool lastLoopback =
        InLoopbackNet(IpAddress::FromValue(htonl(static_cast<std::uint32_t>(last))));
    if (firstLoopback != lastLoopback) {
      return scanner_.Fail("адреса шлюзов должны быть все внутри 127.0.0.0/8 или все вне его");
    }
    // The broadcast address is checked only for loopback gateways; outside loopback any given
    // broadcast address is accepted.
    if (firstLoopback && options_.Broadcast && !InLoopbackNet(*options_.Broadcast)) {
      scanner_.Fail(
          "для шлюзов на 127.0.0.0/8 широковещательный адрес должен быть внутри 127.0.0.0/8");
    }
  }

  TOptionScanner scanner_;
  TSimOptions options_;
};

// Treats the six bytes as a 48-bit big-endian number, adds offset and writes back the low six
// bytes, so carries cross bytes: 00-1A-2B-3C-4D-FF + 1 gives 00-1A-2B-3C-4E-00.
MacAddress MacPlus(const MacAddress& mac, unsigned offset) {
  std::uint64_t value = 0;
  for (const std::uint8_t b : mac.bytes) value = value << 8 | b;
  value += offset;
  MacAddress result;
  for (int i = 5; i >= 0; --i, value >>= 8)
    result.bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value);
  return result;
}

}  // namespace

TParsedSimOptions ParseSimOptions(std::span<const std::string_view> args) {
  return TOptionParser(args).Run();
}

bool LoopbackOnly(const TSimOptions& options) { return InLoopbackNet(options.Address); }

IpAddress BroadcastAddress(const TSimOptions& options) {
  if (options.Broadcast) return *options.Broadcast;
  return LoopbackOnly(options) ? IpAddress{{127, 255, 255, 255}} : IpAddress{{255, 255, 255, 255}};
}

TGatewaySetup GatewaySetupFor(const TSimOptions& options, unsigned index) {
  TGatewaySetup setup;
  setup.Model = options.Model;
  // The index is added in host order and the result is converted back to network order;
  // CheckAddresses keeps address + index within 32 bits for every index below Count.
  setup.Ip = IpAddress::FromValue(htonl(HostOrder(options.Address) + index));
  setup.Mac = MacPlus(options.Mac, index);
  setup.Firmware = options.Firmware;
  setup.Text = options.Text;
  setup.Password = options.Password;
  setup.TcpPort = options.TcpPort;
  return setup;
}

std::string SimUsage() {
  return "Использование: gksl-sim [параметры]\n"
         "Виртуальные шлюзы ГКСЛ-Е (ГКСЛ-Е-DIN) для работы и тестов без оборудования: отвечают на\n"
         "поиск, запись настроек, перезапуск и тестовые команды по UDP и передают байты\n"
         "последовательного порта через свой TCP порт. Работает до SIGINT или SIGTERM.\n"
         "  --address A        адрес IPv4 первого шлюза (127.0.0.10); шлюз k получает A + k\n"
         "  --count N          количество шлюзов (1), у каждого свой MAC-адрес\n"
         "  --mac M            MAC-адрес первого шлюза (00-1A-2B-3C-4D-5E); шлюз k получает M + k\n"
         "  --port P           служебный порт UDP (1030)\n"
         "  --tcp-port P       прозрачный порт TCP последовательного канала (4001)\n"
         "  --broadcast A      широковещательный адрес для приема поиска (127.255.255.255 для\n"
         "                     шлюзов на 127.0.0.0/8, иначе 255.255.255.255)\n"
         "  --model e|din      модель: e - \"ГКСЛ-Е\", din - \"ГКСЛ-Е-DIN\" (e)\n"
         "  --firmware H.L     версия прошивки (1.7); 1.0 - старая прошивка с короткими кадрами\n"
         "  --text T           текстовый идентификатор (до 16 символов)\n"
         "  --password T       пароль доступа ГКСЛ-Е-DIN (до 15 символов, по умолчанию пустой)\n"
         "  --serial loop|pty  последовательный порт: loop - заглушка-петля (по умолчанию),\n"
         "                     pty - псевдотерминал для каждого шлюза, его путь выводится\n"
         "  --restart-ms MS    время перезапуска после команды \"R\", мс (500)\n"
         "  --log              выводить каждый принятый пакет: \"принят\", адрес приема, мс от\n"
         "                     запуска, длина и байты в шестнадцатеричном виде\n"
         "Неисправности:\n"
         "  --drop RATE        терять долю ответов от 0 до 1 (0)\n"
         "  --delay MS         задерживать ответы, мс (0)\n"
         "  --seed N           начальное число для потери ответов (1)\n"
         "  --silent           не отвечать совсем\n"
         "  --wrong-length     отвечать пакетом на байт длиннее\n"
         "Шлюзы на 127.0.0.0/8 отвечают только отправителям из 127.0.0.0/8.\n"
         "Коды выхода: 0 - остановлен сигналом, 1 - не удалось открыть сокет, 2 - неверные "
         "параметры.\n";
}
