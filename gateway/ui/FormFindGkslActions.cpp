// The finder's actions: searches, clearing, row addressing, the two settings, "ARP -D", and the
// description and list files.
#include "gateway/ui/FormFindGksl.h"

#include "gateway/DescribedRow.h"
#include "gateway/DescriptionActions.h"
#include "gateway/DescriptionFile.h"
#include "gateway/FinderInput.h"
#include "gateway/ListFile.h"
#include "gateway/ui/FinderReport.h"
#include "support/Func.h"
#include "support/NeighbourFlush.h"
#include "support/ui/InpText.h"

#include <QAction>
#include <QFileDialog>
#include <QListWidget>

namespace {

constexpr const char* kDescriptionFilter = "Описание ГКСЛ-Е (*.gksl)";
constexpr const char* kListFilter = "Список найденных (*.find)";

// A file dialog of the finder: a save dialog, or an open dialog that takes existing files only.
std::optional<std::string> AskFile(QWidget* owner, bool save, const std::string& start,
                                   const char* filter, const char* suffix) {
  // start may be a folder or a folder plus a suggested file name.
  QFileDialog dialog(owner, QString(), QString::fromStdString(start), filter);
  dialog.setObjectName(save ? "SaveDialog" : "OpenDialog");
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(suffix);
  // Cancelling or an empty selection gives nullopt; only the first selected file is returned.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first().toStdString();
}

// Only the record and its addressing mode go into descriptions and list files.
TDescribedRow Described(const TFinderRow& row) { return {row.record, row.byIp}; }

}  // namespace

void TFindGKSL::pmNewFindClick() {
  finder_->StartBroadcastSearch();
  // Refreshes at once rather than waiting for the next tick to show the reset table.
  Refresh();
}

void TFindGKSL::mFindByIpClick() {
  std::string text = IpToStr(finder_->LastSearchAddress());
  // The field starts with the last searched address; cancelling starts no search.
  if (!InputText(this, "Поиск по IP", "Введите IP адрес блока...", text)) return;
  finder_->SearchByIp(text);
  Refresh();
}

void TFindGKSL::mTestCurClick() {
  finder_->RefreshSelected();
  Refresh();
}

void TFindGKSL::pmClearClick() { ListBox1->clear(); }

void TFindGKSL::mClearListClick() {
  finder_->ClearTable();
  Refresh();
}

void TFindGKSL::PopupMenu1Popup() {
  const TFinderRow* row = finder_->Row(finder_->SelectedRow());
  // With no selected gateway neither item is checked, otherwise exactly one of them.
  pmByIP->setChecked(row != nullptr && row->byIp);
  pmByMAC->setChecked(row != nullptr && !row->byIp);
}

// A new search is offered only while the core is idle and no check or configuration runs.
void TFindGKSL::PopupMenu2Popup() { pmNewFind->setEnabled(finder_->Idle() && !Busy()); }

void TFindGKSL::pmByIPClick() {
  finder_->SetSelectedByIp(true);
  Refresh();
}

void TFindGKSL::pmByMACClick() {
  finder_->SetSelectedByIp(false);
  Refresh();
}

void TFindGKSL::mAttemptsClick() {
  std::string text = std::to_string(finder_->Options().attempts);
  // Cancelling keeps the old count; the text is converted and limited by AttemptsFromText.
  if (InputText(this, "Количество повторов", "Введите число 1..100", text))
    finder_->Options().attempts = AttemptsFromText(text);
}

void TFindGKSL::mTimeOutClick() {
  std::string text = std::to_string(finder_->Options().timeOutUdp);
  if (InputText(this, "Таймаут", "Введите длительность в миллисекундах", text))
    finder_->Options().timeOutUdp = TimeOutFromText(text);
}

// flush_ is either the given flush or the window's own system flush.
void TFindGKSL::pmARPDClick() { flush_.Start(); }

std::optional<TDescribedRow> TFindGKSL::SelectedDescribedRow() const {
  const TFinderRow* row = finder_->Row(finder_->SelectedRow());
  if (row == nullptr) return std::nullopt;
  return Described(*row);
}

std::vector<TDescribedRow> TFindGKSL::DescribedRows() const {
  std::vector<TDescribedRow> rows;
  for (const TFinderRow& row : finder_->Rows()) rows.push_back(Described(row));
  return rows;
}

void TFindGKSL::mSaveAsClick() {
  const auto row = SelectedDescribedRow();
  // Nothing happens without a selected gateway or when AcceptForDescription refuses the row; its
  // messages go to the report.
  if (!row || !AcceptForDescription(*row, TDescriptionAction::Save, *report_)) return;
  // The dialog suggests a file named after the gateway's MAC in the work folder.
  const auto path = AskFile(this, true, WorkFolder() + DescriptionFileName(RowMac(*row)),
                            kDescriptionFilter, "gksl");
  if (path) SaveRowDescription(*row, *path, *report_);
}

void TFindGKSL::pmCompareClick() {
  const auto row = SelectedDescribedRow();
  if (!row || !AcceptForDescription(*row, TDescriptionAction::Compare, *report_)) return;
  // Comparing opens an existing file only, so a missing file cannot be chosen.
  const auto path = AskFile(this, false, WorkFolder() + DescriptionFileName(RowMac(*row)),
                            kDescriptionFilter, "gksl");
  if (path) CompareRowWithFile(*row, *path, *report_);
}

void TFindGKSL::pmCompareAllClick() {
  // The message list is cleared so it shows only this comparison's results.
  ListBox1->clear();
  CompareAllWithFiles(DescribedRows(), WorkFolder(), *report_);
}

void TFindGKSL::mSaveListClick() {
  const auto path = AskFile(this, true, WorkFolder(), kListFilter, "find");
  if (path) SaveList(*path, DescribedRows(), *report_);
}

void TFindGKSL::mLoadListClick() {
  const auto path = AskFile(this, false, WorkFolder(), kListFilter, "find");
  if (!path) return;
  // The table and messages are cleared only after a file was chosen, so cancelling keeps the
  // current list.
  finder_->ClearTable();
  ListBox1->clear();
  LoadList(*path, *report_, [this](const ZEL_FIND_INFO_GKSL& record, bool byIp) {
    // Each record read from the file becomes a table row with its stored addressing mode.
    finder_->AddLoadedRow(record, byIp);
  });
  Refresh();
}
