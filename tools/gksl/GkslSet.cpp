/*
 * Carries out the set and restart commands on one gateway found by the finder. RunSet checks every
 * KEY=VALUE word before anything else. It then finds the target row and loads it alone into a
 * fresh finder through TTargetRow. The record goes to its model's dialog core, SetDin or SetGksl,
 * which types the values, runs the dialog's confirm step and writes only when something changed.
 * RunRestart finds the row the same way and has the remote configuration restart the gateway with
 * the given password.
 */
#include "tools/gksl/GkslSet.h"

#include <algorithm>
#include <optional>

#include "gateway/RemoteConfig.h"
#include "gateway/settings/GkslEDinCore.h"
#include "gateway/settings/GkslESetCore.h"
#include "support/UiCall.h"
#include "tools/gksl/Console.h"
#include "tools/gksl/GkslCommands.h"
#include "tools/gksl/GkslSearch.h"
#include "tools/gksl/GkslSetKeys.h"

namespace {

// The target's row, alone in a finder of its own as the finder's row 1, and the remote
// configuration working on it from this thread.
class TTargetRow {
public:
  // Members are built in declaration order, so finder_ and calls_ exist before config_ takes
  // references to them. Moving config_ above them would hand it unbuilt objects. The row is then
  // loaded as the finder's only row.
  TTargetRow(TZelvorReport& report, const TZelvorOptions& options, const TFinderRow& row)
      : finder_(report, options), config_(finder_, report, calls_) {
    finder_.AddLoadedRow(row.record, row.byIp);
  }
  // The loaded row is the finder's first and only one, so every remote call addresses row 1.
  static constexpr int kRow = 1;
  TRemoteConfig& Config() { return config_; }

private:
  TFinder finder_;
  TDirectUiCall calls_;
  TRemoteConfig config_;
};

int Result(bool done) { return done ? kExitOk : kExitFailed; }

int SetGksl(TTargetRow& target, const ZEL_FIND_INFO_GKSL& record,
            const std::vector<TAssignment>& assignments) {
  TGkslESetCore dialog;
  dialog.LoadDeviceRecord(record);
  if (const std::string error = TypeIntoGksl(assignments, dialog); !error.empty()) {
    Complain(error);
    return kExitUsage;
  }
  dialog.UpdateChanges();
  const TGkslESetOk ok = dialog.BitBtnOKClick();
  if (!ok.accepted) {
    Complain(ok.warning);
    return kExitUsage;
  }
  // An accepted dialog with no changed setting sends nothing and still counts as success.
  if (!dialog.ChangeSet().Any()) return kExitOk;
  return Result(
      target.Config().WriteSettings(TTargetRow::kRow, dialog.EditedRecord(), dialog.ChangeSet()));
}

int SetDin(TTargetRow& target, const ZEL_FIND_INFO_GKSL_DIN& record,
           const std::vector<TAssignment>& assignments, const std::string& password) {
  TGkslEDinCore dialog;
  dialog.LoadDeviceRecord(record);
  if (const std::string error = TypeIntoDin(assignments, dialog); !error.empty()) {
    Complain(error);
    return kExitUsage;
  }
  dialog.Button1Click();
  // The DIN dialog gives no change set, so its edited configuration block is compared element by
  // element with the loaded one. An equal block is not written.
  if (std::ranges::equal(dialog.EditedRecord().ConfigBlock(), record.ConfigBlock())) return kExitOk;
  return Result(target.Config().WriteDinConfig(TTargetRow::kRow, dialog.EditedRecord(), password));
}

}  // namespace

int RunSet(const TGkslOptions& options, const TZelvorOptions& finderOptions, TZelvorReport& report,
           const std::string& password) {
  // Every key and value is checked before anything is sent.
  const TAssignments assignments = ReadAssignments(options.Assignments);
  if (!assignments.Error.empty()) {
    Complain(assignments.Error);
    return kExitUsage;
  }
  int exit = kExitOk;
  const auto row = FindTargetRow(report, finderOptions, options.Targets.front(), exit);
  if (!row) return exit;
  TTargetRow target(report, finderOptions, *row);
  if (const auto* din = std::get_if<ZEL_FIND_INFO_GKSL_DIN>(&row->record))
    return SetDin(target, *din, assignments.List, password);
  return SetGksl(target, std::get<ZEL_FIND_INFO_GKSL>(row->record), assignments.List);
}

int RunRestart(const TGkslOptions& options, const TZelvorOptions& finderOptions,
               TZelvorReport& report, const std::string& password) {
  int exit = kExitOk;
  const auto row = FindTargetRow(report, finderOptions, options.Targets.front(), exit);
  if (!row) return exit;
  TTargetRow target(report, finderOptions, *row);
  // The restart's password prompt is answered with the given password each time it asks.
  const TAskPassword given = [&] { return std::optional<std::string>(password); };
  return Result(target.Config().RestartGateway(TTargetRow::kRow, given));
}
