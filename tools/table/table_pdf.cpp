#include "tools/table/table_pdf.h"

#include <QBuffer>
#include <QGuiApplication>
#include <memory>

#include "printing/pdf_printer_layer.h"
#include "printing/print_table.h"
#include "printing/table_page.h"
#include "solar/coef.h"
#include "stations/annual_table.h"
#include "stations/selection.h"
#include "ui/fonts.h"

namespace minasera::tools {

namespace {

QString FromUtf8(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// What the window holds once station and year are chosen: the texts of the
// two lists, the station values of Calyear, the month captions and the
// grid's cells.
printing::TablePage PageOf(std::string_view station, int year) {
  stations::StationState s;
  stations::SelectStation(station, s);
  stations::CoordinateStep(s);
  const stations::AnnualTable table =
      stations::ComputeAnnualTable(solar::Coef::Load(), year, s.latitude, s.longitude);
  printing::TablePage page;
  page.year = QString::number(year);
  page.station = FromUtf8(station);
  page.icao = QString::fromStdString(s.Icao);
  page.latText = QString::fromStdString(s.LatText);
  page.lonText = QString::fromStdString(s.LonText);
  page.elev = s.Elev;
  page.heightDiff = QString::fromStdString(stations::LabelStep(s).lbl36);
  for (std::string_view m : stations::kMonthNames) {
    page.monthCaptions << FromUtf8(m);
  }
  page.rows = stations::kTableRows;
  page.cols = stations::kTableCols;
  page.cells.reserve(static_cast<std::size_t>(page.rows * page.cols));
  for (int r = 0; r < page.rows; ++r) {
    for (int c = 0; c < page.cols; ++c) {
      page.cells.push_back(QString::fromStdString(table.TextMatrix(r, c)));
    }
  }
  return page;
}

// The painter needs a GUI application for its fonts; a command-line tool
// has no window, so the offscreen platform serves wherever it runs.
void EnsureApplication() {
  if (QGuiApplication::instance() != nullptr) {
    return;
  }
  static int argc = 1;
  static char name[] = "minasera-table";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static std::unique_ptr<QGuiApplication> app = std::make_unique<QGuiApplication>(argc, argv);
  ui::InstallFontSubstitutions();
}

}  // namespace

bool MakePagePdf(std::string_view station, int year, std::string* pdf, std::string* error) {
  EnsureApplication();
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  printing::PrintOutcome outcome;
  {
    printing::PdfPrinterLayer layer(&buffer);
    outcome = printing::Printtable(layer, PageOf(station, year));
  }
  if (outcome.status != printing::PrintOutcome::Status::Sent) {
    *error = outcome.reason.toStdString();
    return false;
  }
  pdf->assign(buffer.data().constData(), static_cast<std::size_t>(buffer.data().size()));
  return true;
}

}  // namespace minasera::tools
