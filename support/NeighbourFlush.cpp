#include "support/NeighbourFlush.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Where Debian and others keep iproute2's program.
const char* IpProgram() {
  for (const char* path : {"/usr/sbin/ip", "/sbin/ip", "/usr/bin/ip", "/bin/ip"})
    if (access(path, X_OK) == 0) return path;
  return nullptr;
}

// In the child of a fork only async-signal-safe calls are allowed: everything else is prepared
// before.
[[noreturn]] void ExecQuietly(char* const argv[]) {
  const int null = open("/dev/null", O_RDWR);
  if (null >= 0) {
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
  }
  execve(argv[0], argv, environ);
  _exit(127);
}

}  // namespace

bool StartDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> pointers;
  for (const std::string& arg : argv) pointers.push_back(const_cast<char*>(arg.c_str()));
  pointers.push_back(nullptr);

  // Two forks: the middle process ends at once and is reaped here, so the program itself is
  // adopted by init and never becomes our zombie. The only wait is for that middle process.
  const pid_t middle = fork();
  if (middle < 0) return false;
  if (middle == 0) {
    setsid();
    const pid_t program = fork();
    if (program == 0) ExecQuietly(pointers.data());
    _exit(program < 0 ? 1 : 0);
  }
  int status = 0;
  pid_t reaped = -1;
  do {
    reaped = waitpid(middle, &status, 0);
  } while (reaped < 0 && errno == EINTR);
  return reaped == middle && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void TSystemNeighbourFlush::Start() {
  const char* ip = IpProgram();
  if (ip == nullptr) return;
  StartDetached({ip, "neigh", "flush", "all"});
}
