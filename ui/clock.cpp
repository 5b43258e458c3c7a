#include "ui/clock.h"

#include <QDateTime>
#include <utility>

#include "stations/date_text.h"

namespace minasera::ui {

namespace {

DateTextSource& Source() {
  static DateTextSource source;
  return source;
}

}  // namespace

QString JstDateText(const QDateTime& instant) {
  if (!instant.isValid()) {
    return {};
  }
  return QString::fromStdString(stations::JstDateText(instant.toMSecsSinceEpoch()));
}

QString SystemDateText() {
  return JstDateText(QDateTime::currentDateTimeUtc());
}

QString CurrentDateText() {
  return Source() ? Source()() : SystemDateText();
}

void SetDateTextSource(DateTextSource source) {
  Source() = std::move(source);
}

}  // namespace minasera::ui
