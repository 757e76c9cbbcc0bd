// The access-list grid of the "ГКСЛ-Е" settings dialog (StringGrid1): a header row and a fixed
// column of network names around two editable columns, the address and the mask of access entries
// 1 to 4. Every cell is owner-drawn: a vertical gradient from its colour, its text 3 pixels in from
// the top left corner. A selected cell is blue; a fixed cell light grey; a data cell yellow while its
// row differs from the gateway's, else white.
#pragma once

#include <QTableWidget>

#include <array>

class TAccessGrid : public QTableWidget {
  Q_OBJECT

public:
  static constexpr int kEntries = 4;

  explicit TAccessGrid(QWidget* parent);

  // Grid rows 1 to 4 are the access entries; column 1 the address, column 2 the mask.
  QString Cell(int gridRow, int column) const;
  void SetCell(int gridRow, int column, const QString& text);
  void SetRowChanged(int gridRow, bool changed);
  bool RowChanged(int gridRow) const;
  // The header row and the network names.
  void SetHeaders();
  // Where a grid row lies, in the grid's own coordinates.
  int RowTop(int gridRow) const;

signals:
  // A data cell's text was edited.
  void SetEditText(int gridRow, int column, const QString& text);

private:
  std::array<bool, kEntries> changed_{};
};
