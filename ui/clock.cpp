#include "ui/clock.h"

#include <QDate>
#include <utility>

namespace minasera::ui {

namespace {

DateTextSource& Source() {
  static DateTextSource source;
  return source;
}

}  // namespace

QString SystemDateText() {
  return QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
}

QString CurrentDateText() {
  return Source() ? Source()() : SystemDateText();
}

void SetDateTextSource(DateTextSource source) {
  Source() = std::move(source);
}

}  // namespace minasera::ui
