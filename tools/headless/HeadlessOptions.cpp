/*
 * Parses the headless lift's command line with the shared option scanner into a help flag and a
 * settings-file name. Ok and Error come from the scanner once every argument is read.
 */
#include "tools/headless/HeadlessOptions.h"

#include "tools/common/OptionScanner.h"

namespace {

// Returns with nothing stored when the scanner yields no value. An empty value is stored and then
// reported as a failure.
void TakeSettingsFile(TOptionScanner& scanner, THeadlessOptions& options) {
  const auto file = scanner.Value();
  if (!file) return;
  options.SettingsFile = *file;
  if (options.SettingsFile.empty()) scanner.Fail("у параметра --settings пустое значение");
}

}  // namespace

TParsedHeadlessOptions ParseHeadlessOptions(std::span<const std::string_view> args) {
  TParsedHeadlessOptions parsed;
  TOptionScanner scanner(args);
  while (scanner.Next()) {
    // This tool matches its flags and unknown arguments as typed, "=value" included: "--help=1"
    // is an unknown argument here, quoted whole.
    if (scanner.Argument() == "--help" || scanner.Argument() == "-h") {
      parsed.Options.Help = true;
    } else if (scanner.Name() == "--settings") {
      TakeSettingsFile(scanner, parsed.Options);
    } else {
      scanner.UnknownArgument();
    }
  }
  // Any Fail or unknown argument during the loop makes the whole parse not ok.
  parsed.Ok = !scanner.Failed();
  parsed.Error = scanner.Error();
  return parsed;
}

std::string HeadlessUsage() {
  return "Использование: trevolk-headless [--settings ФАЙЛ]\n"
         "Лифт MODBUS-LIFT без окон: читает настройки, как главное окно при запуске (по умолчанию\n"
         "\"Trevolk.ini\" в рабочей папке; файл никогда не записывается), подключается к ГКСЛ-Е и\n"
         "отвечает на запросы до SIGINT или SIGTERM. Тексты строки состояния выводятся строками\n"
         "\"[панель] текст\".\n"
         "  --settings ФАЙЛ   другой файл настроек; протокол пишется в его папку\n";
}
