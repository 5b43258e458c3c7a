#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <cstdint>
#include <vector>

#include "ui/colors.h"

namespace minasera::mainwindow {

// The cells behind the grid: texts and per-cell colours (00BBGGRR or
// system colour values), a fixed first rows and columns, per-column
// alignment codes. While painting is held off (SetHeld) no change is
// announced to the view; releasing it announces everything at once.
// Cells outside the fixed rows and columns, in columns that take the
// keyboard (all by default), are enabled: the keyboard's current cell moves
// among those only.
class GridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // Default colours of a cell: the system window text and window colours;
  // fixed cells take the button face.
  static constexpr std::uint32_t kDefaultFore = ui::kSystemWindowText;
  static constexpr std::uint32_t kDefaultBack = ui::kSystemWindow;
  static constexpr std::uint32_t kFixedBack = ui::kSystemButtonFace;

  struct Cell {
    QString text;
    QString description;  // what the cell is, for a screen reader
    std::uint32_t fore = kDefaultFore;
    std::uint32_t back = kDefaultBack;
  };

  using QAbstractTableModel::QAbstractTableModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // The headings set with SetHeading; none (not the section numbers) for
  // the others.
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

  // Size changes keep the cells that stay inside, new cells are empty.
  void SetSize(int rows, int cols);
  int Rows() const { return rows_; }
  int Cols() const { return cols_; }
  void SetFixed(int rows, int cols);
  int FixedRows() const { return fixedRows_; }
  int FixedCols() const { return fixedCols_; }

  // Alignment codes 0..8: left/centre/right (code / 3) by top/centre/bottom
  // (code % 3); fixed and normal cells of a column have their own.
  void SetAlignment(int col, int code, bool fixedCells);
  int Alignment(int col, bool fixedCells) const;

  // A row's or column's heading, as assistive tools read it.
  void SetHeading(Qt::Orientation orientation, int section, const QString& text);
  // The cell's Qt::AccessibleDescriptionRole while the cell holds a text;
  // an empty cell describes nothing.
  void SetDescription(int row, int col, const QString& text);

  // Whether the cells of col take the keyboard's current cell.
  void SetColFocusable(int col, bool focusable);
  bool ColFocusable(int col) const;

  const Cell& At(int row, int col) const { return cells_[Index(row, col)]; }
  void SetText(int row, int col, const QString& text);
  void SetFore(int row, int col, std::uint32_t color);
  void SetBack(int row, int col, std::uint32_t color);

  void SetHeld(bool held);
  bool Held() const { return held_; }

 private:
  std::size_t Index(int row, int col) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) +
           static_cast<std::size_t>(col);
  }
  bool IsFixed(int row, int col) const { return row < fixedRows_ || col < fixedCols_; }
  void Changed(int row, int col);
  void ChangedAll();

  int rows_ = 0;
  int cols_ = 0;
  int fixedRows_ = 0;
  int fixedCols_ = 0;
  std::vector<Cell> cells_;
  std::vector<int> alignment_;       // per column, normal cells
  std::vector<int> fixedAlignment_;  // per column, fixed cells
  std::vector<bool> focusable_;      // per column
  std::vector<QString> rowHeadings_;
  std::vector<QString> colHeadings_;
  bool held_ = false;
  bool changed_ = false;  // cells changed while held
};

}  // namespace minasera::mainwindow
