#include "support/FileReplace.h"

#include <cerrno>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/SaveTemporaries.h"

namespace fs = std::filesystem;

namespace {

// As many links in a row as the system itself follows before it gives up (ELOOP).
constexpr int kMaxLinks = 40;

// The file that a save of fileName replaces: fileName itself, or where its chain of symbolic links
// ends, whether that file exists or not. Nothing for a chain that never ends.
std::optional<fs::path> SaveTarget(const std::string& fileName) {
  fs::path path(fileName);
  for (int link = 0; link <= kMaxLinks; ++link) {
    std::error_code error;
    if (!fs::is_symlink(path, error)) return path;
    const fs::path target = fs::read_symlink(path, error);
    if (error) return std::nullopt;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return std::nullopt;
}

// Makes a rename in the folder survive a crash; a folder that cannot be synced changes nothing.
void SyncFolderOf(const fs::path& file) {
  const fs::path parent = file.parent_path();
  const char* folder = parent.empty() ? "." : parent.c_str();
  int handle = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return;
  ::fsync(handle);
  ::close(handle);
}

// A fresh file that did not exist before; a name that is taken is skipped. Readable by nobody but
// the owner until it gets the mode of the file it replaces.
bool CreateTemporary(TFile& file, const std::string& fileName, TNewFileAccess access,
                     std::string& temporaryName) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    temporaryName = TemporaryNameFor(fileName);
    if (file.Open(temporaryName, TFileAccess::GenericWrite, TFileAttributes::AttributeNormal,
                  TFileCreation::CreateNew, TFileSharing::ShareRead, access))
      return true;
    if (file.LastError() != EEXIST) return false;
  }
  return false;
}

// Gives the temporary the owner and group of the file it replaces where the process may (the owner
// only as root, the group as one of its members); otherwise they stay the process's own.
void KeepOwner(const std::string& temporaryName, const struct stat& replaced) {
  const char* name = temporaryName.c_str();
  if (::chown(name, replaced.st_uid, replaced.st_gid) == 0) return;
  [[maybe_unused]] const int groupOnly = ::chown(name, static_cast<uid_t>(-1), replaced.st_gid);
}

// The mode is set after the owner: a change of owner clears the set-id bits.
bool TakeOverAttributes(const std::string& temporaryName, const struct stat& replaced) {
  KeepOwner(temporaryName, replaced);
  return ::chmod(temporaryName.c_str(), replaced.st_mode & 07777) == 0;
}

bool WriteTemporary(TFile& file, std::string_view bytes) {
  const char* data = bytes.empty() ? "" : bytes.data();
  bool written = file.Write(data, static_cast<std::uint32_t>(bytes.size())) && file.Flush();
  return file.Close() && written;
}

}  // namespace

bool ReplaceFileContent(const std::string& fileName, std::string_view bytes,
                        TNewFileAccess newFile) {
  if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) return false;
  const std::optional<fs::path> target = SaveTarget(fileName);
  if (!target) return false;
  const std::string targetName = target->string();
  RemoveStaleTemporaries(targetName);

  struct stat replaced {};
  const bool exists = ::stat(targetName.c_str(), &replaced) == 0;
  // A file the user may not write stays as it is, as opening it for writing would refuse.
  if (exists && ::faccessat(AT_FDCWD, targetName.c_str(), W_OK, AT_EACCESS) != 0) return false;
  TFile file;
  std::string temporaryName;
  if (!CreateTemporary(file, targetName, exists ? TNewFileAccess::OwnerOnly : newFile,
                       temporaryName))
    return false;
  bool ready =
      WriteTemporary(file, bytes) && (!exists || TakeOverAttributes(temporaryName, replaced));
  if (!ready || ::rename(temporaryName.c_str(), targetName.c_str()) != 0) {
    ::unlink(temporaryName.c_str());
    return false;
  }
  SyncFolderOf(*target);
  return true;
}
