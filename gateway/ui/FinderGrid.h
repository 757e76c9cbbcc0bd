// The owner-drawn look of the finder's table (StringGrid1): every cell, the header row included,
// is a vertical gradient from its colour with its text 3 pixels in from the top left corner; the
// header row and the number column are bold. The row whose availability is being checked gets a
// frame.
#pragma once

#include <QHeaderView>
#include <QStyledItemDelegate>

struct TCellLook;

// Paints one cell as the grid does.
void PaintFinderCell(QPainter& painter, const QRect& rect, const TCellLook& look,
                     const QString& text, const QFont& font);

class TFinderCellDelegate : public QStyledItemDelegate {
  Q_OBJECT

public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
};

// The header row: the fixed row of the grid, painted like the number column.
class TFinderHeader : public QHeaderView {
  Q_OBJECT

public:
  explicit TFinderHeader(QWidget* parent = nullptr);
  QSize sizeHint() const override;

protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};
