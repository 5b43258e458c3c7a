#pragma once

#include <QString>
#include <functional>

#include "printing/print_notice.h"

class QWidget;

namespace minasera::printing {

// How a print tells the user of a notice (PrintService::report).
using PrintReporter = std::function<void(QWidget* parent, const PrintNotice& notice)>;

// The window's way: a modal message box over parent with the words of
// NoticeText (print_words.h), a warning for a failure and an information
// for a held job.
void ShowPrintNotice(QWidget* parent, const PrintNotice& notice);

}  // namespace minasera::printing
