// Saving a file as a whole: what the folder holds afterwards, the mode and links of the file it
// replaces, temporaries left by killed writers, and a folder that cannot be written.
#include "support/FileReplace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/Fastini.h"
#include "support/SaveTemporaries.h"
#include "test/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class FileReplaceTest : public ::testing::Test {
protected:
  std::string PathOf(const std::string& name) const { return (temp_.Path() / name).string(); }

  std::vector<std::string> Entries(const std::string& folder = {}) const {
    std::vector<std::string> names;
    for (const auto& entry :
         fs::directory_iterator(folder.empty() ? temp_.Path() : fs::path(folder)))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  TempFolder temp_;
};

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

mode_t SharedMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The id of a process that has just ended.
long EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// Runs what as a user without privileges: as root in a child that has given them up (root may
// write anywhere), otherwise here.
bool WithoutPrivileges(const std::function<bool()>& what) {
  if (::geteuid() != 0) return what();
  const pid_t child = ::fork();
  if (child == 0) {
    const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
    ::_exit(dropped && what() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(SaveTemporaries, NamesTellTheirWriter) {
  const struct {
    const char* entry;
    std::optional<long> writer;
  } cases[] = {
      {"Trevolk.ini.4242.0.tmp", 4242},
      {"Trevolk.ini.1.17.tmp", 1},
      {"Trevolk.ini.4242.tmp", std::nullopt},
      {"Trevolk.ini.42x.0.tmp", std::nullopt},
      {"Trevolk.ini.42.0.1.tmp", std::nullopt},
      {"Trevolk.ini..0.tmp", std::nullopt},
      {"Trevolk.ini.0.0.tmp", std::nullopt},
      {"Trevolk.ini.99999999999999999999.0.tmp", std::nullopt},
      {"Trevolk.ini.42.0.bak", std::nullopt},
      {"trevolk.ini.42.0.tmp", std::nullopt},
      {"Trevolk.ini", std::nullopt},
      {"Other.ini.42.0.tmp", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TemporaryWriter(c.entry, "Trevolk.ini"), c.writer) << c.entry;
  const std::string mine = TemporaryNameFor("/folder/Trevolk.ini");
  ASSERT_TRUE(mine.starts_with("/folder/"));
  EXPECT_EQ(TemporaryWriter(mine.substr(8), "Trevolk.ini"), ::getpid());
}

// A writer killed in the middle of a save leaves its complete temporary; the next save removes it
// and leaves everything else alone. A temporary older than the process that has its writer's id
// now was left by an earlier process of that id (the system or a container was started again).
TEST_F(FileReplaceTest, TemporariesOfEndedWritersGoWithTheNextSave) {
  const std::string path = PathOf("Trevolk.ini");
  const std::string ended = "Trevolk.ini." + std::to_string(EndedProcess()) + ".3.tmp";
  const std::string running = "Trevolk.ini." + std::to_string(::getppid()) + ".0.tmp";
  const std::string own = "Trevolk.ini." + std::to_string(::getpid()) + ".900.tmp";
  const std::string others = "Other.ini." + std::to_string(EndedProcess()) + ".0.tmp";
  const std::string earlierRunning = "Trevolk.ini." + std::to_string(::getppid()) + ".7.tmp";
  const std::string earlierOwn = "Trevolk.ini." + std::to_string(::getpid()) + ".901.tmp";
  for (const std::string& name :
       {ended, running, own, others, std::string("Trevolk.ini.bak"), earlierRunning, earlierOwn})
    WriteBytes(PathOf(name), "[s]\r\nk=1\r\n");
  for (const std::string& name : {earlierRunning, earlierOwn})
    fs::last_write_time(PathOf(name),
                        fs::last_write_time(PathOf(name)) - std::chrono::hours(20 * 365 * 24));

  ASSERT_TRUE(ReplaceFileContent(path, "[s]\r\nk=2\r\n"));
  std::vector<std::string> expected = {"Trevolk.ini", "Trevolk.ini.bak", running, own, others};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Entries(), expected);
  EXPECT_EQ(ReadBytes(path), "[s]\r\nk=2\r\n");
}

TEST_F(FileReplaceTest, AFileKeepsItsModeAndANewOneGetsTheAccessAskedFor) {
  for (const mode_t mode : {0600, 0640, 0644, 0755}) {
    const std::string path = PathOf("kept");
    WriteBytes(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    ASSERT_TRUE(ReplaceFileContent(path, "new", TNewFileAccess::OwnerOnly));
    EXPECT_EQ(ModeOf(path), mode) << std::oct << mode;
    EXPECT_EQ(ReadBytes(path), "new");
  }
  ASSERT_TRUE(ReplaceFileContent(PathOf("private"), "x", TNewFileAccess::OwnerOnly));
  EXPECT_EQ(ModeOf(PathOf("private")), 0600u);
  ASSERT_TRUE(ReplaceFileContent(PathOf("shared"), "x", TNewFileAccess::Shared));
  EXPECT_EQ(ModeOf(PathOf("shared")), SharedMode());
  EXPECT_EQ(Entries(), (std::vector<std::string>{"kept", "private", "shared"}));
}

// The settings may live elsewhere behind a link: the link stays and its target gets the content,
// keeping its mode; the temporary is made beside the target, so the rename stays in one folder.
TEST_F(FileReplaceTest, ALinkStaysAndItsTargetIsSaved) {
  fs::create_directory(PathOf("real"));
  const std::string target = PathOf("real/Trevolk.ini");
  WriteBytes(target, "old");
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  fs::create_symlink("real/Trevolk.ini", PathOf("middle"));
  fs::create_symlink(PathOf("middle"), PathOf("Trevolk.ini"));

  ASSERT_TRUE(ReplaceFileContent(PathOf("Trevolk.ini"), "new"));
  EXPECT_TRUE(fs::is_symlink(PathOf("Trevolk.ini")));
  EXPECT_TRUE(fs::is_symlink(PathOf("middle")));
  EXPECT_EQ(ReadBytes(target), "new");
  EXPECT_EQ(ModeOf(target), 0640u);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"Trevolk.ini", "middle", "real"}));
  EXPECT_EQ(Entries(PathOf("real")), std::vector<std::string>{"Trevolk.ini"});
}

// A link whose target is missing gets its target made, as opening it for writing would.
TEST_F(FileReplaceTest, ADanglingLinkGetsItsTargetMade) {
  fs::create_directory(PathOf("real"));
  fs::create_symlink("real/new.ini", PathOf("Trevolk.ini"));
  ASSERT_TRUE(ReplaceFileContent(PathOf("Trevolk.ini"), "new", TNewFileAccess::OwnerOnly));
  EXPECT_TRUE(fs::is_symlink(PathOf("Trevolk.ini")));
  EXPECT_EQ(ReadBytes(PathOf("real/new.ini")), "new");
  EXPECT_EQ(ModeOf(PathOf("real/new.ini")), 0600u);

  // A target in a folder that does not exist cannot be made; the link stays as it was.
  fs::create_symlink("missing/x.ini", PathOf("nowhere"));
  EXPECT_FALSE(ReplaceFileContent(PathOf("nowhere"), "new"));
  EXPECT_TRUE(fs::is_symlink(PathOf("nowhere")));
}

TEST_F(FileReplaceTest, ALinkThatLeadsToItselfIsNotReplaced) {
  fs::create_symlink("b", PathOf("a"));
  fs::create_symlink("a", PathOf("b"));
  EXPECT_FALSE(ReplaceFileContent(PathOf("a"), "new"));
  EXPECT_TRUE(fs::is_symlink(PathOf("a")));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"a", "b"}));
}

