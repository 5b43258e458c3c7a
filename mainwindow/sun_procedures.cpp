// Setgrid, Calyear and Drawgraph: the form-level procedures that lay out
// the table, compute a year into it and draw the graph from it.
#include <QComboBox>
#include <QFrame>
#include <QLabel>

#include "graph/annual_graph.h"
#include "graph/today_cells.h"
#include "mainwindow/sun.h"
#include "mainwindow/tab_control.h"
#include "solar/int16.h"
#include "stations/annual_table.h"
#include "stations/table_headings.h"
#include "stations/text_value.h"
#include "ui/clock.h"
#include "ui/colors.h"
#include "ui/text_view.h"
#include "ui/twips.h"

namespace minasera::mainwindow {

namespace {

constexpr int kDayColWidth = 430;  // twips
constexpr int kTimeColWidth = 570;
constexpr int kSpacerWidth = 10;
constexpr int kCenterTop = 3;  // alignment code: centred, at the top

// Month header boxes over the header row: 1130 wide, 1155 apart, the first
// just right of the day-number column.
constexpr int kBoxWidth = 1130;
// A month's three columns take 570 + 570 + 10 = 1150 twips, so the pitch has to follow any change
// of those widths.
constexpr int kBoxPitch = 1155;
constexpr int kBoxLeft = 540;
constexpr int kBoxInset = 10;

QString TextOf(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

// Resets the table to one without times. It is sized to zero first to drop the old cells, since
// the loops below write only day numbers, headings, marks and colours. Column 0 holds the days;
// after it the columns go in threes: month m has its sunrise in column 3m - 2, its sunset in 3m -
// 1 and a spacer in 3m, so March has 7, 8 and 9.
void Sun::Setgrid() {
  Grid& g = *grid_;
  g.SetRedraw(false);
  g.SetCols(0);
  g.SetRows(0);
  g.SetCols(stations::kTableCols);
  g.SetRows(stations::kTableRows);
  g.SetFixedCols(1);
  g.SetFixedRows(1);
  g.SetColWidth(0, kDayColWidth);
  for (int c = 1; c <= g.Cols() - 1; ++c) {
    g.SetColWidth(c, kTimeColWidth);
  }
  for (int c = 3; c <= g.Cols() - 3; c += 3) {
    g.SetColWidth(c, kSpacerWidth);
    // Too narrow to show a focused cell: the keyboard steps over it.
    g.SetColFocusable(c, false);
  }
  for (int r = 1; r <= g.Rows() - 1; ++r) {
    g.SetTextMatrix(r, 0, QString::number(r));
  }
  for (int c = 0; c <= g.Cols() - 1; ++c) {
    g.SetColHeading(c, TextOf(stations::ColumnHeading(c)));
  }
  for (int r = 1; r <= g.Rows() - 1; ++r) {
    g.SetRowHeading(r, TextOf(stations::RowHeading(r)));
    for (int c = 1; c <= g.Cols() - 1; ++c) {
      g.SetCellDescription(r, c, TextOf(stations::CellDescription(r, c)));
    }
  }
  for (int c = 0; c <= g.Cols() - 1; ++c) {
    g.SetFixedAlignment(c, kCenterTop);
    g.SetColAlignment(c, kCenterTop);
  }
  for (int c = 1; c <= g.Cols() - 1; c += 3) {
    g.SetTextMatrix(0, c, TextOf(std::string(stations::kHeaderMark)));
    // SetCol and SetRow move the current cell, and the colour goes to that cell.
    g.SetCol(c);
    for (int r = 1; r <= g.Rows() - 1; ++r) {
      g.SetRow(r);
      g.SetCellForeColor(ui::kSunriseRed);
    }
  }
  for (int c = 2; c <= g.Cols() - 1; c += 3) {
    g.SetCol(c);
    for (int r = 1; r <= g.Rows() - 1; ++r) {
      g.SetRow(r);
      g.SetCellForeColor(ui::kSunsetBlue);
    }
  }
  g.SetRedraw(true);

  // With the graph in front the boxes stay hidden and keep their places; SSTabClick shows them
  // when the table returns.
  if (tab_->Tab() == 1) {
    for (QFrame* f : frame1_) {
      f->setVisible(false);
    }
    return;
  }
  for (std::size_t i = 0; i < frame1_.size(); ++i) {
    const int height = g.RowHeight(0) - kBoxInset;
    // Box 2, for March, starts at 2 * 1155 + 540 = 2850 twips.
    frame1_[i]->setGeometry(ui::TwipsRect(static_cast<int>(i) * kBoxPitch + kBoxLeft,
                                          g.Top() + kBoxInset, kBoxWidth, height));
    label1_[i]->setGeometry(ui::TwipsRect(0, kBoxInset, kBoxWidth, height));
    // The boxes share the page with the table and cover its header row only while stacked above
    // it.
    frame1_[i]->raise();
    frame1_[i]->setVisible(true);
  }
}

bool Sun::Calyear() {
  stations::SelectStation(cmb(0)->currentText().toStdString(), station_);
  stations::CoordinateStep(station_);
  const QString yearText = cmb(1)->currentText();
  const double yearValue = stations::Val(ui::View(yearText));
  // Outside these years the four-year rule miscounts the days (2100 would
  // get a 29 February); beyond 16 bits the computation overflows.
  if (!(yearValue >= stations::kFirstYear && yearValue <= stations::kLastYear)) {
    ClearForYear(yearText);
    return false;
  }
  // Calcells works on this copy, and the members take its results only after it returns: an
  // overflow leaves CurMonth, CurDay and LeapYear as they were.
  stations::YearState state{CurYear, CurMonth, CurDay, LeapYear};
  try {
    CurYear = solar::RoundToInt16(yearValue, "year");
    Setgrid();
    // Setgrid ends with redrawing on, so it is turned off again while the times go in.
    grid_->SetRedraw(false);
    stations::Calcells(Coef, yearValue, station_.latitude, station_.longitude, state,
                       [this](int row, int col, const solar::TimeText& t) {
                         grid_->SetTextMatrix(row, col, QString::fromLatin1(t.data(), 4));
                       });
  } catch (const solar::Int16Overflow&) {
    // Redrawing may still be off here; the Setgrid in ClearForYear turns it on again.
    ClearForYear(yearText);
    return false;
  }
  CurYear = state.CurYear;
  CurMonth = state.CurMonth;
  CurDay = state.CurDay;
  LeapYear = state.LeapYear;
  grid_->SetRedraw(true);
  // Drawgraph reads the cells and LeapYear, so both must be complete by now.
  Drawgraph();
  // Makes the next switch to the graph tab draw the graph again.
  TableFresh = true;

  const stations::StationLabels labels = stations::LabelStep(station_);
  lbl(0)->setText(TextOf(labels.lbl0));
  lbl(34)->setText(TextOf(labels.lbl34));
  lbl(35)->setText(TextOf(labels.lbl35));
  lbl(36)->setText(TextOf(labels.lbl36));
  lbl(37)->setText(TextOf(labels.lbl37));
  lbl(38)->setText(TextOf(labels.lbl38));
  return true;
}

void Sun::ClearForYear(const QString& yearText) {
  // Nothing of a partly computed year may stay on screen.
  Setgrid();
  picture_->Clear();
  // cmbClick sets the marker before it calls Calyear: with the clock and the list both at 2105 it
  // would be showing over an empty graph.
  picture_->SetMarkerVisible(false);
  ReportYearOutOfRange(yearText);
}

void Sun::Drawgraph() {
  const Grid& g = *grid_;
  const graph::GraphTable table{
      g.Rows(), g.Cols(), [&g](int row, int col) { return ui::View(g.TextMatrix(row, col)); }};
  // On false, today's cells and the value labels are left as they are.
  if (!picture_->Plotcurves(table, LeapYear, cmb(0)->currentText())) {
    return;
  }
  PaintTodayCells();
  picture_->Showvaluelabels();
}

// Colours today's sunrise cell and the sunset cell to its right. When another year is chosen the
// same two cells get the plain background and their usual red and blue back; without a usable
// place no cell is touched.
void Sun::PaintTodayCells() {
  Grid& g = *grid_;
  g.SetRedraw(false);
  const std::optional<graph::TodayCells> today =
      graph::TodayCellsOf(ui::View(ui::CurrentDateText()), ui::View(cmb(1)->currentText()),
                          g.Rows(), g.Cols(), g.FixedRows(), g.FixedCols());
  if (today) {
    g.SetRow(today->row);
    g.SetCol(today->col);
    if (today->currentYear) {
      g.SetCellBackColor(graph::kTodaySunriseBack);
      g.SetCellForeColor(graph::kTodayFore);
      g.SetCol(g.Col() + 1);
      g.SetCellBackColor(graph::kTodaySunsetBack);
      g.SetCellForeColor(graph::kTodayFore);
    } else {
      g.SetCellBackColor(graph::kPlainBack);
      g.SetCellForeColor(ui::kSunriseRed);
      g.SetCol(g.Col() + 1);
      g.SetCellBackColor(graph::kPlainBack);
      g.SetCellForeColor(ui::kSunsetBlue);
    }
  }
  g.SetRedraw(true);
}

}  // namespace minasera::mainwindow
