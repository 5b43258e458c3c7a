#pragma once

#include <QString>
#include <QStringList>
#include <string_view>
#include <vector>

#include "stations/annual_table.h"
#include "stations/selection.h"

namespace minasera::printing {

// Everything the printed table page shows, as the window holds it at the
// moment of printing. Printing is handed this; it never reads the window.
struct TablePage {
  QString year;                // text of the year list cmb(1)
  QString station;             // text of the station list cmb(0)
  QString icao;                // Icao, may be empty
  QString latText;             // LatText
  QString lonText;             // LonText
  float elev = 0;              // Elev
  QString heightDiff;          // caption of lbl(36)
  QStringList monthCaptions;   // captions of Label1(0) .. Label1(11)
  int rows = 0;                // grid Rows
  int cols = 0;                // grid Cols
  std::vector<QString> cells;  // TextMatrix, row-major, rows x cols, row 0 included
  // A page the window never prints, made by minasera-table: a place that is
  // no station, named in the title by latText and lonText alone (the
  // station's pieces are not shown), and cells that hold the times of
  // another clock than JST, whose name ends the title ("UTC",
  // "Europe/London"), with a note under it that says how they read.
  bool place = false;
  QString clockName;  // empty for JST
  QString note;       // empty for none

  const QString& text(int row, int col) const {
    return cells[static_cast<std::size_t>(row * cols + col)];
  }
};

// The page the window holds once station and year are chosen, made from the
// computation instead of the window: the station's values, its name as the
// station list shows it, the month captions and the grid's cells.
TablePage TablePageOf(const stations::AnnualTable& table, const stations::StationState& station,
                      std::string_view shownName, int year);

}  // namespace minasera::printing
