/*
 * Tests characters against the restrict notation by scanning it from left to right, where the last
 * entry that covers a character decides.
 */
#include "client/components/TextRestrict.h"

namespace TextRestrict {

bool accepts(const QString& restrict, QChar c)
{
    if (restrict.isEmpty())
        return true;
    bool include = true;
    // For "^0-9" this starts as true and the "^" then turns include off, so "5" is refused and "a"
    // passes. In "A-Z^Q" the later entry takes Q out again.
    bool result = restrict.startsWith(QLatin1Char('^'));
    const qsizetype n = restrict.size();
    for (qsizetype i = 0; i < n; ++i) {
        QChar from = restrict.at(i);
        if (from == QLatin1Char('^')) {
            include = !include;
            continue;
        }
        if (from == QLatin1Char('\\') && i + 1 < n)
            from = restrict.at(++i);
        QChar to = from;
        // A hyphen with nothing after it is no range: "a-" accepts "a" and "-".
        if (i + 2 < n&& restrict.at(i + 1) == QLatin1Char('-')) {
            qsizetype j = i + 2;
            to = restrict.at(j);
            if (to == QLatin1Char('\\') && j + 1 < n)
                to = restrict.at(++j);
            i = j;
        }
        if (c >= from && c <= to)
            result = include;
    }
    return result;
}

QString filter(const QString& restrict, const QString& text)
{
    if (restrict.isEmpty())
        return text;
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (accepts(restrict, c))
            out.append(c);
    }
    return out;
}

} // namespace TextRestrict
