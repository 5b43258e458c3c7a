#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class QTableView;
class QWidget;

namespace minasera::mainwindow {

class GridModel;

// The grid control of the table tab with the operations the window uses.
// Sizes and places are twips; colours 00BBGGRR or system colour values.
// Rows and Cols may be 0 (an empty grid). Cell operations (TextMatrix, the
// current cell's colours) need a cell inside the grid; the current cell
// outside it makes the colour operations do nothing. Row 0 and column 0,
// while fixed, are drawn like headers and do not take part in selection.
//
// The keyboard: Tab and Shift+Tab pass the grid on to the next control;
// inside it the arrow keys move a focused cell, drawn with a focus frame,
// over the cells outside the fixed ones in columns that take the keyboard
// (SetColFocusable). Coming in without one, the focus takes the first such
// cell. That cell is the view's, apart from Row and Col.
class Grid {
 public:
  // The control on parent at left, top, width x height twips.
  Grid(QWidget* parent, int left, int top, int width, int height);
  Grid(const Grid&) = delete;
  Grid& operator=(const Grid&) = delete;

  QTableView* View() const { return view_; }

  int Rows() const;
  void SetRows(int rows);
  int Cols() const;
  void SetCols(int cols);
  int FixedRows() const;
  void SetFixedRows(int rows);
  int FixedCols() const;
  void SetFixedCols(int cols);

  // Whether the keyboard's focused cell may stand in col (default true;
  // a new column count makes every column take it again).
  void SetColFocusable(int col, bool focusable);

  int ColWidth(int col) const;
  void SetColWidth(int col, int twips);
  int RowHeight(int row) const;
  void SetRowHeight(int row, int twips);

  // Alignment codes 0..8 (3 = centred at the top), normal and fixed cells.
  int ColAlignment(int col) const;
  void SetColAlignment(int col, int code);
  int FixedAlignment(int col) const;
  void SetFixedAlignment(int col, int code);

  // What assistive tools read: a row's and a column's heading, and what a
  // cell holding a time is (its accessible description; its name stays
  // its text).
  void SetRowHeading(int row, const QString& text);
  void SetColHeading(int col, const QString& text);
  void SetCellDescription(int row, int col, const QString& text);

  const QString& TextMatrix(int row, int col) const;
  void SetTextMatrix(int row, int col, const QString& text);

  // The current cell.
  int Row() const { return row_; }
  void SetRow(int row) { row_ = row; }
  int Col() const { return col_; }
  void SetCol(int col) { col_ = col; }
  std::uint32_t CellForeColor() const;
  void SetCellForeColor(std::uint32_t color);
  std::uint32_t CellBackColor() const;
  void SetCellBackColor(std::uint32_t color);

  // Off: changes are not painted; on: the grid shows them all at once.
  bool Redraw() const { return redraw_; }
  void SetRedraw(bool on);

  int Top() const { return top_; }

  // The colour values stored for any cell, without moving the current cell.
  // Only the tests read them: the handlers' next steps depend on the
  // current cell, and the painted colours cannot tell a cell set to plain
  // white from one left at the system window colour where that is white.
  std::uint32_t ForeColorAt(int row, int col) const;
  std::uint32_t BackColorAt(int row, int col) const;

 private:
  bool CurrentInside() const;
  void ApplySizes();

  QTableView* view_;
  GridModel* model_;
  int top_;
  int row_ = 0;
  int col_ = 0;
  bool redraw_ = true;
  int defaultRowHeight_;
  std::vector<int> colWidths_;   // twips, per column
  std::vector<int> rowHeights_;  // twips, per row
};

}  // namespace minasera::mainwindow
