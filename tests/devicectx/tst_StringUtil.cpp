/*
 * Checks the text helpers of StringUtil: durations, two-digit padding, date conversion, e-mail
 * validation, trimming and the text of JSON values. Most checks are table-driven: Qt Test calls a
 * slot's _data partner first, then runs the slot once per row, and QFETCH picks the columns by
 * name. Column names and types in the two slots therefore have to match. The tests share no state,
 * so rows and slots can be added or reordered freely.
 */
#include "foundation/util/StringUtil.h"

#include <QJsonValue>
#include <QTest>

class TestStringUtil : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // One row feeds three formatters, so their rounding has to agree. Seconds are cut, not rounded
    // (59.9 gives 59), and follow a dot: 65 s is "00:01.05", one minute and five seconds. Hours do
    // not wrap at a day, so 360000 s is "100:00.00". The label leaves out the hour part while it
    // is zero, and a negative duration reads as zero.
    void durations_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("hhmmss");
        QTest::addColumn<QString>("hhmm");
        QTest::addColumn<QString>("label");
        QTest::newRow("zero") << 0.0 << "00:00.00" << "00:00" << "00 Min";
        QTest::newRow("65 s") << 65.0 << "00:01.05" << "00:01" << "01 Min";
        QTest::newRow("fraction") << 59.9 << "00:00.59" << "00:00" << "00 Min";
        QTest::newRow("5 min") << 300.0 << "00:05.00" << "00:05" << "05 Min";
        QTest::newRow("1 h") << 3600.0 << "01:00.00" << "01:00" << "01 Hour 00 Min";
        QTest::newRow("1h 2m 5s") << 3725.0 << "01:02.05" << "01:02" << "01 Hour 02 Min";
        QTest::newRow("day - 1 s") << 86399.0 << "23:59.59" << "23:59" << "23 Hour 59 Min";
        QTest::newRow("100 h") << 360000.0 << "100:00.00" << "100:00" << "100 Hour 00 Min";
        QTest::newRow("negative") << -5.0 << "00:00.00" << "00:00" << "00 Min";
    }
    void durations()
    {
        QFETCH(double, seconds);
        QFETCH(QString, hhmmss);
        QFETCH(QString, hhmm);
        QFETCH(QString, label);
        QCOMPARE(StringUtil::convertToHHMMSS(seconds), hhmmss);
        QCOMPARE(StringUtil::convertToHHMM(seconds), hhmm);
        QCOMPARE(StringUtil::convertToHHMMLabel(seconds), label);
    }

    // Two digits are a minimum width, not a limit: 7 is padded to "07", while 123 keeps its three
    // digits.
    void doubleDigit()
    {
        QCOMPARE(StringUtil::doubleDigitFormat(0), QStringLiteral("00"));
        QCOMPARE(StringUtil::doubleDigitFormat(7), QStringLiteral("07"));
        QCOMPARE(StringUtil::doubleDigitFormat(10), QStringLiteral("10"));
        QCOMPARE(StringUtil::doubleDigitFormat(123), QStringLiteral("123"));
    }

    // The input may be a date or a date and time, with or without leading zeros. Text that is no
    // real date, such as 30 February, gives a zero date instead of an empty text. Its shape
    // follows the pattern for dd-MM-yyyy ("00-00-0000"); the rows with yyyy-MM-dd and HH:mm both
    // expect "0000-00-00", so even a time pattern yields a date here.
    void stringToDateFormat_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("result");
        QTest::newRow("server date-time") << "2015-12-20 10:11:12" << "yyyy-MM-dd" << "2015-12-20";
        QTest::newRow("date only") << "2015-12-20" << "dd-MM-yyyy" << "20-12-2015";
        QTest::newRow("time of row") << "2015-12-20 10:11:12" << "HH:mm" << "10:11";
        QTest::newRow("month name in English") << "2015-12-20" << "dd MMM yyyy" << "20 Dec 2015";
        QTest::newRow("no date") << "hello" << "yyyy-MM-dd" << "0000-00-00";
        QTest::newRow("no date, dd-MM-yyyy") << "hello" << "dd-MM-yyyy" << "00-00-0000";
        QTest::newRow("no date, HH:mm") << "hello" << "HH:mm" << "0000-00-00";
        QTest::newRow("empty") << "" << "dd-MM-yyyy" << "00-00-0000";
        QTest::newRow("impossible") << "2015-02-30" << "yyyy-MM-dd" << "0000-00-00";
        QTest::newRow("unpadded parts") << "2015-1-2 7:05:09" << "yyyy-MM-dd HH:mm:ss" << "2015-01-02 07:05:09";
        QTest::newRow("unpadded date") << "2015-1-2" << "dd-MM-yyyy" << "02-01-2015";
    }
    void stringToDateFormat()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(QString, result);
        QCOMPARE(StringUtil::stringToDateFormat(text, pattern), result);
    }

    // A missing value takes the same path as unreadable text and still follows the pattern's
    // order.
    void noneGivesZeroDate()
    {
        QCOMPARE(StringUtil::stringToDateFormat(std::nullopt, QStringLiteral("dd-MM-yyyy")), QStringLiteral("00-00-0000"));
    }

    void dateFromString()
    {
        // The round trip is compared as text because the pattern drops milliseconds; comparing
        // with the current time itself would fail.
        const QString now = StringUtil::getCurrentDateTime(QStringLiteral("dd-MM-yyyy HH:mm:ss"));
        const std::optional<QDateTime> back = StringUtil::getDateFromString(now);
        QVERIFY(back);
        QCOMPARE(back->toString(QStringLiteral("dd-MM-yyyy HH:mm:ss")), now);
        QCOMPARE(back->timeSpec(), Qt::LocalTime);

        // Without a pattern argument the time part may be missing and then counts as midnight,
        // local time.
        const std::optional<QDateTime> dateOnly = StringUtil::getDateFromString(QStringLiteral("20-12-2015"));
        QVERIFY(dateOnly);
        QCOMPARE(*dateOnly, QDateTime(QDate(2015, 12, 20), QTime(0, 0)));

        // Failure is an empty optional, not a zero date as in stringToDateFormat. April has 30
        // days, so 31-04 is refused both with and without a time and does not roll over to 1 May.
        QVERIFY(!StringUtil::getDateFromString(QString()));
        QVERIFY(!StringUtil::getDateFromString(QStringLiteral("31-04-2015 10:00:00")));
        QVERIFY(!StringUtil::getDateFromString(QStringLiteral("31-04-2015")));
        QVERIFY(!StringUtil::getDateFromString(QStringLiteral("not a date")));
        QCOMPARE(*StringUtil::getDateFromString(QStringLiteral("2015-12-20"), QStringLiteral("yyyy-MM-dd")),
                 QDateTime(QDate(2015, 12, 20), QTime(0, 0)));
    }

    // The whole text has to be an address: one embedded in a sentence, or followed by other
    // characters, is refused, and surrounding spaces are not trimmed first.
    void email_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "ana.sari_01@mail-host.co.id" << true;
        QTest::newRow("capitals anywhere") << "Ana.Sari@Example.COM" << true;
        QTest::newRow("plus tag") << "ana+tv@example.com" << true;
        QTest::newRow("long tld") << "ana@example.museum" << true;
        QTest::newRow("inside other text") << "  write to ana@example.com today " << false;
        QTest::newRow("junk after") << "ana@example.com<script>" << false;
        QTest::newRow("junk before") << "x y@example.com" << false;
        QTest::newRow("one-letter tld") << "ana@example.c" << false;
        QTest::newRow("empty domain label") << "ana@example..com" << false;
        QTest::newRow("two at") << "ana@b@example.com" << false;
        QTest::newRow("no at") << "ana.example.com" << false;
        QTest::newRow("empty") << "" << false;
    }
    void email()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(StringUtil::isValidEmail(text), valid);
    }

    // Whitespace, quotes and bars are stripped from both ends in any mixture, until another
    // character stops it. The same characters between other text stay.
    void trim_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::newRow("wrapped") << " \t\"|ab c|\"\r\n\f " << "ab c";
        QTest::newRow("only strippable") << " |\"\t| " << "";
        QTest::newRow("inner kept") << "a|b\"c" << "a|b\"c";
        QTest::newRow("empty") << "" << "";
    }
    void trim()
    {
        QFETCH(QString, text);
        QFETCH(QString, result);
        QCOMPARE(StringUtil::trim(text), result);
    }

    // Server numbers in the shortest text that reads back the same.
    void valueText_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("tenth") << QJsonValue(0.1) << "0.1";
        QTest::newRow("12.7") << QJsonValue(12.7) << "12.7";
        QTest::newRow("negative") << QJsonValue(-2.5) << "-2.5";
        // Sixteen digits are needed here for the text to read back as the same double; fewer would
        // change the value.
        QTest::newRow("third") << QJsonValue(1.0 / 3) << "0.3333333333333333";
        QTest::newRow("whole") << QJsonValue(1500000) << "1500000";
        QTest::newRow("large whole") << QJsonValue(12345678901234.0) << "12345678901234";
        QTest::newRow("tiny") << QJsonValue(0.00001) << "1e-05";
        // A value that is already text passes unchanged, so its trailing zero survives; turning it
        // into a number would give "12.7".
        QTest::newRow("text") << QJsonValue(QStringLiteral("12.70")) << "12.70";
        QTest::newRow("null") << QJsonValue() << "";
    }
    void valueText()
    {
        QFETCH(QJsonValue, value);
        QFETCH(QString, text);
        QCOMPARE(StringUtil::valueText(value), text);
        // Only numbers are read back: the text and null rows have no double to compare with.
        if (value.isDouble())
            QCOMPARE(text.toDouble(), value.toDouble());
    }
};

QTEST_GUILESS_MAIN(TestStringUtil)
#include "tst_StringUtil.moc"
