/*
 * Turns numbers of seconds and loosely written dates into display text, along with small string
 * edits. The duration formatters share wholeSeconds, which makes a double safe to convert, and
 * twoDigits, which pads but does not cut. stringToDateFormat hands its text to readDate and
 * formats what comes back, so its output depends on that reader's guesses about order. E-mail
 * testing and trimming are delegated to the global StringUtil class.
 */
#include "chat/utils/StringUtil.h"

#include "foundation/util/StringUtil.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace chat {

namespace {

// Whole seconds; negative, NaN and huge values cannot become an unsigned count.
quint64 wholeSeconds(double seconds)
{
    // Written as a negated comparison so that NaN, which compares false with everything, also ends
    // up as 0.
    if (!(seconds > 0))
        return 0;
    // The cap is applied before the cast, since converting a double outside the range of quint64
    // is undefined.
    return seconds >= 1e15 ? quint64(1e15) : quint64(std::floor(seconds));
}

QString twoDigits(quint64 n)
{
    return n < 10 ? QStringLiteral("0") + QString::number(n) : QString::number(n);
}

// Gives 1 to 12, or 0 for no month; the first three letters decide, so "March" and "mar" both give
// 3.
int monthOfName(const QString& word)
{
    static const QStringList names{
        QStringLiteral("jan"), QStringLiteral("feb"), QStringLiteral("mar"), QStringLiteral("apr"),
        QStringLiteral("may"), QStringLiteral("jun"), QStringLiteral("jul"), QStringLiteral("aug"),
        QStringLiteral("sep"), QStringLiteral("oct"), QStringLiteral("nov"), QStringLiteral("dec")};
    if (word.size() < 3)
        return 0;
    const QString head = word.left(3).toLower();
    const qsizetype i = names.indexOf(head);
    return i < 0 ? 0 : int(i) + 1;
}

} // namespace

