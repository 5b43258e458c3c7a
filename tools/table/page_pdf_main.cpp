// minasera-table-pdf STATION YEAR: the printed table page of a catalogue
// station (its exact name) and a year as PDF on standard output. minasera-
// table --pdf runs it, so that only the page, not every run of the tool,
// loads Qt. Errors: one line on standard error, exit status 1 (2 for bad
// arguments).
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "stations/annual_table.h"
#include "stations/catalogue.h"
#include "tools/table/table_pdf.h"

namespace {

// Qt's notes about the session (no runtime directory, the offscreen
// platform's limits) are no message of this program's; its errors are.
void KeepQuiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view station = argc == 3 ? argv[1] : "";
  const std::string_view yearText = argc == 3 ? argv[2] : "";
  const int year = yearText.size() == 4 ? std::atoi(argv[2]) : 0;
  if (minasera::stations::FindStation(station) == nullptr ||
      year < minasera::stations::kFirstYear || year > minasera::stations::kLastYear) {
    std::fprintf(stderr, "usage: minasera-table-pdf STATION YEAR (a catalogue name, %s)\n",
                 minasera::stations::YearRangeText("-").c_str());
    return 2;
  }
  qInstallMessageHandler(KeepQuiet);
  std::string pdf;
  std::string error;
  if (!minasera::tools::MakePagePdf(station, year, &pdf, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  if (std::fwrite(pdf.data(), 1, pdf.size(), stdout) != pdf.size() || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "cannot write the page to standard output\n");
    return 1;
  }
  return 0;
}
