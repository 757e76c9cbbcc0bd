/*
 * Puts the DIN refusal in front of the description file operations: each action first asks
 * AcceptForDescription, which passes a row holding a "ГКСЛ-Е" record and otherwise adds a message
 * with the row's model, MAC and the action refused. Saving and one-row comparison then hand the
 * record to SaveDescription or CompareWithFile; the bulk comparison names each row's file after
 * its MAC and ends with a count of changed rows.
 */
#include "gateway/DescriptionActions.h"

#include "gateway/DescriptionFile.h"
#include "gateway/FolderPath.h"

namespace {

constexpr const char* kNotSaved = " - в файл описания сохраняются только ";
constexpr const char* kNotCompared = " - с файлом описания сравниваются только ";

// "ГКСЛ-Е-DIN: <MAC> - ... только ГКСЛ-Е..."
std::string DinRefusal(const TDescribedRow& row, TDescriptionAction action) {
  const char* reason = action == TDescriptionAction::Save ? kNotSaved : kNotCompared;
  return std::string(kDinModel) + ": " + MacToStr(RowMac(row)) + reason + kDescribedModel + "...";
}

}  // namespace

bool AcceptForDescription(const TDescribedRow& row, TDescriptionAction action,
                          TZelvorReport& report) {
  if (DescribableRecord(row) != nullptr) return true;
  report.AddMessage(DinRefusal(row, action));
  return false;
}

bool SaveRowDescription(const TDescribedRow& row, const std::string& path, TZelvorReport& report) {
  if (!AcceptForDescription(row, TDescriptionAction::Save, report)) return false;
  // DescribableRecord gives a record here, as acceptance has just checked it.
  return SaveDescription(*DescribableRecord(row), path, row.byIp);
}

std::optional<int> CompareRowWithFile(const TDescribedRow& row, const std::string& path,
                                      TZelvorReport& report) {
  if (!AcceptForDescription(row, TDescriptionAction::Compare, report)) return std::nullopt;
  return CompareWithFile(*DescribableRecord(row), path, report);
}

int CompareAllWithFiles(std::span<const TDescribedRow> rows, const std::string& folder,
                        TZelvorReport& report) {
  int changed = 0;
  for (const TDescribedRow& row : rows) {
    const std::string path = PathInFolder(folder, DescriptionFileName(RowMac(row)));
    const std::optional<int> differences = CompareRowWithFile(row, path, report);
    // A refused DIN row gives nothing, while a missing or unreadable file gives -1 and so counts
    // as changed.
    if (differences.has_value() && *differences != 0) ++changed;
  }
  report.AddMessage("**************************************");
  report.AddMessage("Обнаружено " + std::string(kDescribedModel) +
                    " c изменениями: " + std::to_string(changed));
  return changed;
}
