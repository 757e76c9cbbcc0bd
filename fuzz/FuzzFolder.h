// A folder of its own for a fuzz target whose every input is a file, on tmpfs when there is one;
// removed when the process ends.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <stdlib.h>

// The folder, ending with "/"; `name` tells the targets' folders apart.
inline const std::string& FuzzFolder(const char* name) {
  struct TFolder {
    explicit TFolder(const char* name) {
      std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
      path = base + "/trevolk_" + name + "_XXXXXX";
      if (mkdtemp(path.data()) == nullptr) std::abort();
      path += "/";
    }
    ~TFolder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
    std::string path;
  };
  static const TFolder folder(name);
  return folder.path;
}
