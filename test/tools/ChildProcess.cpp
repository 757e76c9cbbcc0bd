/*
 * Starts a program with fork and exec, with its standard output and standard error each on a pipe,
 * so a test can read its output line by line under time limits, send it signals, wait for its exit
 * status and collect its error output. Incomplete output is held in buffer_, and each complete
 * line read is kept in lines_. Wait sets ended_ and status_ once the child is reaped, so Signal
 * and the destructor leave that process alone afterwards. The destructor kills and reaps a child
 * that is still running, then closes both read ends.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::string> MergedEnvironment(const std::vector<std::string>& extra) {
  std::vector<std::string> merged;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    // The name keeps its '=', so an extra "PATH=" entry does not replace a "PATHEXT" entry.
    const std::string name = text.substr(0, text.find('=') + 1);
    bool replaced = false;
    for (const std::string& e : extra) replaced = replaced || e.starts_with(name);
    if (!replaced) merged.push_back(text);
  }
  merged.insert(merged.end(), extra.begin(), extra.end());
  return merged;
}

// The pointers point into texts, so they are valid only while texts lives unchanged. The trailing
// null ends the list, as exec expects.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

TChildProcess::TChildProcess(std::vector<std::string> argv, std::vector<std::string> environment) {
  int out[2];
  int err[2];
  if (pipe2(out, O_CLOEXEC) != 0) return;
  if (pipe2(err, O_CLOEXEC) != 0) return;
  std::vector<std::string> env = MergedEnvironment(environment);
  // Both lists are built before fork, so the child only has to redirect its output and exec.
  auto argvPointers = Pointers(argv);
  auto envPointers = Pointers(env);
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ == 0) {
    // A test that dies without its destructors (killed, or its output cut off) takes the program
    // with it instead of leaving it serving.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent ended before prctl took effect, the child has a different parent and exits
    // instead of running unwatched.
    if (getppid() != parent) _exit(127);
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    // execvpe returns only on failure, and the child then exits with 127.
    execvpe(argvPointers[0], argvPointers.data(), envPointers.data());
    _exit(127);
  }
  // The parent closes the write ends, so reads see end of file once the child and its descendants
  // have closed theirs.
  close(out[1]);
  close(err[1]);
  out_ = out[0];
  err_ = err[0];
}

TChildProcess::~TChildProcess() {
  if (pid_ > 0 && !ended_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (out_ >= 0) close(out_);
  if (err_ >= 0) close(err_);
}

std::optional<std::string> TChildProcess::ReadLine(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    // A complete line already in the buffer is returned without polling, even after the deadline.
    if (const auto end = buffer_.find('\n'); end != std::string::npos) {
      std::string line = buffer_.substr(0, end);
      buffer_.erase(0, end + 1);
      lines_.push_back(line);
      return line;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd entry{out_, POLLIN, 0};
    // On a time-out or an error nothing is returned, and any incomplete line stays in buffer_.
    if (poll(&entry, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
    char chunk[4096];
    const ssize_t n = read(out_, chunk, sizeof chunk);
    // A read of 0 is end of file: the child closed its output.
    if (n <= 0) return std::nullopt;
    buffer_.append(chunk, static_cast<std::size_t>(n));
  }
}

std::optional<std::string> TChildProcess::ReadUntil(
    const std::function<bool(const std::string&)>& test, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // The remaining time is clamped at 0, so a line already buffered is still returned after the
    // deadline.
    const auto line = ReadLine(std::max(left, std::chrono::milliseconds(0)));
    if (!line) return std::nullopt;
    if (test(*line)) return line;
  }
}

std::optional<std::string> TChildProcess::ReadUntilLine(const std::string& line,
                                                        std::chrono::milliseconds timeout) {
  return ReadUntil([&line](const std::string& l) { return l == line; }, timeout);
}

void TChildProcess::Signal(int signal) {
  if (pid_ > 0 && !ended_) kill(pid_, signal);
}

std::optional<int> TChildProcess::Wait(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (!ended_) {
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      ended_ = true;
      // A normal exit gives the exit code; death by a signal gives the negative signal number, so
      // SIGKILL gives -9.
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
      break;
    }
    if (Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return status_;
}

std::vector<std::string> TChildProcess::ErrorLines() {
  const std::string text = ErrorText();
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    // A last piece without an LF is kept as a line, and a trailing LF adds no empty line.
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

std::string TChildProcess::ErrorText() {
  std::string text;
  char chunk[4096];
  pollfd entry{err_, POLLIN, 0};
  // The poll timeout is zero, so this reads only what is available now. What was read is consumed,
  // so a second call returns only output written since.
  while (poll(&entry, 1, 0) > 0) {
    const ssize_t n = read(err_, chunk, sizeof chunk);
    if (n <= 0) break;
    text.append(chunk, static_cast<std::size_t>(n));
  }
  return text;
}
