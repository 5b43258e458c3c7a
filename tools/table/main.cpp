#include <signal.h>
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "tools/table/stop_signals.h"
#include "tools/table/table_tool.h"
#if MINASERA_TABLE_PDF
#include "tools/table/pdf_helper.h"
#endif

namespace {

#if MINASERA_TABLE_PDF
// The program's own path, where the page maker is looked for.
std::string ExePath(const char* argv0) {
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  const std::string procExe = n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : "";
  return minasera::tools::ProgramPath(procExe, argv0 != nullptr ? argv0 : "");
}

std::string NotFound(const std::string& exe) {
  const std::string what = "minasera-table-pdf, which makes the page, is not installed ";
  if (exe.empty()) {
    return what + "at " + MINASERA_TABLE_PDF_INSTALLED +
           ", and without /proc/self/exe the directory of minasera-table is unknown";
  }
  return what + "beside minasera-table";
}
#endif

}  // namespace

int main(int argc, char** argv) {
  // A SIGCHLD ignored by whoever started the tool would have the page
  // maker reaped unseen, and its exit status lost.
  signal(SIGCHLD, SIG_DFL);
  // Past a file size limit a write then fails with EFBIG, which the tool
  // reports and cleans up after, instead of the signal ending it with a
  // temporary file left behind.
  signal(SIGXFSZ, SIG_IGN);
  minasera::tools::InstallStopHandlers();
  std::vector<std::string> args(argv + 1, argv + argc);
#if MINASERA_TABLE_PDF
  const std::string exe = ExePath(argv[0]);
  const auto pdf = [&exe](const minasera::tools::PageRequest& request, std::string* out,
                          std::string* error) {
    const std::string helper = minasera::tools::FindPdfHelper(exe, MINASERA_TABLE_PDF_HELPER,
                                                              MINASERA_TABLE_PDF_INSTALLED);
    if (helper.empty()) {
      *error = NotFound(exe);
      return false;
    }
    return minasera::tools::RunPdfHelper(helper, request, out, error);
  };
  return minasera::tools::RunTableTool(args, std::cout, std::cerr, pdf);
#else
  return minasera::tools::RunTableTool(args, std::cout, std::cerr);
#endif
}
