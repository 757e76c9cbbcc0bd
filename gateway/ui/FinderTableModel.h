// The finder's table as a model over the core's rows: model row m is grid row m + 1 (the header
// row is the view's header), column 0 the number column.
//
// The core changes its rows on its own (a search tick adds and updates rows); Refresh makes the
// view follow, cheaply enough to run on every tick of a search with a thousand gateways: only
// rows added to the grid are announced one by one, everything else is one repaint.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

class TFinder;
struct TFinderRow;

class TFinderTableModel : public QAbstractTableModel {
  Q_OBJECT

public:
  explicit TFinderTableModel(const TFinder& finder, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The gateway of a model row, or null.
  const TFinderRow* Gateway(int modelRow) const;
  // Grid rows follow the core, the cells of gateway rows are taken over, the view repaints.
  void Refresh();
  // Header texts, and the plain row numbers in the number column (the window's resize does this).
  void NumberRows();
  // The grid row whose availability is being checked (0: none); its frame is drawn.
  void SetCheckedRow(int gridRow);
  int CheckedRow() const { return checkedRow_; }

private:
  QString CellText(int gridRow, int column) const;

  const TFinder& finder_;
  int gridRows_;
  QStringList headers_;
  // The number column keeps what was written into it, as grid cells do: " n" for a row that held a
  // gateway until the next resize numbers it plainly.
  std::vector<QString> numbers_;
  int checkedRow_ = 0;
};
