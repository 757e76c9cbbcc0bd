// The finder opens the test window for the selected gateway, addressed as its row is.
#include "gateway/ui/FormFindGksl.h"

#include "gateway/tests/ui/FormGksleTst.h"

#include <QAction>
#include <QToolButton>

void TFindGKSL::ConnectTest() {
  connect(pmTest, &QAction::triggered, this, &TFindGKSL::pmTestClick);
  connect(SpeedButtonTest, &QToolButton::clicked, this, &TFindGKSL::pmTestClick);
}

void TFindGKSL::pmTestClick() {
  const TFinderRow* gateway = finder_->Row(finder_->SelectedRow());
  if (Busy() || gateway == nullptr) return;
  // The window works on a copy: the search may still update the row while it is open.
  TGksleTst window(gateway->record, !gateway->byIp, finder_->Options(), this);
  window.exec();
}
