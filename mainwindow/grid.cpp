/*
 * Wraps a QTableView, its GridModel and its GridDelegate as one grid control measured in twips.
 * Texts, colours, alignments and headings go straight to the model, while the sizes are kept here
 * in twips and handed to the view in pixels. A change of row or column count resets the model,
 * after which ApplySizes restores the sizes in the view. Set the counts before anything that names
 * a row or column, since those calls need it to exist.
 */
#include "mainwindow/grid.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>
#include <algorithm>
#include <cmath>

#include "mainwindow/grid_delegate.h"
#include "mainwindow/grid_model.h"
#include "ui/twips.h"

namespace minasera::mainwindow {

namespace {

constexpr int kDefaultColWidth = 960;  // twips, for columns no one has sized
constexpr int kDesignRows = 32;        // the row height lets the whole year fit

// Gives the view a focused cell when the focus comes in without one: the
// view's own choice, the first cell, is a fixed one and takes no focus.
class FirstFocusCell : public QObject {
 public:
  // The view is the filter's parent, so the filter lives exactly as long as the view it watches.
  explicit FirstFocusCell(QTableView* view) : QObject(view), view_(view) {
    view->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn && !view_->currentIndex().isValid()) {
      // Searches row by row for the first enabled cell. The base call returns false, so the focus
      // event still reaches the view, which by then has a current cell. When no cell is enabled,
      // none is set.
      const QAbstractItemModel* model = view_->model();
      for (int r = 0; r < model->rowCount(); ++r) {
        for (int c = 0; c < model->columnCount(); ++c) {
          const QModelIndex i = model->index(r, c);
          if (model->flags(i) & Qt::ItemIsEnabled) {
            view_->setCurrentIndex(i);
            return QObject::eventFilter(watched, event);
          }
        }
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QTableView* view_;
};

}  // namespace

// view_ is declared before model_, so it already exists when it becomes the model's parent. The
// model, delegate and focus filter are children of the view and go with it, which is why Grid
// deletes nothing itself.
Grid::Grid(QWidget* parent, int left, int top, int width, int height)
    : view_(new QTableView(parent)), model_(new GridModel(view_)), top_(top) {
  view_->setObjectName(QStringLiteral("grid"));
  view_->setGeometry(ui::TwipsRect(left, top, width, height));
  view_->setModel(model_);
  view_->setItemDelegate(new GridDelegate(view_));
  view_->setFrameShape(QFrame::NoFrame);
  view_->horizontalHeader()->hide();
  view_->verticalHeader()->hide();
  // Without this the style's own minimum would widen very narrow columns, and the next line does
  // the same for low rows.
  view_->horizontalHeader()->setMinimumSectionSize(1);
  view_->verticalHeader()->setMinimumSectionSize(1);
  // Fixed stops the user from dragging sections; setColumnWidth and setRowHeight still work.
  view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setSelectionMode(QAbstractItemView::NoSelection);
  view_->setWordWrap(false);
  view_->setTextElideMode(Qt::ElideNone);
  // Tab moving cell by cell would take over a thousand presses to leave.
  view_->setTabKeyNavigation(false);
  new FirstFocusCell(view_);
  // Rounding down to whole pixels keeps 32 rows within the height: 400 pixels give rows of 12, 384
  // in all. The lower limit of 1 keeps rows visible in a very low grid.
  const int rowPx = std::max(1, ui::Px(height) / kDesignRows);
  defaultRowHeight_ = static_cast<int>(std::lround(ui::Twips(rowPx)));
}

int Grid::Rows() const {
  return model_->Rows();
}
int Grid::Cols() const {
  return model_->Cols();
}
int Grid::FixedRows() const {
  return model_->FixedRows();
}
int Grid::FixedCols() const {
  return model_->FixedCols();
}

void Grid::SetRows(int rows) {
  model_->SetSize(rows, model_->Cols());
  // Sized from the model's count, not the argument, because the model turns a negative count into
  // 0. Rows that stay keep their height; rows cut off lose it.
  rowHeights_.resize(static_cast<std::size_t>(model_->Rows()), defaultRowHeight_);
  ApplySizes();
}

void Grid::SetCols(int cols) {
  model_->SetSize(model_->Rows(), cols);
  colWidths_.resize(static_cast<std::size_t>(model_->Cols()), kDefaultColWidth);
  ApplySizes();
}

void Grid::SetFixedRows(int rows) {
  model_->SetFixed(rows, model_->FixedCols());
}
void Grid::SetFixedCols(int cols) {
  model_->SetFixed(model_->FixedRows(), cols);
}

void Grid::SetColFocusable(int col, bool focusable) {
  model_->SetColFocusable(col, focusable);
}

int Grid::ColWidth(int col) const {
  return colWidths_.at(static_cast<std::size_t>(col));
}

void Grid::SetColWidth(int col, int twips) {
  // at throws std::out_of_range for a column outside the grid, before the view is touched. The
  // exact twips are stored, so ColWidth gives back what was set and not a value rounded to pixels.
  colWidths_.at(static_cast<std::size_t>(col)) = twips;
  view_->setColumnWidth(col, ui::Px(twips));
}

int Grid::RowHeight(int row) const {
  return rowHeights_.at(static_cast<std::size_t>(row));
}

void Grid::SetRowHeight(int row, int twips) {
  rowHeights_.at(static_cast<std::size_t>(row)) = twips;
  view_->setRowHeight(row, ui::Px(twips));
}

void Grid::ApplySizes() {
  // A reset model gives every section the header's default size again.
  view_->verticalHeader()->setDefaultSectionSize(ui::Px(defaultRowHeight_));
  // Rows of the default height are already covered by the header's default, so only the others
  // need a call of their own.
  for (int r = 0; r < Rows(); ++r) {
    const int h = rowHeights_[static_cast<std::size_t>(r)];
    if (h != defaultRowHeight_) {
      view_->setRowHeight(r, ui::Px(h));
    }
  }
  for (int c = 0; c < Cols(); ++c) {
    view_->setColumnWidth(c, ui::Px(colWidths_[static_cast<std::size_t>(c)]));
  }
}

int Grid::ColAlignment(int col) const {
  return model_->Alignment(col, false);
}
void Grid::SetColAlignment(int col, int code) {
  model_->SetAlignment(col, code, false);
}
int Grid::FixedAlignment(int col) const {
  return model_->Alignment(col, true);
}
void Grid::SetFixedAlignment(int col, int code) {
  model_->SetAlignment(col, code, true);
}

void Grid::SetRowHeading(int row, const QString& text) {
  model_->SetHeading(Qt::Vertical, row, text);
}
void Grid::SetColHeading(int col, const QString& text) {
  model_->SetHeading(Qt::Horizontal, col, text);
}
void Grid::SetCellDescription(int row, int col, const QString& text) {
  model_->SetDescription(row, col, text);
}

// The reference points into the model's cells. It shows later changes of that text and is invalid
// once the row or column count changes.
const QString& Grid::TextMatrix(int row, int col) const {
  return model_->At(row, col).text;
}

void Grid::SetTextMatrix(int row, int col, const QString& text) {
  model_->SetText(row, col, text);
}

// SetRow and SetCol store any number, and a shrinking grid can leave the current cell outside. The
// model indexes its cells unchecked, so the colour operations ask here first.
bool Grid::CurrentInside() const {
  return row_ >= 0 && row_ < Rows() && col_ >= 0 && col_ < Cols();
}

std::uint32_t Grid::CellForeColor() const {
  return CurrentInside() ? model_->At(row_, col_).fore : GridModel::kDefaultFore;
}

void Grid::SetCellForeColor(std::uint32_t color) {
  if (CurrentInside()) {
    model_->SetFore(row_, col_, color);
  }
}

// Gives the stored colour: a fixed cell never coloured reports the window colour, although it is
// painted as button face.
std::uint32_t Grid::CellBackColor() const {
  return CurrentInside() ? model_->At(row_, col_).back : GridModel::kDefaultBack;
}

void Grid::SetCellBackColor(std::uint32_t color) {
  if (CurrentInside()) {
    model_->SetBack(row_, col_, color);
  }
}

std::uint32_t Grid::ForeColorAt(int row, int col) const {
  return model_->At(row, col).fore;
}
std::uint32_t Grid::BackColorAt(int row, int col) const {
  return model_->At(row, col).back;
}

// When switching on, the model announces its changes while the view still has updates disabled,
// and enabling them then repaints everything in one go.
void Grid::SetRedraw(bool on) {
  redraw_ = on;
  model_->SetHeld(!on);
  view_->setUpdatesEnabled(on);
}

}  // namespace minasera::mainwindow
