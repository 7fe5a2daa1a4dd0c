/*
 * Turns durations, dates, JSON values and typed text into the forms the screens show or compare.
 * Durations pass through split and then digits, which pads and limits each part. Server dates are
 * tried against a list of layouts, while getDateFromString follows one given pattern. Output and
 * pattern reading use a fixed en-US locale, so the user's system language does not change the
 * result.
 */
#include "foundation/util/StringUtil.h"

#include "foundation/timing/TimerClock.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

struct Clock
{
    double hours;
    double minutes;
    double seconds;
};

// Breaks seconds into whole hours, whole minutes and remaining seconds, which keep their fraction.
// For example, 3725 gives 1, 2 and 5, shown by convertToHHMMSS as "01:02.05".
Clock split(double total)
{
    if (!(total > 0)) // negative and not-a-number count as 0
        total = 0;
    return {std::floor(total / 3600), std::floor(std::fmod(total, 3600) / 60), std::fmod(total, 60)};
}

// The cast drops a fraction, so 59.9 shows as "59" and never rounds up to 60. Large values are
// capped first, because converting a double beyond the quint32 range is undefined.
QString digits(double part)
{
    return StringUtil::doubleDigitFormat(part >= 4294967295.0 ? 4294967295u : static_cast<quint32>(part));
}

QString hoursPart(double hours)
{
    return hours == 0 ? QStringLiteral("00:") : QString(digits(hours) + QLatin1Char(':'));
}

const QLocale& enUS()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

// Tries the layouts in order, then the standard formats, and returns the first valid reading. Each
// layout must match the whole trimmed text, so a text with seconds falls past the layouts that
// lack them.
std::optional<QDateTime> parseServerDate(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Single letters read one or two digits, so "2015-1-2 7:05:09" parses as well.
    static const QStringList layouts{
        QStringLiteral("yyyy-M-d H:m:s"), QStringLiteral("yyyy-M-d H:m"),
        QStringLiteral("yyyy-M-d"),       QStringLiteral("yyyy/M/d H:m:s"),
        QStringLiteral("yyyy/M/d H:m"),   QStringLiteral("yyyy/M/d"),
    };
    for (const QString& layout : layouts) {
        const QDateTime dt = QDateTime::fromString(t, layout);
        if (dt.isValid())
            return dt;
        // Only layouts without a time of day get this second attempt; it reads the date alone and
        // sets midnight.
        if (!layout.contains(QLatin1Char('H'))) {
            const QDate d = QDate::fromString(t, layout);
            if (d.isValid())
                return QDateTime(d, QTime(0, 0));
        }
    }
    for (Qt::DateFormat format : {Qt::ISODateWithMs, Qt::RFC2822Date, Qt::TextDate}) {
        const QDateTime dt = QDateTime::fromString(t, format);
        if (dt.isValid())
            return dt;
    }
    return std::nullopt;
}

} // namespace

namespace StringUtil {

QString doubleDigitFormat(quint32 n)
{
    return n < 10 ? QString(QLatin1Char('0') + QString::number(n)) : QString::number(n);
}

QString convertToHHMMSS(double seconds)
{
    const Clock c = split(seconds);
    return hoursPart(c.hours) + digits(c.minutes) + QLatin1Char('.') + digits(c.seconds);
}

QString convertToHHMM(double seconds)
{
    const Clock c = split(seconds);
    return hoursPart(c.hours) + digits(c.minutes);
}

QString convertToHHMMLabel(double seconds)
{
    const Clock c = split(seconds);
    const QString hours = c.hours == 0 ? QString() : QString(digits(c.hours) + QStringLiteral(" Hour "));
    return hours + digits(c.minutes) + QStringLiteral(" Min");
}

// Absent text and unreadable text end in the same placeholder. "2015-12-20 10:11:12" with
// "dd-MM-yyyy" gives "20-12-2015".
QString stringToDateFormat(const std::optional<QString>& text, const QString& pattern)
{
    const std::optional<QDateTime> date = text ? parseServerDate(*text) : std::nullopt;
    if (!date)
        return pattern == QLatin1String("dd-MM-yyyy") ? QStringLiteral("00-00-0000")
                                                       : QStringLiteral("0000-00-00");
    return enUS().toString(*date, pattern);
}

QString getCurrentDateTime(const QString& pattern)
{
    return enUS().toString(TimerClock::now(), pattern);
}

std::optional<QDateTime> getDateFromString(const QString& text, const QString& pattern)
{
    if (text.isEmpty())
        return std::nullopt;
    const QDateTime full = enUS().toDateTime(text, pattern);
    if (full.isValid())
        return full;
    // Without its time of day the text is read by the pattern's date part, at midnight.
    static const QRegularExpression timeStart(QStringLiteral("[Hhms]"));
    // The search is case-sensitive, so the month letters MM do not end the date part. The default
    // pattern is cut at index 11, leaving "dd-MM-yyyy". A pattern with no time letters, or one
    // that starts with them, has no date part to fall back on.
    const qsizetype cut = pattern.indexOf(timeStart);
    if (cut <= 0)
        return std::nullopt;
    const QDate date = enUS().toDate(text.trimmed(), pattern.left(cut).trimmed());
    if (!date.isValid())
        return std::nullopt;
    return QDateTime(date, QTime(0, 0));
}

bool isValidEmail(const QString& text)
{
    // The whole text is one address; letters of either case.
    static const QRegularExpression address(
        QStringLiteral("^[a-z0-9._%+-]+@[a-z0-9-]+(\\.[a-z0-9-]+)*\\.[a-z]{2,}$"),
        QRegularExpression::CaseInsensitiveOption);
    return address.match(text).hasMatch();
}

QString valueText(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble()) {
        // The shortest text that reads back as the same number (0.1, not
        // 0.10000000000000001); whole numbers in full up to 17 digits.
        const double v = value.toDouble();
        if (std::abs(v) < 1e17 && v == std::trunc(v))
            return QString::number(v, 'f', 0);
        return QString::number(v, 'g', QLocale::FloatingPointShortest);
    }
    return QString();
}

// Differences are gathered with OR and the loop has no early exit, so its length depends on the
// longer text and not on the first mismatch.
bool constantTimeEquals(const QString& a, const QString& b)
{
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    const qsizetype n = std::max(x.size(), y.size());
    // Unequal lengths must count from the start: missing bytes are read as 0 below, so a text
    // followed by a null character would otherwise equal the text without it.
    unsigned diff = x.size() == y.size() ? 0u : 1u;
    for (qsizetype i = 0; i < n; ++i) {
        const auto cx = i < x.size() ? uchar(x.at(i)) : uchar(0);
        const auto cy = i < y.size() ? uchar(y.at(i)) : uchar(0);
        diff |= unsigned(cx ^ cy);
    }
    return diff == 0;
}

QString trim(const QString& text)
{
    // Blanks, quotes and bars are stripped in one pass, so they may be mixed in any order at the
    // ends; those inside the text stay.
    return trimWhere(text, [](QChar c) {
        return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
               c == QLatin1Char('\r') || c == QLatin1Char('\f') || c == QLatin1Char('"') ||
               c == QLatin1Char('|');
    });
}

QString trimWhere(const QString& text, const std::function<bool(QChar)>& strip)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && strip(text.at(begin)))
        ++begin;
    // Stopping at begin keeps the length from going negative when every character is stripped; the
    // result is then empty.
    while (end > begin && strip(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace StringUtil
