#include "printing/current_printer.h"

#include "printing/cups/printer_list.h"

#include <optional>

namespace minasera::printing {

namespace {

std::optional<QString>& Chosen() {
  static std::optional<QString> chosen;
  return chosen;
}

}  // namespace

QString CurrentPrinterName() {
  if (Chosen()) {
    return *Chosen();
  }
  return ListPrinters().defaultName;
}

std::optional<QString> ChosenPrinterName() {
  return Chosen();
}

void SetCurrentPrinterName(const QString& deviceName) {
  Chosen() = deviceName;
}

void ForgetCurrentPrinter() {
  Chosen().reset();
}

}  // namespace minasera::printing
