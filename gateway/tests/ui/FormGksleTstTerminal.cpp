// The test window's terminal page: typed keys, the hex-block dialog, the list's menu.
#include "gateway/tests/ui/FormGksleTst.h"

#include "support/Codec1251.h"
#include "support/ui/Clipboard.h"
#include "support/ui/InpText.h"

#include <QListWidget>

void TGksleTst::FormKeyPress(const QString& text) {
  const std::string bytes = Utf8ToCp1251(text.toStdString());
  if (bytes.empty()) return;
  logic_.Terminal().KeyPressed(bytes.front());
}

void TGksleTst::ButtonSendClick() {
  std::string text = logic_.Terminal().packet;
  if (!InputText(this, "Послать пакет", "HEX байты через запятую", text)) return;
  logic_.SendHexBlock(text, links_);
  Render();
}

void TGksleTst::pmClearClick() {
  logic_.Terminal().Clear();
  Render();
}

void TGksleTst::pmCopyClick() { CopyToClipboard(logic_.Terminal().CopyText()); }

// Lines change only from the current one on (the one current when last shown included) and by new
// ones at the end, or all at once by a clear; only those are brought up to date.
void TGksleTst::RenderTerminal() {
  const TTestTerminal& terminal = logic_.Terminal();
  const auto& lines = terminal.Lines();
  const int count = static_cast<int>(lines.size());
  if (count < ListBoxTerminal->count()) ListBoxTerminal->clear();
  const int changedFrom = std::max(std::min(shownCurrentLine_, terminal.CurrentLine()), 0);
  shownCurrentLine_ = terminal.CurrentLine();
  for (int i = std::min(changedFrom, ListBoxTerminal->count()); i < ListBoxTerminal->count(); ++i) {
    const QString text = QString::fromStdString(lines[i]);
    if (ListBoxTerminal->item(i)->text() != text) ListBoxTerminal->item(i)->setText(text);
  }
  for (int i = ListBoxTerminal->count(); i < count; ++i)
    ListBoxTerminal->addItem(QString::fromStdString(lines[i]));
  const int selected = terminal.SelectedLine();
  if (selected >= 0 && selected < count && ListBoxTerminal->currentRow() != selected)
    ListBoxTerminal->setCurrentRow(selected);
}
