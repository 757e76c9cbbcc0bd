/*
 * Runs one parsed gksl command and turns its outcome into an exit code. Each command method builds
 * its own TFinder around the shared console report, then runs a search, loads rows or looks up one
 * target. Commands that act on one gateway take the first target through FindTargetRow, which has
 * already printed why a target is missing, so they just pass its exit code on. Set and restart go
 * to RunSet and RunRestart together with the DIN password. The runner keeps references to both
 * option records, so these must outlive Run.
 */
#include "tools/gksl/GkslCommands.h"

#include <vector>

#include "gateway/DescriptionActions.h"
#include "gateway/DescriptionFile.h"
#include "gateway/ListFile.h"
#include "tools/gksl/Console.h"
#include "tools/gksl/GkslSearch.h"
#include "tools/gksl/GkslTest.h"
#include "tools/gksl/GkslSet.h"
#include "tools/gksl/GkslSettings.h"

namespace {

// One line per table row: the six cells as the finder writes them, joined by a tab.
void PrintTable(const TFinder& finder) {
  // The first cell opens the line without a tab and each later cell adds "\t" before itself, so
  // cells a, b, c, … print as "a\tb\tc…".
  for (const TFinderRow& row : finder.Rows()) {
    std::string line = row.cells[0];
    for (int column = 1; column < kFinderColumns; ++column) line += "\t" + row.cells[column];
    Say(line);
  }
}

// Keeps only the record and whether it was found by IP, which is all the description and list
// functions are given.
TDescribedRow Described(const TFinderRow& row) { return {row.record, row.byIp}; }

std::vector<TDescribedRow> DescribedRows(const TFinder& finder) {
  std::vector<TDescribedRow> rows;
  for (const TFinderRow& row : finder.Rows()) rows.push_back(Described(row));
  return rows;
}

// Maps each command to a method. report_ is the one message sink for every finder made while the
// command runs.
class TCommandRunner {
public:
  TCommandRunner(const TGkslOptions& options, const TZelvorOptions& finderOptions,
                 std::string workFolder)
      : options_(options), finderOptions_(finderOptions), workFolder_(std::move(workFolder)) {}

  // Test and Terminal share one method, which tells them apart again. The return after the switch
  // is reached only for a value outside the enum.
  int Run() {
    switch (options_.Command) {
      case TGkslCommand::Find:
        return Find();
      case TGkslCommand::Check:
        return Check();
      case TGkslCommand::Show:
        return Show();
      case TGkslCommand::Save:
        return Save();
      case TGkslCommand::Compare:
        return Compare();
      case TGkslCommand::CompareAll:
        return CompareAll();
      case TGkslCommand::SaveList:
        return SaveListFile();
      case TGkslCommand::List:
        return List();
      case TGkslCommand::Test:
      case TGkslCommand::Terminal:
        return Test();
      case TGkslCommand::Set:
        return RunSet(options_, finderOptions_, report_, Password());
      case TGkslCommand::Restart:
        return RunRestart(options_, finderOptions_, report_, Password());
    }
    return kExitUsage;
  }

private:
  // A whole search: by IP when --ip was given, else of the whole network.
  int Search(TFinder& finder, const std::optional<IpAddress>& ip = std::nullopt) {
    if (ip)
      finder.SearchByIp(IpToStr(*ip));
    else
      finder.StartBroadcastSearch();
    // When the endpoint could not be opened the finder has already said why, so only the usage
    // code is returned.
    if (!SearchStarted(finder)) return kExitUsage;
    RunSearch(finder);
    return kExitOk;
  }

  int Find() {
    TFinder finder(report_, finderOptions_);
    if (Search(finder, options_.FindIp) != kExitOk) return kExitUsage;
    PrintTable(finder);
    // A search that ran but found nothing still fails, so a script can tell an empty network from
    // success.
    return finder.Rows().empty() ? kExitFailed : kExitOk;
  }

  // The one target's row, or the exit code that says why there is none.
  std::optional<TFinderRow> Target(const TGkslTarget& target, int& exit) {
    return FindTargetRow(report_, finderOptions_, target, exit);
  }

