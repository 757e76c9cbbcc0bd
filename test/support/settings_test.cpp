/*
 * Tests how the work folder is chosen and how the settings file kept there behaves. InitWorkFolder
 * uses XDG_DATA_HOME, or else HOME/.local/share, adds the application name and creates the folder
 * with its parents. If that cannot be made, or the data home is relative or missing, it falls back
 * to the given folder or to the executable's folder. OpenSettings loads an ini file from the work
 * folder into the global Settings, and CloseSettings saves it only if it changed and sets Settings
 * back to null. Form bounds go through the same global. TearDown closes the settings and clears
 * the work folder, so no test passes state to the next.
 */
#include "support/Func.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "test/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Sets an environment variable for the life of the object and puts the old value back after.
class ScopedEnv {
public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string before setenv, because the pointer that getenv
    // returned may not survive the change.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  // The variable is restored, or unset if it was unset before, so a test that removed HOME does
  // not leave it removed for later tests.
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
  // Only the caller's pointer is kept, so the name must outlive the object; the string literals
  // used here do.
  const char* name_;
  std::optional<std::string> old_;
};

class SettingsTest : public ::testing::Test {
protected:
  void TearDown() override {
    CloseSettings();
    SetWorkFolder("");
  }

  TempFolder temp_;
  // The trailing slash lets file names be appended directly and matches the form that WorkFolder
  // returns.
  const std::string folder_ = temp_.Path().string() + "/";
};

TEST_F(SettingsTest, WorkFolderUnderXdgDataHomeMadeWithItsParents) {
  ScopedEnv data("XDG_DATA_HOME", (folder_ + "deep/share").c_str());
  std::string work = InitWorkFolder("Trevolk", "/opt/trevolk");
  EXPECT_EQ(work, folder_ + "deep/share/Trevolk/");
  EXPECT_EQ(WorkFolder(), work);
  EXPECT_TRUE(fs::is_directory(work));
}

TEST_F(SettingsTest, WorkFolderDefaultsToLocalShareUnderHome) {
  ScopedEnv data("XDG_DATA_HOME", nullptr);
  ScopedEnv home("HOME", (folder_ + "home").c_str());
  EXPECT_EQ(InitWorkFolder(), folder_ + "home/.local/share/Trevolk/");
  EXPECT_TRUE(fs::is_directory(WorkFolder()));
}

TEST_F(SettingsTest, WorkFolderFallsBackToTheExecutablesFolder) {
  // A regular file named "file" makes the data home below it impossible to create, which forces
  // the fallback.
  std::ofstream(folder_ + "file") << "in the way";
  ScopedEnv data("XDG_DATA_HOME", (folder_ + "file/share").c_str());
  EXPECT_EQ(InitWorkFolder("Trevolk", "/opt/trevolk"), "/opt/trevolk/");

  // Without a fallback argument, the folder of the running test binary is used, as read from
  // /proc/self/exe.
  std::string executableFolder = fs::read_symlink("/proc/self/exe").parent_path().string() + "/";
  EXPECT_EQ(InitWorkFolder("Trevolk"), executableFolder);

  // A relative data home is not a data home; so is none at all.
  ScopedEnv relative("XDG_DATA_HOME", "relative/share");
  ScopedEnv home("HOME", nullptr);
  // A fallback that already ends in a slash comes back unchanged, without a second slash.
  EXPECT_EQ(InitWorkFolder("Trevolk", "/opt/trevolk/"), "/opt/trevolk/");
}

TEST_F(SettingsTest, SetWorkFolderAddsTheTrailingSlash) {
  SetWorkFolder("/a/b");
  EXPECT_EQ(WorkFolder(), "/a/b/");
  SetWorkFolder("/a/b/");
  EXPECT_EQ(WorkFolder(), "/a/b/");
}

