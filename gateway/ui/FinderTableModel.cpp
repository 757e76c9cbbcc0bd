/*
 * Presents the core's rows to a view, with model row m standing for grid row m + 1, so grid row 0
 * is never data. The model stores only the grid row count, the header texts, the number column and
 * the framed row; every other cell is read from the core on each data call. Refresh must follow
 * each change of the core's rows, NumberRows follows a resize, and SetCheckedRow repaints the rows
 * it touches.
 */
#include "gateway/ui/FinderTableModel.h"

#include "gateway/Finder.h"

TFinderTableModel::TFinderTableModel(const TFinder& finder, QObject* parent)
    : QAbstractTableModel(parent), finder_(finder), gridRows_(finder.GridRows()) {
  headers_ = QStringList(kFinderColumns, QString());
  // numbers_ is indexed by grid row, so it must always have gridRows_ entries.
  numbers_.resize(static_cast<std::size_t>(gridRows_));
}

int TFinderTableModel::rowCount(const QModelIndex& parent) const {
  // A grid of only the header row gives no model rows; five grid rows give four.
  return parent.isValid() ? 0 : gridRows_ - 1;
}

int TFinderTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kFinderColumns;
}

const TFinderRow* TFinderTableModel::Gateway(int modelRow) const {
  return finder_.Row(modelRow + 1);
}

QString TFinderTableModel::CellText(int gridRow, int column) const {
  if (column == 0) return numbers_[static_cast<std::size_t>(gridRow)];
  const TFinderRow* row = finder_.Row(gridRow);
  if (row == nullptr) return {};
  return QString::fromStdString(row->cells[static_cast<std::size_t>(column)]);
}

QVariant TFinderTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole) return {};
  return CellText(index.row() + 1, index.column());
}

QVariant TFinderTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section + 1;
  return headers_.value(section);
}

void TFinderTableModel::Refresh() {
  const int grid = finder_.GridRows();
  // The model only grows: with 5 grid rows before and 8 now, model rows 4 to 6 are announced as
  // inserted.
  if (grid > gridRows_) {
    beginInsertRows({}, gridRows_ - 1, grid - 2);
    gridRows_ = grid;
    numbers_.resize(static_cast<std::size_t>(grid));
    endInsertRows();
  }
  const auto& rows = finder_.Rows();
  for (std::size_t i = 0; i < rows.size(); ++i)
    numbers_[i + 1] = QString::fromStdString(rows[i].cells[0]);
  // One dataChanged over every cell repaints the whole table instead of one signal per row.
  if (gridRows_ > 1) emit dataChanged(index(0, 0), index(gridRows_ - 2, kFinderColumns - 1));
}

void TFinderTableModel::NumberRows() {
  headers_ = {"N", " Текст", " MAC", " IP", " Версия", " Интерфейс"};
  emit headerDataChanged(Qt::Horizontal, 0, kFinderColumns - 1);
  for (int row = 1; row < gridRows_; ++row)
    numbers_[static_cast<std::size_t>(row)] = QString::number(row);
  // Only the number column changed, so only column 0 is repainted.
  if (gridRows_ > 1) emit dataChanged(index(0, 0), index(gridRows_ - 2, 0));
}

void TFinderTableModel::SetCheckedRow(int gridRow) {
  const int before = checkedRow_;
  checkedRow_ = gridRow;
  // Both the row losing the frame and the row gaining it repaint; 0 and rows beyond the grid are
  // skipped.
  for (int row : {before, gridRow})
    if (row > 0 && row < gridRows_)
      emit dataChanged(index(row - 1, 0), index(row - 1, kFinderColumns - 1));
}
