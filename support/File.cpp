/*
 * Wraps one POSIX descriptor behind the Windows-style parameters of open, and maps access and
 * creation onto open flags. Each operation ends in Succeed or Fail, which record the error state
 * and may throw. System calls repeat on EINTR. ReadLine reads a block, finds the line with
 * SplitLine and TakeLine, then seeks back over the bytes past it. Fastini's parser applies the
 * same SplitLine to a buffer in memory, so both cut lines alike.
 */
#include "support/File.h"

#include <cerrno>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int AccessFlags(TFileAccess access) {
  switch (access) {
    case TFileAccess::GenericRead:
      return O_RDONLY;
    case TFileAccess::GenericWrite:
      return O_WRONLY;
    case TFileAccess::GenericReadWrite:
      return O_RDWR;
  }
  // Reached only for a value outside the enumerators.
  return O_RDONLY;
}

int CreationFlags(TFileCreation creation) {
  switch (creation) {
    case TFileCreation::CreateNew:
      return O_CREAT | O_EXCL;
    case TFileCreation::CreateAlways:
      return O_CREAT | O_TRUNC;
    case TFileCreation::OpenExisting:
      return 0;
    case TFileCreation::OpenAlways:
      return O_CREAT;
    case TFileCreation::TruncateExisting:
      // Without O_CREAT a missing file fails with ENOENT.
      return O_TRUNC;
  }
  return 0;
}

int Whence(TSeekMethod method) {
  switch (method) {
    case TSeekMethod::FileBegin:
      return SEEK_SET;
    case TSeekMethod::FileCurrent:
      return SEEK_CUR;
    case TSeekMethod::FileEnd:
      return SEEK_END;
  }
  return SEEK_SET;
}

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

TFile::TFile(bool throwOnError) : throwOnError_(throwOnError) {}

TFile::TFile(const std::string& fileName, TFileAccess access, bool throwOnError,
             TFileAttributes attributes, TFileCreation creation, TFileSharing sharing)
    : throwOnError_(throwOnError) {
  Open(fileName, access, attributes, creation, sharing);
}

TFile::~TFile() {
  if (IsOpen()) ::close(handle_);
}

bool TFile::Succeed() {
  hasError_ = false;
  lastError_ = 0;
  return true;
}

bool TFile::Fail(int error) {
  hasError_ = true;
  lastError_ = static_cast<std::uint32_t>(error);
  // Thrown only after the error state is recorded, so a catcher can still read LastError.
  if (throwOnError_) throw 0;
  return false;
}

