// minasera-table-pdf [--utc] (STATION | --at LAT,LON) YEAR: the printed
// table page of a catalogue station (its exact name) or of a place, and a
// year, as PDF on standard output; with --utc in UTC. minasera-table --pdf
// runs it, so that only the page, not every run of the tool, loads Qt.
// Errors: one line on standard error, exit status 1 (2 for bad arguments);
// the reason for no page starts with kHelperMessageStart, which is how
// minasera-table tells it from a library's warnings there.
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "stations/annual_table.h"
#include "tools/table/page_request.h"
#include "tools/table/table_pdf.h"

namespace {

// Qt's notes about the session (no runtime directory, the offscreen
// platform's limits) are no message of this program's; its errors are.
void KeepQuiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
  }
}

// The reason for no page, in the form minasera-table takes it in.
void Say(const std::string& reason) {
  const std::string_view start = minasera::tools::kHelperMessageStart;
  std::fprintf(stderr, "%.*s%s\n", static_cast<int>(start.size()), start.data(), reason.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<minasera::tools::PageRequest> request =
      minasera::tools::ReadHelperArguments(std::vector<std::string>(argv + 1, argv + argc));
  if (!request) {
    std::fprintf(stderr,
                 "usage: minasera-table-pdf [--utc] (STATION | --at LAT,LON) YEAR (a catalogue "
                 "name or a place as minasera-table --at takes it, %s)\n",
                 minasera::stations::YearRangeText("-").c_str());
    return 2;
  }
  qInstallMessageHandler(KeepQuiet);
  std::string pdf;
  std::string error;
  if (!minasera::tools::MakePagePdf(*request, &pdf, &error)) {
    Say(error);
    return 1;
  }
  if (std::fwrite(pdf.data(), 1, pdf.size(), stdout) != pdf.size() || std::fflush(stdout) != 0) {
    Say("cannot write the page to standard output");
    return 1;
  }
  return 0;
}
