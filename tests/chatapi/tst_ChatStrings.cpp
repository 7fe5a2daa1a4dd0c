/*
 * Pins down the text helpers of the chat: the emptiness check, durations, insertion, date
 * conversion, e-mail check and trimming. The helpers are called directly with fixed input, so the
 * tests share no state and can run in any order. Most use a data function whose rows hold input
 * and expected text, with the edge cases as rows of their own. Absent text is passed as
 * std::nullopt and is kept apart from empty text where the helper returns an optional.
 */
#include "chat/utils/FunctionHelper.h"
#include "chat/utils/StringUtil.h"

#include <QTest>
#include <limits>

using chat::StringUtil;

class TestChatStrings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stringIsEmpty()
    {
        QVERIFY(FunctionHelper::StringIsEmpty(std::nullopt));
        QVERIFY(FunctionHelper::StringIsEmpty(QString()));
        QVERIFY(FunctionHelper::StringIsEmpty(QStringLiteral("")));
        // Exactly one blank counts as empty but two do not, so the helper must not be changed to
        // trim its input.
        QVERIFY(FunctionHelper::StringIsEmpty(QStringLiteral(" ")));
        QVERIFY(!FunctionHelper::StringIsEmpty(QStringLiteral("  ")));
        QVERIFY(!FunctionHelper::StringIsEmpty(QStringLiteral("a")));
        QVERIFY(!FunctionHelper::StringIsEmpty(QStringLiteral(" a")));
    }

    void durations_data()
    {
        // One input feeds four formats: minutes and seconds, hours:minutes.seconds, hours and
        // minutes, and a spoken label. Note the dot before the seconds in the second format.
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("mmss");
        QTest::addColumn<QString>("hhmmss");
        QTest::addColumn<QString>("hhmm");
        QTest::addColumn<QString>("label");
        QTest::newRow("0") << 0.0 << "00:00"
                           << "00:00.00"
                           << "00:00"
                           << "00 Min";
        // Fractions are cut off, not rounded: 59.9 gives 59 seconds and does not become a full
        // minute.
        QTest::newRow("59.9") << 59.9 << "00:59"
                              << "00:00.59"
                              << "00:00"
                              << "00 Min";
        // 605 is 10 * 60 + 5. The formats without seconds simply drop the 5.
        QTest::newRow("605") << 605.0 << "10:05"
                             << "00:10.05"
                             << "00:10"
                             << "10 Min";
        // Exactly one hour is still written in minutes as "60:00". From 3601 on, the first format
        // gives just "+1hr". The label names hours only once there is at least one.
        QTest::newRow("3600") << 3600.0 << "60:00"
                              << "01:00.00"
                              << "01:00"
                              << "01 Hour 00 Min";
        QTest::newRow("3601") << 3601.0 << "+1hr"
                              << "01:00.01"
                              << "01:00"
                              << "01 Hour 00 Min";
        // 360000 / 3600 = 100, so hours may grow to three digits and do not wrap at 24 or 100.
        QTest::newRow("100 hours") << 360000.0 << "+1hr"
                                   << "100:00.00"
                                   << "100:00"
                                   << "100 Hour 00 Min";
        // Not a length: counted as none rather than wrapping round.
        QTest::newRow("negative") << -5.0 << "00:00"
                                  << "00:00.00"
                                  << "00:00"
                                  << "00 Min";
        // Every ordered comparison with NaN is false, so a test for "below zero" alone would let
        // it through to the conversion to an integer.
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << "00:00"
                             << "00:00.00"
                             << "00:00"
                             << "00 Min";
    }

    void durations()
    {
        QFETCH(double, seconds);
        QFETCH(QString, mmss);
        QFETCH(QString, hhmmss);
        QFETCH(QString, hhmm);
        QFETCH(QString, label);
        QCOMPARE(StringUtil::convertToMMSS(seconds), mmss);
        QCOMPARE(StringUtil::convertToHHMMSS(seconds), hhmmss);
        QCOMPARE(StringUtil::convertToHHMM(seconds), hhmm);
        QCOMPARE(StringUtil::convertToHHMMLabel(seconds), label);
    }

    // Two digits are a minimum and not a fixed width: 123 is neither cut nor padded.
    void doubleDigitFormat()
    {
        QCOMPARE(StringUtil::doubleDigitFormat(0), QStringLiteral("00"));
        QCOMPARE(StringUtil::doubleDigitFormat(9), QStringLiteral("09"));
        QCOMPARE(StringUtil::doubleDigitFormat(10), QStringLiteral("10"));
        QCOMPARE(StringUtil::doubleDigitFormat(123), QStringLiteral("123"));
    }

    void insert_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("piece");
        QTest::addColumn<QString>("expected");
        // Index 3 is the position of the dot, so the piece lands between the name and its
        // extension.
        QTest::newRow("thumbnail name") << "abc.jpg" << 3 << "-100x100"
                                        << "abc-100x100.jpg";
        // -1 is what a failed indexOf() returns, so a name without the searched character comes
        // back unchanged. It is the one negative index with this meaning.
        QTest::newRow("index -1") << "abc.jpg" << -1 << "-100x100"
                                  << "abc.jpg";
        QTest::newRow("empty piece") << "abc.jpg" << 3 << ""
                                     << "abc.jpg";
        QTest::newRow("at start") << "abc" << 0 << "x"
                                  << "xabc";
        QTest::newRow("at end") << "abc" << 3 << "x"
                                << "abcx";
        // An index outside the text is clamped: 9 becomes 3, the length of "abc", and -4 in the
        // row below becomes 0.
        QTest::newRow("past the end") << "abc" << 9 << "x"
                                      << "abcx";
        QTest::newRow("below -1") << "abc" << -4 << "x"
                                  << "xabc";
    }

    void insert()
    {
        QFETCH(QString, text);
        QFETCH(int, index);
        QFETCH(QString, piece);
        QFETCH(QString, expected);
        // insert() returns an optional, and QCOMPARE needs the same type on both sides.
        QCOMPARE(StringUtil::insert(text, index, piece), std::optional<QString>(expected));
    }

    void insertIntoAbsent()
    {
        // Absent text stays absent and does not turn into "x" or an empty text.
        QCOMPARE(StringUtil::insert(std::nullopt, 3, QStringLiteral("x")), std::nullopt);
    }

    void stringToDateFormat_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        // The server's chat dates, in the forms the public chat writes them.
        QTest::newRow("group day") << "2015-03-12 14:22:10"
                                   << "dd-MM-yyyy"
                                   << "12-03-2015";
        QTest::newRow("row day") << "2015-03-12 14:22:10"
                                 << "dd/MM"
                                 << "12/03";
        QTest::newRow("row time") << "2015-03-12 14:22:10"
                                  << "HH:mm"
                                  << "14:22";
        QTest::newRow("iso T") << "2015-03-12T09:05:00"
                               << "HH:mm"
                               << "09:05";
        // A missing time counts as midnight, not as an error.
        QTest::newRow("date only") << "2015-03-12"
                                   << "HH:mm"
                                   << "00:00";
        // "03/12/2015" is ambiguous, and the output pattern decides: one that starts with the day
        // makes it 3 December, while the pattern in the next row makes it 12 March.
        QTest::newRow("day first by pattern") << "03/12/2015"
                                              << "dd-MM-yyyy"
                                              << "03-12-2015";
        QTest::newRow("month first by default") << "03/12/2015"
                                                << "yyyy-MM-dd"
                                                << "2015-03-12";
        // 13 cannot be a month, so the text is read day first although the pattern would favour
        // the month.
        QTest::newRow("day over 12") << "13/02/2015"
                                     << "yyyy-MM-dd"
                                     << "2015-02-13";
        QTest::newRow("month name") << "Mar 12, 2015 2:05 PM"
                                    << "HH:mm"
                                    << "14:05";
        // The names must come out in English, so the formatting cannot follow the system locale.
        QTest::newRow("english names") << "2015-03-12 14:22:10"
                                       << "ddd d MMM"
                                       << "Thu 12 Mar";
        QTest::newRow("empty") << ""
                               << "dd-MM-yyyy"
                               << "";
        QTest::newRow("not a date") << "yesterday"
                                    << "dd-MM-yyyy"
                                    << "";
        // An impossible date yields empty text. It is not rolled over to 2 March, nor is hour 25
        // in the next row rolled over to 01:00.
        QTest::newRow("impossible day") << "2015-02-30 10:00:00"
                                        << "dd-MM-yyyy"
                                        << "";
        QTest::newRow("impossible hour") << "2015-02-03 25:00:00"
                                         << "HH:mm"
                                         << "";
    }

    void stringToDateFormat()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        QCOMPARE(StringUtil::stringToDateFormat(text, pattern), expected);
    }

    void stringToDateFormatOfAbsent()
    {
        // QCOMPARE treats a null and an empty QString as equal, so this accepts either.
        QCOMPARE(StringUtil::stringToDateFormat(std::nullopt, QStringLiteral("HH:mm")), QString());
    }

    void isValidEmail_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "ana.r_1-x@mail.example.com" << true;
        QTest::newRow("upper case") << "Ana@Example.COM" << true;
        // The whole text has to be an address. A pattern that merely searches would accept this
        // row.
        QTest::newRow("text around") << "mail me: ana@example.com!" << false;
        QTest::newRow("no dot") << "ana@example" << false;
        QTest::newRow("no at") << "ana.example.com" << false;
        // The part after the last dot needs at least two letters.
        QTest::newRow("tld too short") << "ana@example.c" << false;
    }

    void isValidEmail()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(StringUtil::isValidEmail(text), valid);
    }

    void trim()
    {
        // Blanks, tabs, line breaks, quotes and bars are stripped from both ends in any mix, until
        // another character is met. The blank between "a" and "b" survives.
        QCOMPARE(StringUtil::trim(QStringLiteral(" \t\"|a b|\"\n ")), QStringLiteral("a b"));
        QCOMPARE(StringUtil::trim(QStringLiteral("a\"b")), QStringLiteral("a\"b"));
        // Nothing but strippable characters leaves empty text, so the scans from both ends must
        // not run past each other.
        QCOMPARE(StringUtil::trim(QStringLiteral("|\" |")), QString());
    }
};

// These helpers need no window, so the tests run with a QCoreApplication only.
QTEST_GUILESS_MAIN(TestChatStrings)
#include "tst_ChatStrings.moc"
