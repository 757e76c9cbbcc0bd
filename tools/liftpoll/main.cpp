// liftpoll: the dispatching centre and the gateway's transparent port in one console program.
// It listens where a lift simulator connects and polls the lift with MODBUS-LIFT requests.
#include "tools/liftpoll/Console.h"
#include "tools/liftpoll/PollModes.h"

#include <string_view>
#include <vector>

namespace {

int Run(TGatewayPort& port, const TPollOptions& options) {
  switch (options.Mode) {
    case TPollMode::Once:
      return RunOnce(port, options);
    case TPollMode::Raw:
      return RunRaw(port, options);
    case TPollMode::Bench:
      return RunBench(port, options);
    case TPollMode::Monitor:
      break;
  }
  return RunMonitor(port, options);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const TParsedPollOptions parsed = ParsePollOptions(args);
  if (!parsed.Ok) {
    Complain(parsed.Error + " (--help: справка)");
    return kExitUsage;
  }
  const TPollOptions& options = parsed.Options;
  if (options.Help) {
    std::fputs(PollUsage().c_str(), stdout);
    return 0;
  }
  TGatewayPort port;
  if (!port.Listen(options.ListenAddress, options.Port)) {
    Complain(port.Error());
    return kExitUsage;
  }
  Say("Слушаю " + options.ListenAddress + ":" + std::to_string(port.BoundPort()));
  return Run(port, options);
}