bool TFile::Open(const std::string& fileName, TFileAccess access, TFileAttributes /*attributes*/,
                 TFileCreation creation, TFileSharing /*sharing*/, TNewFileAccess newFile) {
  if (IsOpen()) return Fail(EBUSY);
  int flags = AccessFlags(access) | CreationFlags(creation) | O_CLOEXEC;
  // Used only when O_CREAT actually creates the file; the process umask still removes bits.
  const mode_t mode = newFile == TNewFileAccess::OwnerOnly ? 0600 : 0666;
  int handle;
  do handle = ::open(fileName.c_str(), flags, mode);
  while (handle < 0 && errno == EINTR);
  if (handle < 0) return Fail(errno);
  struct stat info {};
  // POSIX lets a folder be opened read-only, so it is refused here. A failing fstat is not treated
  // as an error.
  if (::fstat(handle, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(handle);
    return Fail(EISDIR);
  }
  handle_ = handle;
  return Succeed();
}

bool TFile::Close() {
  if (!IsOpen()) return Fail(EBADF);
  int result = ::close(handle_);
  handle_ = -1;
  // The handle is gone even when close reports an error, so it is never closed twice.
  return result == 0 ? Succeed() : Fail(errno);
}

bool TFile::Write(const void* data, std::uint32_t count) {
  lastCount_ = 0;
  if (data == nullptr) return Fail(EINVAL);
  ssize_t moved;
  do moved = ::write(handle_, data, count);
  while (moved < 0 && errno == EINTR);
  if (moved < 0) return Fail(errno);
  lastCount_ = static_cast<std::uint32_t>(moved);
  // A short write (disk full, file size limit) is a failure without a system error code.
  return lastCount_ == count ? Succeed() : Fail(0);
}

bool TFile::Read(void* buffer, std::uint32_t count) {
  lastCount_ = 0;
  if (buffer == nullptr) return Fail(EINVAL);
  ssize_t moved;
  do moved = ::read(handle_, buffer, count);
  while (moved < 0 && errno == EINTR);
  if (moved < 0) return Fail(errno);
  lastCount_ = static_cast<std::uint32_t>(moved);
  // A short read, including the end of the file, is Fail(0): false, LastError 0, LastCount the
  // bytes read.
  return lastCount_ == count ? Succeed() : Fail(0);
}

bool TFile::Flush() { return ::fsync(handle_) == 0 ? Succeed() : Fail(errno); }

bool TFile::Seek(std::int64_t distance, TSeekMethod method) {
  return ::lseek(handle_, distance, Whence(method)) >= 0 ? Succeed() : Fail(errno);
}

bool TFile::SeekTo(std::uint64_t position) {
  // Keeps the cast to a signed offset from turning a huge position negative.
  if (position > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return Fail(EINVAL);
  return Seek(static_cast<std::int64_t>(position), TSeekMethod::FileBegin);
}

std::uint64_t TFile::Position() {
  off_t position = ::lseek(handle_, 0, SEEK_CUR);
  if (position < 0) {
    Fail(errno);
    return NoPosition;
  }
  Succeed();
  return static_cast<std::uint64_t>(position);
}

std::uint64_t TFile::Size() {
  struct stat info {};
  if (::fstat(handle_, &info) != 0) {
    Fail(errno);
    return 0;
  }
  Succeed();
  return static_cast<std::uint64_t>(info.st_size);
}

bool TFile::ReadLine(char* buffer, std::size_t size) {
  if (buffer == nullptr || size == 0) return Fail(EINVAL);
  buffer[0] = '\0';
  ssize_t got;
  // size - 1 leaves room for the terminating NUL.
  do got = ::read(handle_, buffer, size - 1);
  while (got < 0 && errno == EINTR);
  if (got < 0) return Fail(errno);
  if (got == 0) {
    Succeed();
    return false;
  }
  const TLineSpan line = SplitLine(buffer, static_cast<std::size_t>(got));
  // length <= got <= size - 1, so the NUL stays inside the buffer.
  buffer[line.length] = '\0';
  // Give back what belongs to the next line.
  if (::lseek(handle_, static_cast<off_t>(line.taken) - got, SEEK_CUR) < 0) return Fail(errno);
  return Succeed();
}

TLineSpan SplitLine(const char* bytes, std::size_t count) {
  const std::size_t taken = TakeLine(bytes, count);
  // "ab\r\n" takes 4 and length 2; "ab\n" takes 3 and length 2; "ab" takes 2 and length 2.
  if (taken >= 2 && IsLineEnd(bytes[taken - 2])) return {taken, taken - 2};
  if (taken >= 1 && IsLineEnd(bytes[taken - 1])) return {taken, taken - 1};
  return {taken, taken};
}

std::size_t TakeLine(const char* bytes, std::size_t count) {
  std::size_t lineEnds = 0;
  std::size_t taken = 0;
  for (; taken < count; ++taken) {
    bool lineEnd = IsLineEnd(bytes[taken]);
    // Stops at a third line end, or at an ordinary byte after any line end: "\r\n\r\n" takes 2,
    // and "\nab" takes 1 as an empty line.
    if (lineEnd ? lineEnds == 2 : lineEnds > 0) break;
    if (lineEnd) ++lineEnds;
  }
  return taken;
}
