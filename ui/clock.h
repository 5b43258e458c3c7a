#pragma once

#include <QString>
#include <functional>

class QDateTime;

namespace minasera::ui {

// Today's date as text, the one way every part of the window reads the
// clock. The default gives today's date in Japan Standard Time as
// yyyy/mm/dd (SystemDateText); tests put in their own source to feed both
// forms and odd texts.
using DateTextSource = std::function<QString()>;

QString CurrentDateText();
void SetDateTextSource(DateTextSource source);  // empty: back to the system date
// JstDateText of the machine's clock now.
QString SystemDateText();

// The date in Japan Standard Time (UTC + 9 h all year, no daylight saving)
// at instant, as yyyy/mm/dd: the date the table's times are in, whatever
// time zone the machine is set to or instant is expressed in. Empty for an
// invalid instant. The rule is the page's too: stations::JstDateText.
QString JstDateText(const QDateTime& instant);

}  // namespace minasera::ui