  // Searches for each target separately and copies every row found into one finder, so
  // CheckAvailability polls them all together. A missing target marks the result failed but the
  // loop goes on. A usage exit stops at once. Afterwards any row that does not answer also fails
  // the run.
  int Check() {
    TFinder finder(report_, finderOptions_);
    int exit = kExitOk;
    for (const TGkslTarget& target : options_.Targets) {
      int targetExit = kExitOk;
      const auto row = Target(target, targetExit);
      if (targetExit == kExitUsage) return kExitUsage;
      if (row)
        finder.AddLoadedRow(row->record, row->byIp);
      else
        exit = kExitFailed;
    }
    finder.CheckAvailability();
    for (const TFinderRow& row : finder.Rows())
      if (row.notAnswering) exit = kExitFailed;
    return exit;
  }

  int Show() {
    int exit = kExitOk;
    // The parser allows exactly one target for show, so front() is that target.
    const auto row = Target(options_.Targets.front(), exit);
    if (!row) return exit;
    const TDescribedRow described = Described(*row);
    // The row must pass the same acceptance as saving a description; when it does not, the reason
    // has gone to report_.
    if (!AcceptForDescription(described, TDescriptionAction::Save, report_)) return kExitFailed;
    for (const auto& [key, value] : DescriptionKeys(*DescribableRecord(described), row->byIp))
      Say(key + "=" + value);
    return kExitOk;
  }

  // An explicit file wins. Otherwise the name comes from the row's MAC and is appended to
  // workFolder_, which must already end with "/".
  std::string DescriptionPath(const TFinderRow& row) const {
    if (!options_.File.empty()) return options_.File;
    return workFolder_ + DescriptionFileName(RecordMac(row.record));
  }

  int Save() {
    int exit = kExitOk;
    const auto row = Target(options_.Targets.front(), exit);
    if (!row) return exit;
    return SaveRowDescription(Described(*row), DescriptionPath(*row), report_) ? kExitOk
                                                                               : kExitFailed;
  }

  int Compare() {
    int exit = kExitOk;
    const auto row = Target(options_.Targets.front(), exit);
    if (!row) return exit;
    const auto differences = CompareRowWithFile(Described(*row), DescriptionPath(*row), report_);
    // Any nonzero count of differences, as reported by CompareRowWithFile, fails the command.
    return differences == 0 ? kExitOk : kExitFailed;
  }

  int CompareAll() {
    TFinder finder(report_, finderOptions_);
    // Always a whole broadcast search, since compare-all takes no --ip. Each row found is compared
    // with its own file in the work folder.
    if (Search(finder) != kExitOk) return kExitUsage;
    const int changed = CompareAllWithFiles(DescribedRows(finder), workFolder_, report_);
    return changed == 0 ? kExitOk : kExitFailed;
  }

  int SaveListFile() {
    TFinder finder(report_, finderOptions_);
    if (Search(finder) != kExitOk) return kExitUsage;
    // An empty search writes no list file and fails.
    if (finder.Rows().empty()) return kExitFailed;
    return SaveList(options_.File, DescribedRows(finder), report_) ? kExitOk : kExitFailed;
  }

  int List() {
    TFinder finder(report_, finderOptions_);
    // Every row the loader hands over goes into the table. The table is printed even when reading
    // fails, and the exit code follows the read result.
    const bool read = LoadList(
        options_.File, report_,
        [&](const ZEL_FIND_INFO_GKSL& record, bool byIp) { finder.AddLoadedRow(record, byIp); });
    PrintTable(finder);
    return read ? kExitOk : kExitFailed;
  }

  // Computed only when set or restart runs. It comes from --password or from the settings file.
  std::string Password() const {
    return DinPassword(options_, SettingsPath(options_, workFolder_));
  }

  // The test window's tests and terminal for the one target.
  int Test() {
    int exit = kExitOk;
    const auto row = Target(options_.Targets.front(), exit);
    if (!row) return exit;
    if (options_.Command == TGkslCommand::Terminal)
      return RunTerminal(*row, options_.Test, finderOptions_);
    return RunTest(*row, options_.Test, finderOptions_);
  }

  const TGkslOptions& options_;
  const TZelvorOptions& finderOptions_;
  std::string workFolder_;
  TConsoleReport report_;
};

}  // namespace

int RunCommand(const TGkslOptions& options, const TZelvorOptions& finderOptions,
               const std::string& workFolder) {
  return TCommandRunner(options, finderOptions, workFolder).Run();
}
