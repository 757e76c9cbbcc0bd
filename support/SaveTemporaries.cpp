#include "support/SaveTemporaries.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <system_error>

#include <signal.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSuffix = ".tmp";

bool IsDecimal(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A process that has ended; one that runs under another user still exists (EPERM).
bool HasEnded(long pid) { return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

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
    if (!writer || *writer == ::getpid() || !HasEnded(*writer)) continue;
    std::error_code ignored;
    if (entry->is_regular_file(ignored)) fs::remove(entry->path(), ignored);
  }
}
