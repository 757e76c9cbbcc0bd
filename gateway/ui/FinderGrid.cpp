/*
 * Paints the finder table's cells and header through one routine, PaintFinderCell, so both look
 * alike. The delegate takes each cell's look from the model's row and the selection, paints it,
 * then adds the checked-row frame on top. The header paints every section with the null-row fixed
 * look and draws the grid lines itself.
 */
#include "gateway/ui/FinderGrid.h"

#include "gateway/ui/FinderCellLook.h"
#include "gateway/ui/FinderTableModel.h"
#include "support/ui/GradientFill.h"

#include <QPainter>

namespace {

constexpr int kTextOffset = 3;
constexpr int kRowHeight = 22;

QColor Colour(const TRgb& rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

// Marks the row being checked: a frame of two pixels across its cells.
void PaintCheckedFrame(QPainter& painter, const QRect& rect, int column, int lastColumn) {
  const QColor frame(255, 140, 0);
  painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 2), frame);
  // QRect's bottom() is top + height − 1, so this 2-pixel strip ends on the cell's last pixel row.
  painter.fillRect(QRect(rect.left(), rect.bottom() - 1, rect.width(), 2), frame);
  // Every cell gets top and bottom edges, but only the first and last columns get sides, so the
  // row shows one frame.
  if (column == 0) painter.fillRect(QRect(rect.left(), rect.top(), 2, rect.height()), frame);
  if (column == lastColumn)
    painter.fillRect(QRect(rect.right() - 1, rect.top(), 2, rect.height()), frame);
}

}  // namespace

void PaintFinderCell(QPainter& painter, const QRect& rect, const TCellLook& look,
                     const QString& text, const QFont& font) {
  // Clipping and save/restore keep the gradient and text inside the cell and keep the font and pen
  // from carrying over.
  painter.save();
  painter.setClipRect(rect);
  GradientFill(painter, rect, Colour(look.fill));
  QFont cellFont = font;
  cellFont.setBold(look.bold);
  painter.setFont(cellFont);
  painter.setPen(Colour(look.text));
  painter.drawText(rect.adjusted(kTextOffset, kTextOffset, 0, 0),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
  painter.restore();
}

void TFinderCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
  // Assumes the view's model is a TFinderTableModel.
  const auto* model = static_cast<const TFinderTableModel*>(index.model());
  const TFinderRow* row = model->Gateway(index.row());
  const bool selected = option.state.testFlag(QStyle::State_Selected);
  const int column = index.column();
  const TCellLook look = column == 0 ? FixedCellLook(row) : DataCellLook(row, column, selected);
  PaintFinderCell(*painter, option.rect, look, index.data().toString(), option.font);
  // CheckedRow counts from 1, so view row 0 matches CheckedRow 1; a CheckedRow of 0 never matches.
  if (model->CheckedRow() == index.row() + 1)
    PaintCheckedFrame(*painter, option.rect, column, model->columnCount() - 1);
}

TFinderHeader::TFinderHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
  // With no clicks and no highlighting, the header stays the same whatever is selected.
  setSectionsClickable(false);
  setHighlightSections(false);
}

QSize TFinderHeader::sizeHint() const {
  // 22 + 1 = 23 pixels: the extra one holds the bottom grid line drawn in paintSection.
  return QSize(QHeaderView::sizeHint().width(), kRowHeight + 1);
}

void TFinderHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  const QString text =
      model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
  // Shrunk by a pixel on the right and bottom, leaving those edges to the grid lines.
  const QRect cell = rect.adjusted(0, 0, -1, -1);
  PaintFinderCell(*painter, cell, FixedCellLook(nullptr), text, font());
  // The grid's lines between the fixed cells.
  painter->save();
  painter->setPen(QColor(160, 160, 160));
  painter->drawLine(rect.topRight(), rect.bottomRight());
  painter->drawLine(rect.bottomLeft(), rect.bottomRight());
  painter->restore();
}
