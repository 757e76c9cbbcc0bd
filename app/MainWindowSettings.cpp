/*
 * Reads the main window's keys from the settings file and writes them back at closing. A Skins
 * folder beside the program always overrides the stored SkinDir.
 */
#include "app/MainWindowSettings.h"

#include "app/SettingsFile.h"
#include "app/SetupLogic.h"
#include "support/Fastini.h"

TMainWindowSettings ReadMainWindowSettings(const TFastIniFile& ini, const TSkinFolders& skins) {
  TMainWindowSettings settings;
  // The SkinDir key is read only when no Skins folder sits beside the program, and falls back to
  // the program's own Skins folder.
  settings.SkinDir = !skins.BesideProgram.empty()
                         ? skins.BesideProgram
                         : ini.ReadString(kSkinSection, "SkinDir", skins.Default);
  settings.SkinName = ini.ReadString(kSkinSection, "SkinName", settings.SkinName);
  settings.Page = ini.ReadInteger(kSetupSection, "Page", settings.Page);
  settings.LocalNetInterface = ini.ReadString(kSetupSection, "LocalNetInterface", kAnyLocalAddress);
  return settings;
}

void SaveMainWindowSettings(TFastIniFile& ini, const TMainWindowSettings& settings) {
  // LocalNetInterface is not written here; the settings dialog's OK stores it.
  ini.WriteInteger(kSetupSection, "Page", settings.Page);
  ini.WriteString(kSkinSection, "SkinName", settings.SkinName);
  ini.WriteString(kSkinSection, "SkinDir", settings.SkinDir);
}
