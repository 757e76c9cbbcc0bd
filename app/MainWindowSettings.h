// The main window's own keys in "Trevolk.ini": the tab shown last (SETUP Page), the window theme
// (section Skin: SkinDir and SkinName) and the program-wide local address (SETUP
// LocalNetInterface), which the window loads for the gateway toolkit.
#pragma once

#include <string>

class TFastIniFile;

// Indexes of PageControl1, as Page keeps them.
enum TMainPage { kPageAlarm = 0, kPageLiftBreak = 1, kPageImitator = 2, kPageRegisters = 3 };

inline constexpr const char* kDefaultSkinName = "Ubuntu (внутренний)";

struct TMainWindowSettings {
  int Page = kPageAlarm;
  std::string SkinDir;
  std::string SkinName = kDefaultSkinName;
  std::string LocalNetInterface;
};

// Where the program lives decides the theme folder: a folder "Skins" beside the program wins over
// the stored SkinDir, whose default is that folder.
struct TSkinFolders {
  std::string BesideProgram;  // empty when there is no such folder
  std::string Default;        // the program's folder + "Skins/"
};

TMainWindowSettings ReadMainWindowSettings(const TFastIniFile& ini, const TSkinFolders& skins);

// Closing: Page, then SkinName and SkinDir, before the simulator's own keys.
void SaveMainWindowSettings(TFastIniFile& ini, const TMainWindowSettings& settings);
