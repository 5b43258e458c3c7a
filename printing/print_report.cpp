#include "printing/print_report.h"

#include <QMessageBox>

#include "printing/print_words.h"

namespace minasera::printing {

void ShowPrintNotice(QWidget* parent, const PrintNotice& notice) {
  const QString caption = QString::fromUtf8(kNoticeCaption);
  if (notice.kind == PrintNotice::Kind::Held) {
    QMessageBox::information(parent, caption, NoticeText(notice));
  } else {
    QMessageBox::warning(parent, caption, NoticeText(notice));
  }
}

}  // namespace minasera::printing
