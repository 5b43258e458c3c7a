#include "tools/table/table_pdf.h"

#include <QBuffer>
#include <QGuiApplication>
#include <memory>

#include "printing/page/pdf_printer_layer.h"
#include "printing/page/print_table.h"
#include "printing/page/table_page.h"
#include "printing/print_words.h"
#include "solar/coef.h"
#include "stations/annual_table.h"
#include "stations/selection.h"
#include "ui/fonts.h"

namespace minasera::tools {

namespace {

// What the window holds once station and year are chosen.
printing::TablePage PageOf(std::string_view station, int year) {
  const stations::StationState s = stations::SelectedStation(station);
  return printing::TablePageOf(
      stations::ComputeAnnualTable(solar::Coef::Load(), year, s.latitude, s.longitude), s, station,
      year);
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
    *error = outcome.trouble == printing::PrintTrouble::NoPrintFace
                 ? printing::NoPrintFaceWords().toStdString()
                 : outcome.reason.toStdString();
    return false;
  }
  pdf->assign(buffer.data().constData(), static_cast<std::size_t>(buffer.data().size()));
  return true;
}

}  // namespace minasera::tools
