#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace chat {

// Text helpers of the chat module (durations, dates, e-mail test, trimming).
class StringUtil
{
public:
    // The text read leniently as a date and time (the pattern hints at the order of day and
    // month), written with the pattern in the en-US locale; "" for an absent, empty or
    // unreadable text.
    static QString stringToDateFormat(const std::optional<QString>& text, const QString& pattern);
    // The lenient reader behind stringToDateFormat: numeric dates (year first, or day and
    // month in the pattern's order), English month names, an optional time with AM/PM.
    static std::optional<QDateTime> readDate(const QString& text, const QString& pattern = {});

    // "mm:ss" of whole minutes and seconds; "+1hr" above 3600 s.
    static QString convertToMMSS(double seconds);
    // The piece put before the index-th character; the text unchanged when absent, for index
    // -1 or an empty piece. The index is kept inside the text.
    static std::optional<QString> insert(const std::optional<QString>& text, int index,
                                         const QString& piece);
    static QString doubleDigitFormat(uint number);
    static QString convertToHHMMSS(double seconds);
    static QString convertToHHMM(double seconds);
    static QString convertToHHMMLabel(double seconds);
    static bool isValidEmail(const QString& text);
    // Without leading and trailing white space, double quotes and vertical bars.
    static QString trim(const QString& text);
};

} // namespace chat
