#include "gateway/ListFile.h"

#include "gateway/DescriptionActions.h"
#include "gateway/DescriptionFile.h"
#include "gateway/FolderPath.h"
#include "support/Fastini.h"

namespace {

constexpr const char* kSection = "List";

std::string RowAddedMessage(const ZEL_FIND_INFO_GKSL& record) {
  return std::string(kDescribedModel) + ": " + MacToStr(record.Mac()) +
         " из файла добавлен в таблицу...";
}

}  // namespace

bool SaveList(const std::string& path, std::span<const TDescribedRow> rows, TZelvorReport& report) {
  // A folder or a pipe at the path is no list: opening a pipe would wait for a writer.
  if (PathExists(path) && !FileExists(path)) return false;
  const std::string folder = FolderOf(path);
  TFastIniFile list(path);
  // A list that exists but cannot be read is not overwritten with a part of its entries.
  if (list.Failed()) return false;
  int saved = 0;
  for (const TDescribedRow& row : rows) {
    if (!AcceptForDescription(row, TDescriptionAction::Save, report)) continue;
    const std::string name = DescriptionFileName(RowMac(row));
    SaveDescription(*DescribableRecord(row), PathInFolder(folder, name), row.byIp);
    list.WriteString(kSection, std::to_string(++saved), name);
  }
  return !list.Modified() || list.Save();
}

bool LoadList(const std::string& path, TZelvorReport& report, const TAddListedRow& addRow) {
  // Checked first: opening an INI file that does not exist would create it.
  if (!FileExists(path)) return false;
  const TFastIniFile list(path);
  if (list.Failed()) return false;
  const std::string folder = FolderOf(path);
  for (int number = 1;; ++number) {
    const std::string key = std::to_string(number);
    if (!list.ValueExists(kSection, key)) break;
    const std::string description = PathInFolder(folder, list.ReadString(kSection, key, ""));
    if (!FileExists(description)) break;
    ZEL_FIND_INFO_GKSL record;
    record.bytes[0] = ZEL_FIND_INFO_GKSL::kKind;
    const std::optional<bool> byIp = LoadDescription(description, record);
    if (!byIp.has_value()) continue;
    report.AddMessage(RowAddedMessage(record));
    addRow(record, *byIp);
  }
  return true;
}
