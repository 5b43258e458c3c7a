#include "printing/print_service.h"

#include "printing/page/pdf_printer_layer.h"

namespace minasera::printing {

PrintService::PrintService()
    : connect([](PrintDeadline deadline) { return std::make_unique<CupsConnection>(deadline); }),
      clock([] { return std::chrono::steady_clock::now(); }),
      report(ShowPrintNotice),
      makePage([](QIODevice* page, const PaperLayout& paper) -> std::unique_ptr<PrinterLayer> {
        return std::make_unique<PdfPrinterLayer>(page, paper);
      }) {}

}  // namespace minasera::printing
