/*
 * Draws and edits the access-list grid, a QTableWidget of four entry rows with a fixed name
 * column. It reports each edit of an address or mask cell through the SetEditText signal with a
 * 1-based row. The header view and the item delegate both paint through PaintCell, and the
 * delegate asks the grid's RowChanged for each data row's colour. The dialog sets those row marks
 * with SetRowChanged, which repaints only when a mark actually changes.
 */
#include "gateway/settings/ui/AccessGrid.h"

#include "support/ui/GradientFill.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Three columns: the network name, the address and the mask.
constexpr int kColumns = 3;
constexpr int kColumnWidth = 150;
constexpr int kRowHeight = 24;
constexpr int kTextOffset = 3;

const QColor kSelectedBlue(0, 0, 255);
const QColor kFixedGrey(239, 239, 239);
const QColor kChangedYellow(255, 255, 0);
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);

void PaintCell(QPainter& painter, const QRect& rect, const QColor& fill, const QColor& text,
               bool bold, const QFont& font, const QString& caption) {
  // The painter is saved and clipped so the gradient and text cannot spill into neighbouring
  // cells, then restored so the caller's painter state is unchanged.
  painter.save();
  painter.setClipRect(rect);
  GradientFill(painter, rect, fill);
  QFont cellFont = font;
  cellFont.setBold(bold);
  painter.setFont(cellFont);
  painter.setPen(text);
  painter.drawText(rect.adjusted(kTextOffset, kTextOffset, 0, 0),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
  painter.restore();
}

// The header row: the grid's fixed row, light grey with black text in the normal font.
class TAccessHeader : public QHeaderView {
public:
  explicit TAccessHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Interactive);
    setDefaultSectionSize(kColumnWidth);
    setMinimumSectionSize(10);
    setFixedHeight(kRowHeight);
  }

protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
    const QString text =
        model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
    // The cell is shrunk by one pixel so the separator lines drawn next stay visible at the right
    // and bottom edges.
    PaintCell(*painter, rect.adjusted(0, 0, -1, -1), kFixedGrey, kBlack, false, font(), text);
    painter->save();
    painter->setPen(QColor(160, 160, 160));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->restore();
  }
};

class TAccessCellDelegate : public QStyledItemDelegate {
public:
  TAccessCellDelegate(TAccessGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

  // Every keystroke in a cell reaches the dialog at once, not only when the cell is left.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    auto* self = const_cast<TAccessCellDelegate*>(this);
    if (auto* line = qobject_cast<QLineEdit*>(editor))
      connect(line, &QLineEdit::textEdited, self, [self, line] { emit self->commitData(line); });
    return editor;
  }

  // Esc belongs to the dialog, which closes from an open cell as from any other control.
  bool eventFilter(QObject* editor, QEvent* event) override {
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    // Returns false before the base filter sees Esc, so the delegate does not act on the key and
    // it travels on as from any other widget.
    if (key && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) return false;
    return QStyledItemDelegate::eventFilter(editor, event);
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QString text = index.data().toString();
    if (index.column() == 0) {
      PaintCell(*painter, option.rect, selected ? kSelectedBlue : kFixedGrey,
                selected ? kWhite : kBlack, false, option.font, text);
      return;
    }
    // Model rows are 0-based while RowChanged is 1-based. A selected data cell is drawn blue with
    // its row colour as the text colour, so a changed row shows yellow on blue.
    const QColor rowColour = grid_.RowChanged(index.row() + 1) ? kChangedYellow : kWhite;
    PaintCell(*painter, option.rect, selected ? kSelectedBlue : rowColour,
              selected ? rowColour : kBlack, true, option.font, text);
  }

private:
  TAccessGrid& grid_;
};

}  // namespace

TAccessGrid::TAccessGrid(QWidget* parent) : QTableWidget(kEntries, kColumns, parent) {
  setObjectName("StringGrid1");
  setHorizontalHeader(new TAccessHeader(this));
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultSectionSize(kRowHeight);
  setItemDelegate(new TAccessCellDelegate(*this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  // Any click or key on an editable cell opens its editor.
  setEditTriggers(QAbstractItemView::AllEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setWordWrap(false);
  for (int row = 0; row < kEntries; ++row)
    for (int column = 0; column < kColumns; ++column) {
      auto* item = new QTableWidgetItem;
      // The network names are fixed: neither selected nor edited.
      if (column == 0) item->setFlags(Qt::ItemIsEnabled);
      setItem(row, column, item);
    }
  // Called after the items exist, since SetCell writes into them.
  SetHeaders();
  const int frame = 2 * frameWidth();
  // The size fits exactly the header and four rows: 3 x 150 by 5 x 24 pixels plus twice the frame,
  // which is why both scroll bars are off.
  setFixedSize(kColumns * kColumnWidth + frame, (kEntries + 1) * kRowHeight + frame);
  connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    // Changes in column 0 (SetHeaders) never leave the grid. Data columns pass their index as it
    // is, 1 for the address and 2 for the mask.
    if (item->column() > 0) emit SetEditText(item->row() + 1, item->column(), item->text());
  });
}

QString TAccessGrid::Cell(int gridRow, int column) const {
  // gridRow is 1-based, but column is the model's own: 0 names, 1 address, 2 mask. A missing item
  // reads as empty.
  const QTableWidgetItem* cell = item(gridRow - 1, column);
  return cell ? cell->text() : QString();
}

void TAccessGrid::SetCell(int gridRow, int column, const QString& text) {
  if (QTableWidgetItem* cell = item(gridRow - 1, column)) cell->setText(text);
}

void TAccessGrid::SetRowChanged(int gridRow, bool changed) {
  if (gridRow < 1 || gridRow > kEntries) return;
  // Only a real change of the mark repaints the viewport.
  if (changed_[gridRow - 1] == changed) return;
  changed_[gridRow - 1] = changed;
  viewport()->update();
}

bool TAccessGrid::RowChanged(int gridRow) const {
  return gridRow >= 1 && gridRow <= kEntries && changed_[gridRow - 1];
}

void TAccessGrid::SetHeaders() {
  setHorizontalHeaderLabels({" N", " IP адрес сети", " Маска подсети"});
  // Signals are blocked while the names are written, so SetHeaders never emits itemChanged.
  const QSignalBlocker quiet(this);
  for (int entry = 1; entry <= kEntries; ++entry)
    SetCell(entry, 0, QString("  Сеть ") + QString::number(entry));
}

// Grid row 0 is the header: RowTop(0) is the frame width, and RowTop(1) lies 24 pixels below it.
int TAccessGrid::RowTop(int gridRow) const { return frameWidth() + gridRow * kRowHeight; }