TEST_F(SettingsTest, SettingsAreWrittenOnCloseOnlyWhenChanged) {
  const std::string path = folder_ + "Trevolk.ini";
  const std::string original = "junk\r\n[SETUP]\r\nDebug = 1\r\n";
  // The file is written in binary so the CR LF pairs stay as they are. The junk line and the
  // spaces around "=" show that an unchanged file is not rewritten.
  std::ofstream(path, std::ios::binary) << original;
  SetWorkFolder(folder_);

  OpenSettings("Trevolk.ini");
  ASSERT_NE(Settings, nullptr);
  EXPECT_EQ(Settings->FileName(), path);
  EXPECT_TRUE(Settings->ReadBool("SETUP", "Debug", false));
  CloseSettings();
  EXPECT_EQ(Settings, nullptr);
  EXPECT_EQ(ReadBytes(path), original);

  OpenSettings("Trevolk.ini");
  Settings->WriteInteger("SETUP", "SlaveAdr", 3);
  OpenSettings("Trevolk.ini");  // closes, and so saves, the open settings first
  EXPECT_EQ(Settings->ReadInteger("SETUP", "SlaveAdr", 0), 3);
  CloseSettings();
  // Once something has changed, the save rewrites the whole file: the junk line outside any
  // section is dropped and "Debug = 1" becomes "Debug= 1", with the key trimmed but the leading
  // space of the value kept.
  EXPECT_EQ(ReadBytes(path), "[SETUP]\r\nDebug= 1\r\nSlaveAdr=3\r\n");
  // A second close with nothing open does nothing.
  CloseSettings();
}

// The settings may hold a gateway's password in clear ("Pass" of "FindGKSL"): a new file is its
// owner's alone, whether the load makes it or the first save does; an existing file keeps its mode.
TEST_F(SettingsTest, ANewSettingsFileIsItsOwnersAlone) {
  const std::string path = folder_ + "Trevolk.ini";
  // Masking drops the file type and the special bits, so only the permission bits are compared.
  const auto mode = [&path] { return fs::status(path).permissions() & fs::perms::mask; };
  SetWorkFolder(folder_);
  OpenSettings("Trevolk.ini");
  EXPECT_EQ(mode(), fs::perms::owner_read | fs::perms::owner_write);
  Settings->WriteString("FindGKSL", "Pass", "secret");
  CloseSettings();
  EXPECT_EQ(mode(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadBytes(path), "[FindGKSL]\r\nPass=secret\r\n");

  fs::remove(path);
  {
    // The same rule holds for a file that only the save creates, when noLoad skips the read.
    TFastIniFile written(path, /*noLoad=*/true, TNewFileAccess::OwnerOnly);
    written.WriteString("SETUP", "Debug", "1");
  }
  EXPECT_EQ(mode(), fs::perms::owner_read | fs::perms::owner_write);

  // Adding group read to an existing file checks that saving keeps its mode rather than narrowing
  // it.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  OpenSettings("Trevolk.ini");
  Settings->WriteString("SETUP", "Debug", "0");
  CloseSettings();
  EXPECT_EQ(mode(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(SettingsTest, FormBoundsRoundTripAndComeBackOnScreen) {
  SetWorkFolder(folder_);
  const TRect desktop{0, 0, 1920, 1080};
  TRect untouched{1, 2, 3, 4};
  // With Settings null, both calls do nothing and the rectangle stays as it was.
  SaveFormBounds("FormSetup", {-2000, 300, 640, 480});  // no settings open: nothing happens
  RestoreFormBounds("FormSetup", untouched, desktop);
  EXPECT_EQ(untouched, (TRect{1, 2, 3, 4}));

  OpenSettings("Trevolk.ini");
  SaveFormBounds("FormSetup", {-2000, 300, 640, 480});
  CloseSettings();

  OpenSettings("Trevolk.ini");
  TRect bounds{10, 10, 100, 100};
  RestoreFormBounds("FormSetup", bounds, desktop);
  // The saved -2000 lies left of the desktop and comes back as its edge, 0, while the other fields
  // are kept. Nothing was saved for the second form, yet its 2000 lies beyond the 1080-high
  // desktop and is brought back to 0.
  EXPECT_EQ(bounds, (TRect{0, 300, 640, 480}));
  TRect other{10, 2000, 100, 100};
  RestoreFormBounds("TextViewForm", other, desktop);
  EXPECT_EQ(other, (TRect{10, 0, 100, 100}));
}

}  // namespace
