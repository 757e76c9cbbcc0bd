// The availability check through the exchange runner.
//
// On the window's thread: BeginCheck (the search goes idle), each row's begin and end (its flag,
// its messages, the frame that shows which row is being checked) and the end of the whole check.
// On the runner's thread: the exchange with each gateway. The runner's thread reaches the window
// only through the UI call with the job's stop token, so a cancel never leaves it waiting here.
#include "gateway/ui/FormFindGksl.h"

#include "gateway/ui/FinderGlyphs.h"
#include "gateway/ui/FinderReport.h"
#include "gateway/ui/FinderTableModel.h"

#include <QTableView>
#include <QToolButton>

void TFindGKSL::pmCheckClick() {
  if (!checking_) StartCheck();
}

// The button starts a check, and cancels the one it started.
void TFindGKSL::SpeedButtonReloadClick() {
  if (checking_)
    runner_.Cancel();
  else
    StartCheck();
}

void TFindGKSL::StartCheck() {
  // The previous check has shown its end; what is left of its job on the runner is its return.
  runner_.Wait();
  auto steps = finder_->BeginCheck();
  checking_ = true;
  SpeedButtonReload->setToolTip("Прервать проверку доступности");
  SpeedButtonReload->setIcon(StopGlyph());
  Refresh();
  runner_.Start(
      [this, steps = std::move(steps)](std::stop_token stop) mutable { RunCheck(steps, stop); },
      [this] {
        QMetaObject::invokeMethod(
            this, [this] { FinishCheck(); }, Qt::QueuedConnection);
      });
}

// On the runner's thread.
void TFindGKSL::RunCheck(std::vector<TFinder::TCheckStep>& steps, std::stop_token stop) {
  report_->SetJobStop(stop);
  for (TFinder::TCheckStep& step : steps) {
    if (!uiCall_.Run([&] { BeginRowCheck(step); }, stop)) return;
    const TFinder::TCheckResult result = finder_->CheckExchange(step, stop);
    if (!uiCall_.Run([&] { EndRowCheck(step, result); }, stop)) return;
    if (result == TFinder::TCheckResult::Cancelled) return;
  }
}

void TFindGKSL::BeginRowCheck(TFinder::TCheckStep& step) {
  finder_->BeginRowCheck(step);
  pendingStep_ = step;
  const int gridRow = static_cast<int>(step.index) + 1;
  model_->SetCheckedRow(gridRow);
  StringGrid1->scrollTo(model_->index(gridRow - 1, 0));
  Refresh();
}

void TFindGKSL::EndRowCheck(const TFinder::TCheckStep& step, TFinder::TCheckResult result) {
  finder_->EndRowCheck(step, result);
  pendingStep_.reset();
  Refresh();
}

// After the job, on the window's thread: a row left half-checked by a cancel gets its flag back,
// the endpoint is closed and the actions come back. Runs once per check.
void TFindGKSL::FinishCheck() {
  if (!checking_) return;
  if (pendingStep_) EndRowCheck(*pendingStep_, TFinder::TCheckResult::Cancelled);
  finder_->Channel().Close();
  model_->SetCheckedRow(0);
  checking_ = false;
  SpeedButtonReload->setToolTip("Проверить доступность");
  SpeedButtonReload->setIcon(RotateRightGlyph());
  Refresh();
}

// Closing: the job is cancelled and waited for here; its UI calls give up meanwhile.
void TFindGKSL::StopCheck() {
  runner_.Stop();
  FinishCheck();
}
