#include "printing/print_report.h"

#include <QMessageBox>
#include <utility>

#include "printing/print_words.h"

namespace minasera::printing {

namespace {

void ShowMessageBox(QWidget* parent, const PrintNotice& notice) {
  const QString caption = QString::fromUtf8(kNoticeCaption);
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
