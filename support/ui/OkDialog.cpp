/*
 * A yes/no question window. AskYesNo builds a TFOkDialog, sets the question and caption, and
 * reports whether Yes was pressed. The window restores its saved bounds when it is built and saves
 * them when it ends. The question fills the top, and the two buttons share a fixed-height row at
 * the bottom, laid out again on every resize.
 */
#include "support/ui/OkDialog.h"

#include "support/ui/FormBounds.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace {

// Height of the button row; the question label gets everything above it.
constexpr int ButtonRowHeight = 58;
constexpr int PanelMargin = 24;

QFont TahomaPx(int pixels) {
  QFont font("Tahoma");
  font.setPixelSize(pixels);
  return font;
}

}  // namespace

TFOkDialog::TFOkDialog(QWidget* owner) : QDialog(owner, Qt::Tool) {
  setObjectName("FOkDialog");
  setFont(TahomaPx(13));
  setSizeGripEnabled(true);

  sPanel1 = new QLabel(this);
  sPanel1->setObjectName("sPanel1");
  sPanel1->setFont(TahomaPx(21));
  sPanel1->setAlignment(Qt::AlignCenter);
  sPanel1->setTextFormat(Qt::PlainText);
  sPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);

  sPanel2 = new QWidget(this);
  sPanel2->setObjectName("sPanel2");

  sBitBtnOk = new QPushButton(style()->standardIcon(QStyle::SP_DialogYesButton), "Да", sPanel2);
  sBitBtnOk->setObjectName("sBitBtnOk");
  sBitBtnCancel = new QPushButton(style()->standardIcon(QStyle::SP_DialogNoButton), "Нет", sPanel2);
  sBitBtnCancel->setObjectName("sBitBtnCancel");
  connect(sBitBtnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(sBitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);

  resize(440, 200);
  RestoreFormBounds(this);
  // The layout is done after the restore, so the panels match the restored size.
  PlaceContent();
}

void TFOkDialog::SetQuestion(const std::string& question, const std::string& caption) {
  sPanel1->setText(QString::fromStdString(question));
  setWindowTitle(QString::fromStdString(caption));
  // Never so small that the question or a button caption is cut.
  const QSize text = sPanel1->sizeHint();
  const int buttons =
      2 * std::max(sBitBtnOk->sizeHint().width(), sBitBtnCancel->sizeHint().width());
  // Example: a question hint of 300×40 with buttons 90 wide gives a minimum of max(324, 180) = 324
  // wide and 40+24+58 = 122 high.
  setMinimumSize(std::max(text.width() + PanelMargin, buttons),
                 text.height() + PanelMargin + ButtonRowHeight);
  CentreOnOwner();
}

void TFOkDialog::done(int result) {
  // Saving in done covers every way the dialog ends: either button, Esc or the close box.
  SaveFormBounds(this);
  QDialog::done(result);
}

void TFOkDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  PlaceContent();
}

void TFOkDialog::PlaceContent() {
  const int w = width();
  const int h = height();
  sPanel1->setGeometry(0, 0, w, std::max(0, h - ButtonRowHeight));
  sPanel2->setGeometry(0, h - ButtonRowHeight, w, ButtonRowHeight);
  // On an odd width the extra pixel goes to the No button, so a width of 441 splits into 220 and
  // 221.
  sBitBtnOk->setGeometry(0, 0, w / 2, ButtonRowHeight);
  sBitBtnCancel->setGeometry(w / 2, 0, w - w / 2, ButtonRowHeight);
}

void TFOkDialog::CentreOnOwner() {
  const QWidget* owner = parentWidget();
  if (!owner) return;
  const QRect area = owner->window()->frameGeometry();
  // Centred on the frame of the owner's top-level window; without an owner, the window keeps its
  // restored place.
  move(area.center() - QPoint(width() / 2, height() / 2));
}

bool AskYesNo(QWidget* owner, const std::string& question, const std::string& caption) {
  TFOkDialog dialog(owner);
  dialog.SetQuestion(question, caption);
  return dialog.exec() == QDialog::Accepted;
}
