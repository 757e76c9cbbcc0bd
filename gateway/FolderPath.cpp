/*
 * Splits and joins folder paths as text and tests what exists at a path.
 */
#include "gateway/FolderPath.h"

#include <filesystem>
#include <system_error>

std::string FolderOf(const std::string& path) {
  return std::filesystem::path(path).parent_path().string();
}

std::string PathInFolder(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

bool FileExists(const std::string& path) {
  // The error_code overloads report a failure, such as a denied permission, as false instead of
  // throwing.
  std::error_code ignored;
  return std::filesystem::is_regular_file(path, ignored);
}

bool PathExists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(path, ignored);
}
