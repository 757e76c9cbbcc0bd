#include "gateway/settings/ui/FormGkslESet.h"

#include "gateway/settings/GkslESetCore.h"
#include "gateway/settings/ui/AccessGrid.h"
#include "gateway/settings/ui/SettingsWidgets.h"
#include "support/Func.h"
#include "support/ui/FormBounds.h"

#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kButtonGap = 4;
constexpr int kButtonRowHeight = 40;
constexpr int kButtonWidth = 75;

}  // namespace

TGkslESet::TGkslESet(QWidget* owner) : QDialog(owner), core_(std::make_unique<TGkslESetCore>()) {
  setObjectName("GkslESet");
  // A window of its own, with a task-bar button.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  UseDialogFont(*this);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  PageControl1->addTab(MakeNetworkPage(), "Сетевые настройки");
  PageControl1->addTab(MakeAccessPage(), "Список доступа");
  PageControl1->addTab(MakeSerialPage(), "Последовательный порт");
  PageControl1->setCurrentIndex(0);

  PanelButtons = new QWidget(this);
  PanelButtons->setObjectName("PanelButtons");
  PanelButtons->setFixedHeight(kButtonRowHeight);
  // The buttons stand on the dialog itself, centred on every resize over the empty row kept for them.
  BitBtnOK = MakeButton(this, "BitBtnOK", "OK");
  BitBtnOK->setDefault(true);
  BitBtnCancel = MakeButton(this, "BitBtnCancel", "Отмена");
  for (QPushButton* button : {BitBtnOK, BitBtnCancel})
    button->setFixedWidth(std::max(kButtonWidth, button->sizeHint().width()));
  connect(BitBtnOK, &QPushButton::clicked, this, &TGkslESet::BitBtnOKClick);
  connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // FormKeyDown: Esc cancels from any control, an open grid cell included.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 0);
  layout->addWidget(PageControl1, 1);
  layout->addWidget(PanelButtons);

  ConnectEvents();
  resize(sizeHint());
  // The bounds of the last opening; a window left off every screen comes back onto the desktop.
  if (Settings) ReadBounds(*Settings, *this);
  RestoreFormBounds(this);
}

TGkslESet::~TGkslESet() = default;

const TGkslChangeSet& TGkslESet::ChangeSet() const { return core_->ChangeSet(); }

const ZEL_FIND_INFO_GKSL& TGkslESet::EditedRecord() const { return core_->EditedRecord(); }

void TGkslESet::done(int result) {
  SaveFormBounds(this);
  QDialog::done(result);
}

// FormResize: the grid's headers again, and OK and cancel side by side around the middle.
void TGkslESet::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  StringGrid1->SetHeaders();
  const int half = width() / 2;
  const int top = height() - kButtonRowHeight + (kButtonRowHeight - BitBtnOK->height()) / 2;
  BitBtnOK->move(half - BitBtnOK->width() - kButtonGap, top);
  BitBtnCancel->move(half + kButtonGap, top);
}
