// The main window's own keys: the tab shown last, the theme and the local interface.
#include "app/MainWindowSettings.h"

#include <gtest/gtest.h>

#include "support/Fastini.h"
#include "test/TempFolder.h"

namespace {

// The first path is the Skins folder beside the program, empty when there is none; the second is
// the SkinDir shown when the file stores none.
const TSkinFolders kNoFolderBeside{"", "/opt/trevolk/Skins/"};
const TSkinFolders kFolderBeside{"/opt/trevolk/Skins/", "/opt/trevolk/Skins/"};

struct TReadCase {
  const char* Name;
  std::string File;
  TSkinFolders Skins;
  TMainWindowSettings Expected;
};

// Makes gtest print the case name instead of the raw bytes of the struct.
void PrintTo(const TReadCase& c, std::ostream* out) { *out << c.Name; }

class MainWindowSettingsRead : public testing::TestWithParam<TReadCase> {};

TEST_P(MainWindowSettingsRead, GivesTheStoredValuesOrTheDefaults) {
  TempFolder folder;
  WriteBytes(folder.File("Trevolk.ini"), GetParam().File);
  const TFastIniFile ini(folder.File("Trevolk.ini"));
  const TMainWindowSettings read = ReadMainWindowSettings(ini, GetParam().Skins);
  const TMainWindowSettings& expected = GetParam().Expected;
  EXPECT_EQ(read.Page, expected.Page);
  EXPECT_EQ(read.SkinDir, expected.SkinDir);
  EXPECT_EQ(read.SkinName, expected.SkinName);
  EXPECT_EQ(read.LocalNetInterface, expected.LocalNetInterface);
}

// Page, interface, skin folder and skin name all differ from their defaults.
const std::string kStored =
    "[SETUP]\r\nPage=2\r\nLocalNetInterface=127.0.0.1\r\n[Skin]\r\nSkinDir=/home/u/skins/\r\n"
    "SkinName=Dark\r\n";

// Each instance is named after its case's Name, which must therefore be a valid identifier. When a
// folder exists beside the program, it replaces the stored SkinDir.
INSTANTIATE_TEST_SUITE_P(
    Cases, MainWindowSettingsRead,
    testing::Values(
        TReadCase{"NothingStored",
                  "",
                  kNoFolderBeside,
                  {kPageAlarm, "/opt/trevolk/Skins/", kDefaultSkinName, "0.0.0.0"}},
        TReadCase{"Stored", kStored, kNoFolderBeside, {2, "/home/u/skins/", "Dark", "127.0.0.1"}},
        TReadCase{"FolderBesideTheProgramWins",
                  kStored,
                  kFolderBeside,
                  {2, "/opt/trevolk/Skins/", "Dark", "127.0.0.1"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Only Page and the Skin section are written, SkinName before SkinDir, and kPageImitator is stored
// as 2; the interface is not saved here.
TEST(MainWindowSettings, SavedBeforeTheLiftInTheirOrder) {
  TempFolder folder;
  TFastIniFile ini(folder.File("Trevolk.ini"), true);
  SaveMainWindowSettings(ini, {kPageImitator, "/s/", "Dark", "127.0.0.1"});
  EXPECT_EQ(ini.FileContent(), "[SETUP]\r\nPage=2\r\n[Skin]\r\nSkinName=Dark\r\nSkinDir=/s/\r\n");
}

}  // namespace
