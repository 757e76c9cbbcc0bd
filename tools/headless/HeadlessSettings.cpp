/*
 * Opens the lift's settings either from a named file, whose folder becomes the work folder, or
 * from the default name in the default work folder. A failed read of a file that already existed
 * closes Settings and becomes an error line.
 */
#include "tools/headless/HeadlessSettings.h"

#include "app/SettingsFile.h"
#include "support/Func.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Existence and kind are checked before the work folder is changed, so a bad name changes nothing.
// A bare name such as "Trevolk.ini" has an empty parent, so the folder becomes "./".
std::string OpenNamed(const std::string& settingsFile, const TStopCheck& stopRequested) {
  std::error_code error;
  const fs::path path(settingsFile);
  if (!fs::exists(path, error)) return "файл настроек «" + settingsFile + "» не найден";
  if (!fs::is_regular_file(path, error)) return "«" + settingsFile + "» - не файл";
  const fs::path folder = path.parent_path();
  SetWorkFolder(folder.empty() ? "./" : folder.string());
  OpenSettings(path.filename().string(), stopRequested);
  return {};
}

}  // namespace

std::string OpenHeadlessSettings(const std::string& settingsFile, const TStopCheck& stopRequested) {
  // Stays true for a named file, because OpenNamed has already proved that it exists.
  bool existed = true;
  if (!settingsFile.empty()) {
    if (std::string error = OpenNamed(settingsFile, stopRequested); !error.empty()) return error;
  } else {
    InitWorkFolder(kWorkFolderName);
    std::error_code error;
    // Checked before OpenSettings, so existed reflects the disk as it was before opening.
    existed = fs::exists(WorkFolder() + kSettingsFileName, error);
    OpenSettings(kSettingsFileName, stopRequested);
  }
  // A file that could not be made leaves the defaults; one that is there must be readable.
  if (Settings->Failed() && existed) {
    const std::string name = Settings->FileName();
    CloseSettings();
    return "не удалось прочитать файл настроек «" + name + "»";
  }
  return {};
}
