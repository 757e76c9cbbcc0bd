// gksl-sim: one process that plays one or many gateways "ГКСЛ-Е" / "ГКСЛ-Е-DIN" on the network,
// for users without hardware and for the tests of the gateway toolkit. Serves until SIGINT or
// SIGTERM.
#include "tools/gksl-sim/NetworkLoop.h"
#include "tools/gksl-sim/SimOptions.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kExitSocket = 1;
constexpr int kExitUsage = 2;

void Say(const std::string& line) {
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void Complain(const std::string& line) { std::fputs(("gksl-sim: " + line + "\n").c_str(), stderr); }

// A thousand gateways take two or three descriptors each.
void RaiseDescriptorLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

// SIGINT and SIGTERM arrive through a descriptor that the poll loop watches, so nothing runs in a
// signal handler. A TCP client that has gone must not end the program: its write fails instead.
int StopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  if (sigprocmask(SIG_BLOCK, &signals, nullptr) != 0) return -1;
  signal(SIGPIPE, SIG_IGN);
  return signalfd(-1, &signals, SFD_CLOEXEC);
}

std::string ReadyLine(const TSimOptions& options) {
  const std::string model = options.Model == TModel::Din ? "ГКСЛ-Е-DIN" : "ГКСЛ-Е";
  const std::string first = IpToStr(GatewaySetupFor(options, 0).Ip);
  const std::string last = IpToStr(GatewaySetupFor(options, options.Count - 1).Ip);
  return "Готово: шлюзов " + std::to_string(options.Count) + " (" + model + "), адреса " + first +
         " - " + last + ", UDP порт " + std::to_string(options.Port) + ", TCP порт " +
         std::to_string(options.TcpPort) + ", широковещательный адрес " +
         IpToStr(BroadcastAddress(options));
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const TParsedSimOptions parsed = ParseSimOptions(args);
  if (!parsed.Ok) {
    Complain(parsed.Error + " (--help: справка)");
    return kExitUsage;
  }
  const TSimOptions& options = parsed.Options;
  if (options.Help) {
    std::fputs(SimUsage().c_str(), stdout);
    return 0;
  }
  RaiseDescriptorLimit();
  const int stop = StopSignals();
  if (stop < 0) {
    Complain("не удалось перехватить SIGINT и SIGTERM");
    return kExitSocket;
  }
  TNetworkLoop loop(options, Say, Complain);
  if (!loop.Open()) return kExitSocket;
  Say(ReadyLine(options));
  loop.Run(stop);
  close(stop);
  return 0;
}
