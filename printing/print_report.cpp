#include "printing/print_report.h"

#include <QMessageBox>
#include <utility>

namespace minasera::printing {

namespace {

void ShowMessageBox(QWidget* parent, const PrintNotice& notice) {
  const QString caption = QStringLiteral(" 印刷");
  if (notice.kind == PrintNotice::Kind::Held) {
    QMessageBox::information(parent, caption, NoticeText(notice));
  } else {
    QMessageBox::warning(parent, caption, NoticeText(notice));
  }
}

PrintReporter& Reporter() {
  static PrintReporter reporter = ShowMessageBox;
  return reporter;
}

}  // namespace

QString NoticeText(const PrintNotice& notice) {
  QString text;
  if (notice.kind == PrintNotice::Kind::Held) {
    text = QStringLiteral("プリンター「%1」は停止しています。") +
           QStringLiteral("印刷データはプリンターが再開されるまで保留されます。\n") +
           QStringLiteral("The job is held until the printer is resumed.");
  } else {
    text = QStringLiteral("プリンター「%1」で印刷できませんでした。何も印刷されていません。\n") +
           QStringLiteral("Printing on \"%1\" failed.");
  }
  text = text.arg(notice.printer);
  if (!notice.reason.isEmpty()) {
    text += QStringLiteral("\n\n理由: ") + notice.reason;
  }
  return text;
}

PrintReporter SetPrintReporter(PrintReporter reporter) {
  PrintReporter previous = std::exchange(Reporter(), std::move(reporter));
  if (!Reporter()) {
    Reporter() = ShowMessageBox;
  }
  return previous;
}

void ReportPrint(QWidget* parent, const PrintNotice& notice) {
  Reporter()(parent, notice);
}

}  // namespace minasera::printing