// Splits the text into digit runs and letter runs, ignoring every separator, then assigns the
// numbers by position. "2015-03-12 08:30 PM" yields 2015, 3, 12, 8, 30 and the pm flag, hence 12
// March 2015, 20:30.
std::optional<QDateTime> StringUtil::readDate(const QString& text, const QString& pattern)
{
    static const QRegularExpression tokenRe(QStringLiteral("(\\d+)|([A-Za-z]+)"));
    QList<QString> numbers;
    int namedMonth = 0;
    bool pm = false;
    bool am = false;
    for (auto it = tokenRe.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty()) {
            numbers << m.captured(1);
        } else {
            const QString word = m.captured(2).toLower();
            if (word == QLatin1String("pm"))
                pm = true;
            else if (word == QLatin1String("am"))
                am = true;
            else if (!namedMonth)
                namedMonth = monthOfName(word);
        }
    }
    int year = 0, month = 0, day = 0;
    qsizetype next = 0; // first number of the time
    if (namedMonth) {
        if (numbers.size() < 2)
            return std::nullopt;
        month = namedMonth;
        // "12 Mar 2015" or "Mar 12 2015" / "2015 Mar 12": the four-digit number is the year.
        if (numbers.at(0).size() == 4) {
            year = numbers.at(0).toInt();
            day = numbers.at(1).toInt();
        } else {
            day = numbers.at(0).toInt();
            year = numbers.at(1).toInt();
        }
        next = 2;
    } else {
        if (numbers.size() < 3)
            return std::nullopt;
        const int a = numbers.at(0).toInt(), b = numbers.at(1).toInt(), c = numbers.at(2).toInt();
        if (numbers.at(0).size() == 4) {
            year = a, month = b, day = c;
        } else {
            // A missing letter gives -1, so an empty pattern means month first. A first or second
            // number above 12 overrules the pattern, because it cannot be a month: "25/12/2015" is
            // 25 December either way.
            const qsizetype d = pattern.indexOf(QLatin1Char('d'));
            const qsizetype mo = pattern.indexOf(QLatin1Char('M'));
            bool dayFirst = d >= 0 && mo >= 0 && d < mo;
            if (a > 12)
                dayFirst = true;
            else if (b > 12)
                dayFirst = false;
            day = dayFirst ? a : b;
            month = dayFirst ? b : a;
            year = c;
        }
        next = 3;
    }
    // Two-digit years count from 2000, so 15 becomes 2015.
    if (year < 100)
        year += 2000;
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    // Time parts that are absent count as 0; numbers after the seconds are ignored.
    int h = numbers.value(next, QStringLiteral("0")).toInt();
    const int mi = numbers.value(next + 1, QStringLiteral("0")).toInt();
    const int s = numbers.value(next + 2, QStringLiteral("0")).toInt();
    // 12 PM stays 12 and 12 AM becomes 0; an hour already above 12 is left alone.
    if (pm && h < 12)
        h += 12;
    else if (am && h == 12)
        h = 0;
    const QTime time(h, mi, s);
    if (!time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

QString StringUtil::stringToDateFormat(const std::optional<QString>& text, const QString& pattern)
{
    if (!text || text->isEmpty())
        return QStringLiteral("");
    const std::optional<QDateTime> when = readDate(*text, pattern);
    if (!when)
        return QStringLiteral("");
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(*when, pattern);
}

QString StringUtil::doubleDigitFormat(uint number)
{
    return twoDigits(number);
}

// Exactly 3600 still takes the minutes path and gives "60:00".
QString StringUtil::convertToMMSS(double seconds)
{
    if (seconds > 3600)
        return QStringLiteral("+1hr");
    const quint64 s = wholeSeconds(seconds);
    return twoDigits(s / 60) + QLatin1Char(':') + twoDigits(s % 60);
}

std::optional<QString> StringUtil::insert(const std::optional<QString>& text, int index,
                                          const QString& piece)
{
    if (!text || index == -1 || piece.isEmpty())
        return text;
    // Negative indexes other than -1 are clamped to 0, and those past the end append: "abcd" with
    // index 2 and "X" gives "abXcd".
    const qsizetype at = qBound(qsizetype(0), qsizetype(index), text->size());
    return text->left(at) + piece + text->mid(at);
}

// 3725 seconds give "01:02.05": 1 hour, 2 minutes, 5 seconds.
QString StringUtil::convertToHHMMSS(double seconds)
{
    const quint64 s = wholeSeconds(seconds);
    const quint64 h = s / 3600;
    return (h == 0 ? QStringLiteral("00:") : twoDigits(h) + QLatin1Char(':')) +
           twoDigits(s % 3600 / 60) + QLatin1Char('.') + twoDigits(s % 60);
}

QString StringUtil::convertToHHMM(double seconds)
{
    const quint64 s = wholeSeconds(seconds);
    const quint64 h = s / 3600;
    return (h == 0 ? QStringLiteral("00:") : twoDigits(h) + QLatin1Char(':')) +
           twoDigits(s % 3600 / 60);
}

// The hour part is dropped when zero: 3725 gives "01 Hour 02 Min", 125 gives "02 Min".
QString StringUtil::convertToHHMMLabel(double seconds)
{
    const quint64 s = wholeSeconds(seconds);
    const quint64 h = s / 3600;
    return (h == 0 ? QString() : twoDigits(h) + QStringLiteral(" Hour ")) +
           twoDigits(s % 3600 / 60) + QStringLiteral(" Min");
}

bool StringUtil::isValidEmail(const QString& text)
{
    // The leading :: selects the global class; without it the name would resolve to this class and
    // the call would recurse.
    return ::StringUtil::isValidEmail(text);
}

QString StringUtil::trim(const QString& text)
{
    return ::StringUtil::trimWhere(text, [](QChar c) {
        return c.isSpace() || c == QLatin1Char('"') || c == QLatin1Char('|');
    });
}

} // namespace chat
