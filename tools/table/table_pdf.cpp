#include "tools/table/table_pdf.h"

#include <QBuffer>
#include <QGuiApplication>
#include <memory>

#include "places/place.h"
#include "printing/page/pdf_printer_layer.h"
#include "printing/page/print_table.h"
#include "printing/page/table_page.h"
#include "printing/print_words.h"
#include "solar/coef.h"
#include "stations/annual_table.h"
#include "stations/selection.h"
#include "tools/table/table_output.h"
#include "ui/fonts.h"

namespace minasera::tools {

namespace {

// What the window holds once station and year are chosen, or the same
// for a place, with the UTC cells where asked for.
printing::TablePage PageOf(const PageRequest& request) {
  stations::StationState s;
  if (request.at.empty()) {
    s = stations::SelectedStation(request.station);
  } else {
    const Place p = ParsePlace(request.at);
    s.latitude = p.latitude;
    s.longitude = p.longitude;
    s.LatText = p.latText;
    s.LonText = p.lonText;
  }
  stations::AnnualTable table =
      stations::ComputeAnnualTable(solar::Coef::Load(), request.year, s.latitude, s.longitude);
  if (request.utc) {
    table = UtcTable(table);
  }
  printing::TablePage page = printing::TablePageOf(table, s, request.station, request.year);
  page.place = !request.at.empty();
  page.utc = request.utc;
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

bool MakePagePdf(const PageRequest& request, std::string* pdf, std::string* error) {
  EnsureApplication();
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  printing::PrintOutcome outcome;
  {
    printing::PdfPrinterLayer layer(&buffer);
    outcome = printing::Printtable(layer, PageOf(request));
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
