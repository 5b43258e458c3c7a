#include "ui/clock.h"

#include <QDateTime>
#include <utility>

#include "solar/constants.h"

namespace minasera::ui {

namespace {

constexpr int kJstSecondsAheadOfUtc = static_cast<int>(solar::kZoneHours * 3600);

DateTextSource& Source() {
  static DateTextSource source;
  return source;
}

}  // namespace

QString JstDateText(const QDateTime& instant) {
  if (!instant.isValid()) {
    return {};
  }
  return instant.toOffsetFromUtc(kJstSecondsAheadOfUtc)
      .date()
      .toString(QStringLiteral("yyyy/MM/dd"));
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
