#include "zones/csv_rows.h"

#include "zones/time_text.h"

namespace minasera::zones {

namespace {

void AppendDigits(std::string& buf, int value, int width) {
  char digits[8];
  for (int i = width - 1; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  buf.append(digits, static_cast<std::size_t>(width));
}

void AppendDate(std::string& buf, const CivilDate& date) {
  AppendDigits(buf, date.year, 4);
  buf += '-';
  AppendDigits(buf, date.month, 2);
  buf += '-';
  AppendDigits(buf, date.day, 2);
}

void AppendTime(std::string& buf, const CivilDate& date, std::string_view time, Times times) {
  if (times.utc) {
    buf += UtcInstant(date, time);
  } else {
    buf += time;
  }
}

}  // namespace

std::string CsvStart(bool bom, bool all, bool twilight) {
  std::string buf(bom ? kUtf8Bom : std::string_view());
  if (all) {
    buf += twilight ? kAllTwilightCsvHeader : kAllCsvHeader;
  } else {
    buf += twilight ? kTwilightCsvHeader : kCsvHeader;
  }
  return buf;
}

DayTexts DayOf(const stations::AnnualTable& table, const stations::AnnualTable* twilight, int month,
               int day) {
  DayTexts texts{table.TextMatrix(day, stations::SunriseColumn(month)),
                 table.TextMatrix(day, stations::SunsetColumn(month)),
                 {},
                 {}};
  if (twilight != nullptr) {
    texts.dawn = twilight->TextMatrix(day, stations::SunriseColumn(month));
    texts.dusk = twilight->TextMatrix(day, stations::SunsetColumn(month));
  }
  return texts;
}

void AppendDayRow(std::string& buf, std::string_view prefix, const CivilDate& date,
                  const DayTexts& texts, Times times) {
  const bool twilight = !texts.dawn.empty();
  buf += prefix;
  AppendDate(buf, date);
  buf += ',';
  if (twilight) {
    AppendTime(buf, date, texts.dawn, times);
    buf += ',';
  }
  AppendTime(buf, date, texts.sunrise, times);
  buf += ',';
  AppendTime(buf, date, texts.sunset, times);
  if (twilight) {
    buf += ',';
    AppendTime(buf, date, texts.dusk, times);
  }
  buf += '\n';
}

void AppendYearRows(std::string& buf, std::string_view prefix, const stations::AnnualTable& table,
                    const stations::AnnualTable* twilight, int year, Times times) {
  const bool leap = stations::IsLeapYear(year);
  for (int m = 1; m <= 12; ++m) {
    for (int d = 1; d <= stations::DaysInMonth(m, leap); ++d) {
      AppendDayRow(buf, prefix, {year, m, d}, DayOf(table, twilight, m, d), times);
    }
  }
}

std::string TimeAsWritten(const CivilDate& date, std::string_view time, Times times) {
  std::string text;
  AppendTime(text, date, time, times);
  return text;
}

std::string SlotAsWritten(const ClockSlot& slot, ClockWriting how, Resolution resolution) {
  if (how == ClockWriting::kLocalTimes || slot.empty()) {
    return SlotText(slot, resolution);
  }
  std::string text;
  for (std::uint8_t i = 0; i < slot.count; ++i) {
    text += (i == 0 ? "" : " ") + InstantText(slot.times[i].at, resolution);
  }
  return text;
}

void AppendClockRows(std::string& buf, std::string_view prefix, const std::vector<ClockDay>& days,
                     bool twilight, ClockWriting how, Resolution resolution) {
  for (const ClockDay& day : days) {
    buf += prefix;
    buf += DateText(day.date);
    if (twilight) {
      buf += ',' + SlotAsWritten(day[EventKind::kDawn], how, resolution);
    }
    buf += ',' + SlotAsWritten(day[EventKind::kSunrise], how, resolution);
    buf += ',' + SlotAsWritten(day[EventKind::kSunset], how, resolution);
    if (twilight) {
      buf += ',' + SlotAsWritten(day[EventKind::kDusk], how, resolution);
    }
    buf += '\n';
  }
}

}  // namespace minasera::zones
