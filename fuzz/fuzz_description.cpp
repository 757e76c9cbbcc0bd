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

#include "fuzz/FuzzFolder.h"

namespace {

const std::string& Folder() { return FuzzFolder("fuzz_description"); }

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
