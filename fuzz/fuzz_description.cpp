// Description and list files on arbitrary bytes: the bytes as a description file, loaded and
// compared with the record they gave; the same bytes as a found-device list, loaded beside that
// description file and beside itself.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "gateway/DescriptionFile.h"
#include "gateway/ListFile.h"

namespace {

// One folder per process, on tmpfs when there is one, since every input is a file.
struct TFuzzFolder {
  TFuzzFolder() {
    std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    path = base + "/trevolk_fuzz_description_XXXXXX";
    if (mkdtemp(path.data()) == nullptr) std::abort();
    path += "/";
  }
  ~TFuzzFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

const std::string& Folder() {
  static const TFuzzFolder folder;
  return folder.path;
}

class TQuietReport : public TZelvorReport {
public:
  void AddMessage(const std::string&) override {}
  void ShowStatus(const std::string&) override {}
};

void WriteInput(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TQuietReport report;
  const std::string description = Folder() + "d.gksl";
  WriteInput(description, data, size);

  ZEL_FIND_INFO_GKSL record;
  record.bytes[0] = ZEL_FIND_INFO_GKSL::kKind;
  if (!LoadDescription(description, record).has_value()) std::abort();
  // The same file read again gives the same record.
  if (CompareWithFile(record, description, report) != 0) std::abort();

  const std::string list = Folder() + "l.find";
  WriteInput(list, data, size);
  if (!LoadList(list, report, [](const ZEL_FIND_INFO_GKSL& row, bool) {
        if (row.bytes[0] != ZEL_FIND_INFO_GKSL::kKind) std::abort();
      }))
    std::abort();
  return 0;
}
