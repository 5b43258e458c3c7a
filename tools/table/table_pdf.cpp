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
#include "solar/constants.h"
#include "stations/annual_table.h"
#include "stations/selection.h"
#include "tools/table/clock_days.h"
#include "tools/table/table_output.h"
#include "ui/fonts.h"
#include "zones/clock_table.h"
#include "zones/on_clock.h"
#include "zones/tz_clock.h"

namespace minasera::tools {

namespace {

QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// What the window holds once station and year are chosen, or the same
// for a place, with the cells of another clock where asked for: the UTC
// HHMM on the JST dates, or for --zone, and for a place outside the JST
// day in UTC, the clock's own dates.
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
  const solar::Coef coef = solar::Coef::Load();
  const std::unique_ptr<zones::Clock> zone =
      request.zone.empty() ? nullptr : zones::FindClock(request.zone).clock;
  const Span span = YearSpan(request.year);
  std::vector<zones::OwnDay> own;
  bool onClock = zone != nullptr;
  if (zone || (!request.at.empty() && request.utc)) {
    own = OwnDaysAround(coef, s.latitude, s.longitude, {solar::kHorizonSine, std::nullopt}, span);
    onClock = onClock || !FitsJstDay(own, span);
  }
  printing::TablePage page;
  if (onClock) {
    const zones::Clock& clock = zone ? *zone : zones::UtcClock();
    const std::vector<zones::ClockDay> days =
        zones::DaysOnClock(own, clock, span.first, span.last, zones::Resolution::kMinute);
    page = printing::TablePageOf(zones::ClockTable(days, request.year), s, request.station,
                                 request.year);
    page.clockName = Utf8(clock.Name());
    page.note = Utf8(zones::ClockNote(days, clock));
  } else {
    stations::AnnualTable table =
        stations::ComputeAnnualTable(coef, request.year, s.latitude, s.longitude);
    if (request.utc) {
      table = UtcTable(table);
    }
    page = printing::TablePageOf(table, s, request.station, request.year);
    if (request.utc) {
      page.clockName = Utf8(zones::UtcClock().Name());
      page.note = Utf8(kUtcNote);
    }
  }
  page.place = !request.at.empty();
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
