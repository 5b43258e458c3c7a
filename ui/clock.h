#pragma once

#include <QString>
#include <functional>

namespace minasera::ui {

// Today's date as text, the one way every part of the window reads the
// clock. The default gives the system date as yyyy/mm/dd; tests put in
// their own source to feed both forms and odd texts.
using DateTextSource = std::function<QString()>;

QString CurrentDateText();
void SetDateTextSource(DateTextSource source);  // empty: back to the system date
QString SystemDateText();

}  // namespace minasera::ui
