// "Today" is the date in Japan Standard Time, whatever time zone the
// machine is in. CTest runs this program with TZ set to zones whose date
// differs from Japan's for part of every day.
#include <QDateTime>
#include <QtTest>
#include <cstdlib>
#include <ctime>

#include "ui/clock.h"

namespace ui = minasera::ui;

namespace {

// The machine's offset from UTC at instant, in seconds, as the C library
// reads TZ: the independent view of the zone the test runs in.
long LibcOffset(std::time_t instant) {
  std::tm local{};
  localtime_r(&instant, &local);
  return local.tm_gmtoff;
}

// Today in JST from the C library alone: UTC now plus nine hours.
QString LibcJstToday(std::time_t now) {
  const std::time_t jst = now + 9 * 3600;
  std::tm utc{};
  gmtime_r(&jst, &utc);
  char text[16];
  std::strftime(text, sizeof text, "%Y/%m/%d", &utc);
  return QString::fromLatin1(text);
}

QDateTime Utc(const char* iso) {
  return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toUTC();
}

}  // namespace

class ClockTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void jstDateOfAnInstant_data();
  void jstDateOfAnInstant();
  void invalidInstantHasNoDate();
  void systemDateIsTodayInJapan();
};

void ClockTest::initTestCase() {
  // The zones this program is run in, with their offsets on 20 June 2026.
  const QByteArray zone = qgetenv("TZ");
  const std::time_t june = Utc("2026-06-20T16:30:00Z").toSecsSinceEpoch();
  long expected = 0;
  if (zone == "UTC") {
    expected = 0;
  } else if (zone == "America/Los_Angeles") {
    expected = -7 * 3600;  // Pacific daylight time
  } else {
    qInfo("TZ=%s is none of the zones CTest runs this in; its offset is not checked",
          zone.constData());
    return;
  }
  // Without the zone's data the C library and Qt fall back to UTC, and
  // the rows below would no longer stand for a machine abroad.
  QCOMPARE(LibcOffset(june), expected);
  QCOMPARE(QDateTime::fromSecsSinceEpoch(june).offsetFromUtc(), int(expected));
}

void ClockTest::jstDateOfAnInstant_data() {
  QTest::addColumn<QDateTime>("instant");
  QTest::addColumn<QString>("today");
  QTest::addRow("16:30 UTC is 01:30 JST the next day")
      << Utc("2026-06-20T16:30:00Z") << QStringLiteral("2026/06/21");
  QTest::addRow("14:59 UTC is 23:59 JST the same day")
      << Utc("2026-06-20T14:59:00Z") << QStringLiteral("2026/06/20");
  QTest::addRow("15:00 UTC is JST midnight")
      << Utc("2026-06-20T15:00:00Z") << QStringLiteral("2026/06/21");
  QTest::addRow("00:00 UTC is 09:00 JST the same day")
      << Utc("2026-06-20T00:00:00Z") << QStringLiteral("2026/06/20");
  QTest::addRow("New Year in Japan, New Year's Eve in UTC")
      << Utc("2026-12-31T15:00:00Z") << QStringLiteral("2027/01/01");
  QTest::addRow("last minute of the year in Japan")
      << Utc("2026-12-31T14:59:00Z") << QStringLiteral("2026/12/31");
  QTest::addRow("New Year in UTC") << Utc("2027-01-01T00:30:00Z") << QStringLiteral("2027/01/01");
  QTest::addRow("leap day begins in Japan")
      << Utc("2028-02-28T15:00:00Z") << QStringLiteral("2028/02/29");
  // A date in the American spring-forward night, where Los Angeles skips
  // an hour: Japan does not.
  QTest::addRow("DST change in Los Angeles")
      << Utc("2026-03-08T10:30:00Z") << QStringLiteral("2026/03/08");
}

void ClockTest::jstDateOfAnInstant() {
  QFETCH(QDateTime, instant);
  QFETCH(QString, today);
  QCOMPARE(ui::JstDateText(instant), today);
  // The same instant as the machine's local time, and with an offset of
  // its own, is the same day in Japan.
  QCOMPARE(ui::JstDateText(instant.toLocalTime()), today);
  QCOMPARE(ui::JstDateText(instant.toOffsetFromUtc(-10 * 3600)), today);
}

void ClockTest::invalidInstantHasNoDate() {
  QCOMPARE(ui::JstDateText(QDateTime()), QString());
}

void ClockTest::systemDateIsTodayInJapan() {
  // Read between two looks at the C library's clock; a change of day in
  // between is tried again.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const QString before = LibcJstToday(std::time(nullptr));
    const QString system = ui::SystemDateText();
    const QString after = LibcJstToday(std::time(nullptr));
    if (before == after) {
      QCOMPARE(system, before);
      QCOMPARE(ui::CurrentDateText(), before);
      return;
    }
  }
  QFAIL("the day changed on every attempt");
}

QTEST_APPLESS_MAIN(ClockTest)

#include "tst_clock.moc"
