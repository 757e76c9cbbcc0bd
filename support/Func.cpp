/*
 * Finds the folder the program keeps its files in and holds the program's single settings file
 * open through the global Settings pointer. InitWorkFolder or SetWorkFolder fills the file-local
 * workFolder, which OpenSettings joins with the file name, so one of them should run before
 * OpenSettings. The bounds helpers go through Settings and do nothing while it is null, that is
 * before OpenSettings and after CloseSettings.
 */
#include "support/Func.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

TFastIniFile* Settings = nullptr;

namespace {

std::string workFolder;

// An empty folder stays empty; "/tmp" becomes "/tmp/" and "/tmp/" is kept as it is.
std::string WithTrailingSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// The shared data location: $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
std::string DataFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome != nullptr && dataHome[0] == '/') return dataHome;
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/share";
  return {};
}

std::string ExecutableFolder() {
  std::error_code error;
  fs::path executable = fs::read_symlink("/proc/self/exe", error);
  // Falls back to the current folder when the link can't be read.
  if (error || !executable.has_parent_path()) return "./";
  return executable.parent_path().string();
}

}  // namespace

std::string InitWorkFolder(std::string_view programName, std::string executableDir) {
  std::error_code error;
  std::string dataFolder = DataFolder();
  if (!dataFolder.empty()) {
    fs::create_directories(dataFolder, error);
    std::string programFolder = WithTrailingSlash(dataFolder) + std::string(programName);
    // Example: XDG_DATA_HOME unset and HOME=/home/u give /home/u/.local/share/Trevolk. The errors
    // of both creates are not checked; is_directory alone decides whether the folder is used.
    fs::create_directory(programFolder, error);
    if (fs::is_directory(programFolder, error)) {
      workFolder = WithTrailingSlash(programFolder);
      return workFolder;
    }
  }
  workFolder = WithTrailingSlash(executableDir.empty() ? ExecutableFolder() : executableDir);
  return workFolder;
}

const std::string& WorkFolder() { return workFolder; }

void SetWorkFolder(std::string folder) { workFolder = WithTrailingSlash(std::move(folder)); }

void OpenSettings(std::string_view fileName, const TStopCheck& stopRequested) {
  CloseSettings();
  Settings = new TFastIniFile(workFolder + std::string(fileName), true, TNewFileAccess::OwnerOnly);
  Settings->Load(stopRequested);
}

void CloseSettings() {
  delete Settings;
  Settings = nullptr;
}

void SaveFormBounds(std::string_view componentName, const TRect& bounds) {
  if (Settings != nullptr) Settings->WriteBounds(componentName, bounds);
}

void RestoreFormBounds(std::string_view componentName, TRect& bounds, const TRect& desktop) {
  if (Settings == nullptr) return;
  Settings->ReadBounds(componentName, bounds);
  KeepOnScreen(bounds, desktop);
}
