#pragma once

#include <QDateTime>
#include <QJsonValue>
#include <QString>
#include <functional>
#include <optional>

// Text helpers shared by the screens: durations, dates, the e-mail test and a trim.
// Date patterns use the letters dd, MM, yyyy, HH, mm, ss; dates are written in en-US.
namespace StringUtil {

// Seconds as "HH:MM.SS" (a point before the seconds); hours are not limited to two digits.
QString convertToHHMMSS(double seconds);
// Seconds as "HH:MM".
QString convertToHHMM(double seconds);
// Seconds as "HH Hour MM Min", without the hours part when it is 0.
QString convertToHHMMLabel(double seconds);
// "0" before numbers below 10.
QString doubleDigitFormat(quint32 n);

// A server date text (such as "2015-12-20 10:11:12") written by pattern; a text without a
// date gives "00-00-0000" for the pattern "dd-MM-yyyy" and "0000-00-00" for any other.
QString stringToDateFormat(const std::optional<QString>& text, const QString& pattern);
// The current local date and time written by pattern.
QString getCurrentDateTime(const QString& pattern);
// The text read by pattern (the time of day optional); none for the empty text, a text that
// does not parse or an impossible date.
std::optional<QDateTime> getDateFromString(const QString& text,
                                           const QString& pattern = QStringLiteral("dd-MM-yyyy HH:mm:ss"));

// True when the whole text is one address such as "name@host.tld" (any letter case).
bool isValidEmail(const QString& text);
// Whether two texts are equal, in a time that does not depend on where they differ.
bool constantTimeEquals(const QString& a, const QString& b);
// A JSON text or number as its text (2 and "2" alike); anything else is the empty text.
QString valueText(const QJsonValue& value);
// The text without outer white space, double quotes and vertical bars.
QString trim(const QString& text);
// The text without the leading and trailing characters for which strip is true.
QString trimWhere(const QString& text, const std::function<bool(QChar)>& strip);

} // namespace StringUtil
