/*
 * Builds the log viewer window. The constructor decodes the tail of the file into a read-only
 * monospaced editor, moves the caret to the end, restores the saved bounds and registers the
 * window in the TextViewForm global. The global is cleared both on close and in the destructor, so
 * it does not keep pointing at a closed window. The bounds are saved only from the destructor,
 * which WA_DeleteOnClose brings about after a close.
 */
#include "support/ui/TextView.h"

#include "support/Codec1251.h"
#include "support/ui/FormBounds.h"
#include "support/TextTail.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QStyle>
#include <QVBoxLayout>

TTextViewForm* TextViewForm = nullptr;

namespace {

QFont CourierPx(int pixels) {
  QFont font("Courier");
  font.setStyleHint(QFont::TypeWriter);
  font.setPixelSize(pixels);
  return font;
}

QString DecodeText(const std::string& bytes, bool oemText) {
  return QString::fromStdString(oemText ? Cp866ToUtf8(bytes) : Cp1251ToUtf8(bytes));
}

}  // namespace

TTextViewForm::TTextViewForm(QWidget* owner, bool oemText, const std::string& fileName,
                             const std::string& title)
    : QWidget(nullptr, Qt::Window) {
  setObjectName("TextViewForm");
  setAttribute(Qt::WA_DeleteOnClose);
  setAttribute(Qt::WA_QuitOnClose, false);
  setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  setWindowTitle(QString::fromStdString(title + "  [" + fileName + "]"));
  // The form is made with a null parent so that it is a window of its own, which means Qt does not
  // delete it with the owner; this connection does that instead.
  if (owner) connect(owner, &QObject::destroyed, this, [this] { delete this; });

  Memo = new QPlainTextEdit(this);
  Memo->setObjectName("Memo");
  Memo->setReadOnly(true);
  Memo->setFont(CourierPx(13));
  Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Memo);

  Memo->setPlainText(DecodeText(ReadTextTail(fileName), oemText));
  Memo->moveCursor(QTextCursor::End);
  Memo->ensureCursorVisible();

  setMinimumSize(240, 120);
  resize(624, 411);
  RestoreFormBounds(this);
  TextViewForm = this;
}

TTextViewForm::~TTextViewForm() {
  // The check keeps a newer viewer registered when an older one is destroyed after it.
  if (TextViewForm == this) TextViewForm = nullptr;
  SaveFormBounds(this);
}

void TTextViewForm::closeEvent(QCloseEvent* event) {
  if (TextViewForm == this) TextViewForm = nullptr;
  QWidget::closeEvent(event);
}

bool TTextViewForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Memo && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    // Through WA_DeleteOnClose this ends in deletion; returning true keeps Esc from reaching the
    // editor.
    close();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}
