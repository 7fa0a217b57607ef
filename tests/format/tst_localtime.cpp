/*
 * Runs rows of sample text through MyExtension::UTCTimeStringToLocalTime and compares what comes
 * back with text in the form month/day/year and a 24-hour time. initTestCase fixes the process's
 * time zone first, because the one-argument calls convert to whatever zone the process is in; the
 * two-argument calls bring their own QTimeZone. Each _data slot fills a table, and Qt Test runs
 * the slot of the same name once per row. The last pair covers text that must be refused, which
 * gives an empty string and a warning.
 */
#include <QTest>
#include <QTimeZone>

#include <ctime>

#include "shell/format/MyExtension.h"

namespace {

// Central European time with its summer rule, as a POSIX zone text so the
// test needs no zone database: UTC+1 in winter, UTC+2 from the last Sunday
// of March to the last Sunday of October.
constexpr char centralEurope[] = "CET-1CEST,M3.5.0,M10.5.0/3";

} // namespace

class TestLocalTime : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void toLocalZone_data();
    void toLocalZone();
    void toGivenZone_data();
    void toGivenZone();
    void unreadable_data();
    void unreadable();
};

void TestLocalTime::initTestCase()
{
    // The variable has to be set before tzset() reads it. The expected texts in toLocalZone_data
    // hold only for this zone: 12:00 UTC is 13:00 in January and 14:00 in July.
    qputenv("TZ", centralEurope);
    tzset();
}

void TestLocalTime::toLocalZone_data()
{
    QTest::addColumn<QString>("utc");
    QTest::addColumn<QString>("local");
    QTest::newRow("ISO with Z, winter") << "2024-01-15T12:00:00Z" << "01/15/2024 13:00:00";
    QTest::newRow("ISO with Z, summer") << "2024-07-01T12:00:00Z" << "07/01/2024 14:00:00";
    QTest::newRow("ISO without zone is UTC") << "2024-07-01T12:00:00" << "07/01/2024 14:00:00";
    QTest::newRow("ISO with milliseconds") << "2024-07-01T12:00:00.250Z" << "07/01/2024 14:00:00";
    // An offset is taken off before the zone is applied: 12:00+02:00 is 10:00 UTC, and two summer
    // hours bring it back to 12:00.
    QTest::newRow("ISO with offset") << "2024-07-01T12:00:00+02:00" << "07/01/2024 12:00:00";
    // The offset may lack its colon. 12:00 at -05:30 is 17:30 UTC, so 19:30 in summer.
    QTest::newRow("ISO with negative offset") << "2024-07-01T12:00:00-0530" << "07/01/2024 19:30:00";
    QTest::newRow("ISO with hour offset") << "2024-07-01T12:00:00+01" << "07/01/2024 13:00:00";
    QTest::newRow("space form") << "2024-07-01 12:00:00" << "07/01/2024 14:00:00";
    QTest::newRow("space form with fraction") << "2024-07-01 12:00:00.123456" << "07/01/2024 14:00:00";
    QTest::newRow("slashes") << "2024/07/01 12:00:00" << "07/01/2024 14:00:00";
    QTest::newRow("without seconds") << "2024-07-01 12:00" << "07/01/2024 14:00:00";
    QTest::newRow("date alone is midnight") << "2024-01-15" << "01/15/2024 01:00:00";
    QTest::newRow("surrounding spaces") << "  2024-01-15T12:00:00Z " << "01/15/2024 13:00:00";
    QTest::newRow("lower-case t and z") << "2024-01-15t12:00:00z" << "01/15/2024 13:00:00";
    QTest::newRow("crosses midnight and year") << "2024-12-31T23:30:00Z" << "01/01/2025 00:30:00";
    // 2024 has a 29 February, so one winter hour after 23:00 is 1 March; compare the 2023 row in
    // unreadable_data.
    QTest::newRow("leap day") << "2024-02-29 23:00:00" << "03/01/2024 00:00:00";
    // The switch falls at 01:00 UTC on 31 March 2024. This row is one second earlier and still
    // gets one hour; the next gets two, so local time jumps from 01:59:59 to 03:00:00.
    QTest::newRow("before the summer switch") << "2024-03-31T00:59:59Z" << "03/31/2024 01:59:59";
    QTest::newRow("after the summer switch") << "2024-03-31T01:00:00Z" << "03/31/2024 03:00:00";
}

void TestLocalTime::toLocalZone()
{
    QFETCH(QString, utc);
    QFETCH(QString, local);
    QCOMPARE(MyExtension::UTCTimeStringToLocalTime(utc), local);
}

void TestLocalTime::toGivenZone_data()
{
    QTest::addColumn<QString>("utc");
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("local");
    QTest::newRow("UTC") << "2024-07-01T12:00:00Z" << QByteArray("UTC") << "07/01/2024 12:00:00";
    // In these zone ids a plus sign means ahead of UTC, the reverse of the POSIX text above, where
    // CET-1 is UTC+1. 22:15 plus three hours passes midnight.
    QTest::newRow("fixed +03:00") << "2024-07-01T22:15:00Z" << QByteArray("UTC+03:00") << "07/02/2024 01:15:00";
    QTest::newRow("fixed -05:00") << "2024-07-01T02:00:00Z" << QByteArray("UTC-05:00") << "06/30/2024 21:00:00";
}

void TestLocalTime::toGivenZone()
{
    QFETCH(QString, utc);
    QFETCH(QByteArray, zone);
    QFETCH(QString, local);
    const QTimeZone tz(zone);
    // An id that Qt does not know gives an invalid zone, so the row stops here and names the id
    // instead of failing on the converted text.
    QVERIFY2(tz.isValid(), zone.constData());
    QCOMPARE(MyExtension::UTCTimeStringToLocalTime(utc, tz), local);
}

void TestLocalTime::unreadable_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("words") << "tomorrow at noon";
    QTest::newRow("no such day") << "2024-02-30 10:00:00";
    QTest::newRow("not a leap year") << "2023-02-29 10:00:00";
    QTest::newRow("month 13") << "2024-13-01 00:00:00";
    QTest::newRow("hour 25") << "2024-03-01 25:00:00";
    QTest::newRow("minute 60") << "2024-03-01 10:60:00";
    QTest::newRow("offset 25 hours") << "2024-03-01T10:00:00+25:00";
    QTest::newRow("trailing text") << "2024-03-01 10:00:00 tomorrow";
    QTest::newRow("mixed separators") << "2024/03-01 10:00:00";
    QTest::newRow("two-digit year") << "24-03-01 10:00:00";
    QTest::newRow("day first") << "01-03-2024 10:00:00";
    // The year uses full-width digits, which Unicode also classes as digits; only plain ASCII ones
    // may be read.
    QTest::newRow("digits elsewhere") << QString::fromUtf8("２０２４-03-01 10:00:00");
}

void TestLocalTime::unreadable()
{
    QFETCH(QString, text);
    // The expectation must be set before the call and covers one message, so each of the two calls
    // needs its own. A call that gives no such warning fails the test.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot read the date and time")));
    QVERIFY(MyExtension::UTCTimeStringToLocalTime(text).isEmpty());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot read the date and time")));
    QVERIFY(MyExtension::UTCTimeStringToLocalTime(text, QTimeZone::utc()).isEmpty());
}

QTEST_GUILESS_MAIN(TestLocalTime)
#include "tst_localtime.moc"