// A folder the user may not write, or a file its owner made read-only in a folder anyone may
// write: the save fails and says so, and the old file stays as it was.
TEST_F(FileReplaceTest, WhatTheUserMayNotWriteStaysAsItIs) {
  const struct {
    const char* folder;
    mode_t folderMode;
    mode_t fileMode;
  } cases[] = {{"locked", 0555, 0644}, {"open", 0777, 0444}};
  ASSERT_EQ(::chmod(temp_.Path().c_str(), 0755), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    const std::string folder = PathOf(c.folder);
    fs::create_directory(folder);
    const std::string path = folder + "/Trevolk.ini";
    WriteBytes(path, "[s]\r\nk=old\r\n");
    ASSERT_EQ(::chmod(path.c_str(), c.fileMode), 0);
    ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);

    EXPECT_TRUE(WithoutPrivileges([&path] {
      TFastIniFile ini(path);
      ini.WriteString("s", "k", "new");
      return !ReplaceFileContent(path, "new") && !ini.Save() && ini.Failed() && ini.Modified();
    }));
    EXPECT_EQ(ReadBytes(path), "[s]\r\nk=old\r\n");
    EXPECT_EQ(ModeOf(path), c.fileMode);
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"Trevolk.ini"});
    ::chmod(folder.c_str(), 0755);
  }
}

}  // namespace
