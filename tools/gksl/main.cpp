// gksl: the gateway finder's work for scripts and for engineers at a terminal. It searches,
// checks, shows, saves and compares gateways and keeps lists of them with the same code as the
// finder window; the finder's messages go to standard error, the results to standard output.
#include <string_view>
#include <vector>

#include "support/Func.h"
#include "tools/gksl/Console.h"
#include "tools/gksl/GkslCommands.h"
#include "tools/gksl/GkslSettings.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const TParsedGkslOptions parsed = ParseGkslOptions(args);
  if (!parsed.Ok) {
    Complain(parsed.Error + " (--help: справка)");
    return kExitUsage;
  }
  const TGkslOptions& options = parsed.Options;
  if (options.Help) {
    std::fputs(GkslUsage().c_str(), stdout);
    return kExitOk;
  }
  const std::string workFolder = InitWorkFolder();
  const std::string settings = SettingsPath(options, workFolder);
  return RunCommand(options, ResolveOptions(options, settings), workFolder);
}
