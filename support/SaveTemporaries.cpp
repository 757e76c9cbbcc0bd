#include "support/SaveTemporaries.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSuffix = ".tmp";

bool IsDecimal(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A temporary this much older than the process that bears its writer's id now was written by an
// earlier process of that id; the margin covers the coarse clocks of the start time.
constexpr double kReusedIdMarginSeconds = 2.0;

// A process that has ended; one that runs under another user still exists (EPERM).
bool HasEnded(long pid) { return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

// When the system was started, in seconds since the epoch ("btime" of /proc/stat).
std::optional<double> BootTime() {
  std::ifstream stat("/proc/stat");
  for (std::string word; stat >> word;) {
    double seconds = 0;
    if (word == "btime" && stat >> seconds) return seconds;
  }
  return std::nullopt;
}

// When the process with this id was started, in seconds since the epoch; nothing without /proc.
std::optional<double> ProcessStart(long pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return std::nullopt;
  // The fields after the command in parentheses, from the state on: the start time in clock
  // ticks after the boot is the 20th of them.
  std::istringstream fields(line.substr(line.rfind(')') + 1));
  std::string field;
  for (int i = 0; i < 20 && fields >> field;) ++i;
  const std::optional<double> boot = BootTime();
  if (!fields || !boot) return std::nullopt;
  return *boot + std::strtod(field.c_str(), nullptr) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

double ModifiedAt(const struct stat& info) {
  return static_cast<double>(info.st_mtim.tv_sec) + info.st_mtim.tv_nsec / 1e9;
}

// The writer is gone: it ended, or its id belongs to a process started after the temporary was
// last written (after a restart of the system or of a container, this process's own id too).
bool WriterIsGone(long pid, const struct stat& temporary) {
  if (pid != ::getpid() && HasEnded(pid)) return true;
  const std::optional<double> started = ProcessStart(pid);
  return started && ModifiedAt(temporary) < *started - kReusedIdMarginSeconds;
}

}  // namespace

std::string TemporaryNameFor(const std::string& fileName) {
  static std::atomic<unsigned> counter{0};
  return fileName + "." + std::to_string(::getpid()) + "." + std::to_string(counter++) + ".tmp";
}

std::optional<long> TemporaryWriter(std::string_view entryName, std::string_view fileName) {
  if (fileName.empty() || !entryName.starts_with(fileName) || !entryName.ends_with(kSuffix))
    return std::nullopt;
  entryName.remove_suffix(kSuffix.size());
  entryName.remove_prefix(fileName.size());
  // What is left: ".<pid>.<number>".
  const std::size_t dot = entryName.find('.', 1);
  if (!entryName.starts_with('.') || dot == std::string_view::npos) return std::nullopt;
  const std::string_view pid = entryName.substr(1, dot - 1);
  if (!IsDecimal(pid) || !IsDecimal(entryName.substr(dot + 1))) return std::nullopt;
  long value = 0;
  const auto [end, error] = std::from_chars(pid.data(), pid.data() + pid.size(), value);
  if (error != std::errc() || value <= 0 || static_cast<pid_t>(value) != value) return std::nullopt;
  return value;
}

void RemoveStaleTemporaries(const std::string& filePath) {
  const fs::path path(filePath);
  const std::string fileName = path.filename().string();
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::optional<long> writer = TemporaryWriter(entry->path().filename().string(), fileName);
    struct stat info {};
    if (!writer || ::lstat(entry->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (WriterIsGone(*writer, info)) ::unlink(entry->path().c_str());
  }
}
