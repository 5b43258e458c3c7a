/*
 * Holds the cells in one vector, row after row, with alignment and focus settings per column and
 * headings per row and column. Setters for texts and colours store the value and then pass through
 * Changed, those for alignments and fixed counts through ChangedAll. Both either announce the
 * change or, while held, only note it in changed_, and SetHeld sends the collected announcement on
 * release. SetSize instead resets the whole model.
 */
#include "mainwindow/grid_model.h"

#include <QBrush>
#include <algorithm>

#include "ui/colors.h"

namespace minasera::mainwindow {

namespace {

constexpr int kCenterCenter = 4;

Qt::Alignment AlignmentOf(int code) {
  static constexpr Qt::AlignmentFlag kHorizontal[] = {Qt::AlignLeft, Qt::AlignHCenter,
                                                      Qt::AlignRight};
  static constexpr Qt::AlignmentFlag kVertical[] = {Qt::AlignTop, Qt::AlignVCenter,
                                                    Qt::AlignBottom};
  // Code 3 gives 3 / 3 = 1 and 3 % 3 = 0, centred at the top. A code outside 0..8 is drawn centred
  // both ways, though Alignment still returns it as it was set.
  if (code < 0 || code > 8) {
    code = kCenterCenter;
  }
  return kHorizontal[code / 3] | kVertical[code % 3];
}

}  // namespace

int GridModel::rowCount(const QModelIndex& parent) const {
  // Cells have no children, so a valid parent has no rows.
  return parent.isValid() ? 0 : rows_;
}

int GridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : cols_;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) {
    return {};
  }
  const int r = index.row();
  const int c = index.column();
  const Cell& cell = At(r, c);
  switch (role) {
    case Qt::DisplayRole:
      return cell.text;
    case Qt::ForegroundRole:
      return QBrush(ui::ColorFromValue(cell.fore));
    case Qt::BackgroundRole:
      // Button face replaces only the default colour of a fixed cell; a colour set on it wins. The
      // stored value stays as it is, so the cell looks normal again once it is no longer fixed.
      return QBrush(
          ui::ColorFromValue(IsFixed(r, c) && cell.back == kDefaultBack ? kFixedBack : cell.back));
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(AlignmentOf(Alignment(c, IsFixed(r, c))));
    case Qt::AccessibleDescriptionRole:
      return cell.text.isEmpty() ? QString() : cell.description;
    default:
      return {};
  }
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  // Validity is tested first because an invalid index has row and column -1, which must not reach
  // the per-column vector.
  if (!index.isValid() || IsFixed(index.row(), index.column()) || !ColFocusable(index.column())) {
    return Qt::NoItemFlags;
  }
  return Qt::ItemIsEnabled;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  const std::vector<QString>& headings =
      orientation == Qt::Horizontal ? colHeadings_ : rowHeadings_;
  if (role != Qt::DisplayRole || section < 0 ||
      static_cast<std::size_t>(section) >= headings.size()) {
    return {};
  }
  return headings[static_cast<std::size_t>(section)];
}

// A section outside the grid throws std::out_of_range before the signal goes out.
void GridModel::SetHeading(Qt::Orientation orientation, int section, const QString& text) {
  (orientation == Qt::Horizontal ? colHeadings_ : rowHeadings_)
      .at(static_cast<std::size_t>(section)) = text;
  emit headerDataChanged(orientation, section, section);
}

void GridModel::SetDescription(int row, int col, const QString& text) {
  cells_[Index(row, col)].description = text;
}

void GridModel::SetColFocusable(int col, bool focusable) {
  focusable_[static_cast<std::size_t>(col)] = focusable;
}

bool GridModel::ColFocusable(int col) const {
  return focusable_[static_cast<std::size_t>(col)];
}

void GridModel::SetSize(int rows, int cols) {
  rows = std::max(rows, 0);
  cols = std::max(cols, 0);
  // An unchanged size returns without a reset, so views keep their state.
  if (rows == rows_ && cols == cols_) {
    return;
  }
  std::vector<Cell> cells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
  // Index still uses the old cols_ here, while the target uses the new count, so this copy must
  // come before cols_ changes. Going from 3 to 4 columns, cell (1, 0) moves from position 3 to 4.
  for (int r = 0; r < std::min(rows, rows_); ++r) {
    for (int c = 0; c < std::min(cols, cols_); ++c) {
      cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) +
            static_cast<std::size_t>(c)] = std::move(cells_[Index(r, c)]);
    }
  }
  beginResetModel();
  rows_ = rows;
  cols_ = cols;
  cells_ = std::move(cells);
  // Columns that stay keep their settings; only added ones start centred and focusable.
  alignment_.resize(static_cast<std::size_t>(cols), kCenterCenter);
  fixedAlignment_.resize(static_cast<std::size_t>(cols), kCenterCenter);
  focusable_.resize(static_cast<std::size_t>(cols), true);
  rowHeadings_.resize(static_cast<std::size_t>(rows));
  colHeadings_.resize(static_cast<std::size_t>(cols));
  // Fixed counts shrink with the grid and do not come back when it grows again.
  fixedRows_ = std::min(fixedRows_, rows_);
  fixedCols_ = std::min(fixedCols_, cols_);
  endResetModel();
}

void GridModel::SetFixed(int rows, int cols) {
  // The limits are the present size, so fixed counts set on an empty grid become 0. Set the size
  // first.
  fixedRows_ = std::clamp(rows, 0, rows_);
  fixedCols_ = std::clamp(cols, 0, cols_);
  ChangedAll();
}

void GridModel::SetAlignment(int col, int code, bool fixedCells) {
  (fixedCells ? fixedAlignment_ : alignment_)[static_cast<std::size_t>(col)] = code;
  ChangedAll();
}

int GridModel::Alignment(int col, bool fixedCells) const {
  return (fixedCells ? fixedAlignment_ : alignment_)[static_cast<std::size_t>(col)];
}

void GridModel::SetText(int row, int col, const QString& text) {
  cells_[Index(row, col)].text = text;
  Changed(row, col);
}

void GridModel::SetFore(int row, int col, std::uint32_t color) {
  cells_[Index(row, col)].fore = color;
  Changed(row, col);
}

void GridModel::SetBack(int row, int col, std::uint32_t color) {
  cells_[Index(row, col)].back = color;
  Changed(row, col);
}

void GridModel::Changed(int row, int col) {
  // While held a single flag is enough, because the release announces the whole grid and not
  // single cells.
  if (held_) {
    changed_ = true;
    return;
  }
  const QModelIndex i = index(row, col);
  emit dataChanged(i, i);
}

void GridModel::ChangedAll() {
  // The flag must be set before SetHeld(false), which would otherwise find nothing to announce.
  changed_ = true;
  if (!held_) {
    SetHeld(false);
  }
}

// Holds are not counted: one release ends them however often SetHeld(true) was called. An empty
// grid has no corner cells to name, so changed_ stays set until a later release finds cells.
void GridModel::SetHeld(bool held) {
  held_ = held;
  if (!held_ && changed_ && rows_ > 0 && cols_ > 0) {
    changed_ = false;
    emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
  }
}

}  // namespace minasera::mainwindow
