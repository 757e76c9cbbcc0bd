// Settings and restart of the selected gateway: the dialog of its model, then the writes (or the
// restart alone) through the exchange runner, so the window keeps repainting while the gateway is
// waited for and the messages come in order. Meanwhile the search timer stays idle and every
// action that would touch the table or the endpoint is disabled, as during an availability check.
#include "gateway/ui/FormFindGksl.h"

#include "gateway/FinderInput.h"
#include "gateway/RemoteConfig.h"
#include "gateway/settings/ui/FormGkslEDin.h"
#include "gateway/settings/ui/FormGkslESet.h"
#include "gateway/ui/FinderReport.h"
#include "support/Func.h"
#include "support/ui/InpText.h"

#include <QAction>
#include <QTableView>
#include <QToolButton>

namespace {

constexpr const char* kSection = kFinderSection;

std::string StoredDinPassword() {
  return Settings ? Settings->ReadString(kSection, kDinPasswordKey, "") : std::string();
}

void StoreDinPassword(const std::string& password) {
  if (Settings) Settings->WriteString(kSection, kDinPasswordKey, password);
}

}  // namespace

void TFindGKSL::ConnectSetup() {
  connect(mSetup, &QAction::triggered, this, &TFindGKSL::StringGrid1DblClick);
  connect(SpeedButtonSetup, &QToolButton::clicked, this, &TFindGKSL::StringGrid1DblClick);
  connect(StringGrid1, &QTableView::doubleClicked, this, &TFindGKSL::StringGrid1DblClick);
  connect(mRestart, &QAction::triggered, this, &TFindGKSL::mRestartClick);
}

void TFindGKSL::StringGrid1DblClick() {
  const int row = finder_->SelectedRow();
  const TFinderRow* gateway = finder_->Row(row);
  if (Busy() || gateway == nullptr) return;
  // The dialog works on a copy: the search may still update the row while it is open.
  if (const auto* din = std::get_if<ZEL_FIND_INFO_GKSL_DIN>(&gateway->record))
    SetupDin(row, *din);
  else
    SetupGksl(row, std::get<ZEL_FIND_INFO_GKSL>(gateway->record));
}

void TFindGKSL::SetupGksl(int row, ZEL_FIND_INFO_GKSL record) {
  TGkslESet dialog(this);
  dialog.LoadDeviceRecord(record);
  if (dialog.exec() != QDialog::Accepted) return;
  RunConfiguration(
      [row, edited = dialog.EditedRecord(), changes = dialog.ChangeSet()](
          TRemoteConfig& config, std::stop_token) { config.WriteSettings(row, edited, changes); });
}

void TFindGKSL::SetupDin(int row, ZEL_FIND_INFO_GKSL_DIN record) {
  TFormGkslEDin dialog(this);
  dialog.LoadDeviceRecord(record);
  if (dialog.exec() != QDialog::Accepted) return;
  std::string password = StoredDinPassword();
  if (!InputText(this, kDinPasswordCaption, kDinPasswordPrompt, password)) return;
  StoreDinPassword(password);
  RunConfiguration(
      [row, edited = dialog.EditedRecord(), password](TRemoteConfig& config, std::stop_token) {
        config.WriteDinConfig(row, edited, password);
      });
}

void TFindGKSL::mRestartClick() {
  const int row = finder_->SelectedRow();
  if (Busy() || finder_->Row(row) == nullptr) return;
  RunConfiguration([this, row](TRemoteConfig& config, std::stop_token stop) {
    config.RestartGateway(row, [this, stop] { return AskDinPassword(stop); });
  });
}

// On the runner's thread: the prompt is shown on the window's.
std::optional<std::string> TFindGKSL::AskDinPassword(std::stop_token stop) {
  std::optional<std::string> typed;
  uiCall_.Run(
      [&] {
        std::string password = StoredDinPassword();
        if (!InputText(this, kDinPasswordCaption, kDinPasswordPrompt, password)) return;
        StoreDinPassword(password);
        typed = password;
      },
      stop);
  return typed;
}

void TFindGKSL::RunConfiguration(TConfigurationWork work) {
  // A check or a configuration before has shown its end; what is left of its job is its return.
  runner_.Wait();
  finder_->TakeEndpoint();
  configuring_ = true;
  Refresh();
  runner_.Start(
      [this, work = std::move(work)](std::stop_token stop) { RunConfigurationJob(work, stop); },
      [this] {
        QMetaObject::invokeMethod(
            this, [this] { FinishConfiguration(); }, Qt::QueuedConnection);
      });
}

// On the runner's thread.
void TFindGKSL::RunConfigurationJob(const TConfigurationWork& work, std::stop_token stop) {
  report_->SetJobStop(stop);
  TRemoteConfig config(*finder_, *report_, uiCall_, stop);
  work(config, stop);
}

// After the job, on the window's thread: the endpoint is closed and the actions come back.
void TFindGKSL::FinishConfiguration() {
  if (!configuring_) return;
  finder_->Channel().Close();
  configuring_ = false;
  Refresh();
}
