/*
 * Reads JSON values whose type varies, so that a number may also arrive as text. The functions
 * keep no state and report an unreadable value through their result: an empty optional, black,
 * false, an empty text or an invalid address. The fallback form of color() and styleColor() both
 * rest on the first color().
 */
#include "client/info/InfoValues.h"

#include <cmath>

namespace InfoValues {

std::optional<QColor> color(const QJsonValue& v)
{
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (v.isDouble()) {
        // Whole numbers in 64 bits keep their low 24 bits (a signed ARGB value too); a number
        // beyond that is no colour.
        const double d = v.toDouble();
        // The limit lies just below 2^63, past which the cast to qint64 is undefined. The negated
        // test also catches NaN.
        if (!(std::abs(d) < 9.2e18))
            return QColor(Qt::black);
        // For example -65536, which is 0xFFFF0000 as signed ARGB, gives 0xFF0000, red.
        return QColor::fromRgb(QRgb(quint64(qint64(d)) & 0xFFFFFF));
    }
    if (v.isString()) {
        // "0xFF0000" and "16711680" both give red. Colour names, "#" forms and numbers beyond 32
        // bits fail to parse and end as black.
        const QString t = v.toString().trimmed();
        bool ok = false;
        const uint n = t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                           ? t.mid(2).toUInt(&ok, 16)
                           : t.toUInt(&ok, 10);
        if (ok)
            return QColor::fromRgb(QRgb(n & 0xFFFFFF));
    }
    return QColor(Qt::black);
}

// The fallback serves only an absent or null value; an unreadable one is black.
QColor color(const QJsonValue& v, QRgb fallback)
{
    return color(v).value_or(QColor::fromRgb(fallback));
}

std::optional<QColor> styleColor(const QJsonValue& v)
{
    if (v.isDouble())
        return color(v);
    const QString t = v.toString().trimmed();
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        return color(v);
    // A text of bare decimal digits is no colour name, so it gives none here although color()
    // accepts it.
    if (!t.isEmpty() && QColor::isValidColorName(t))
        return QColor::fromString(t);
    return std::nullopt;
}

bool yesNo(const QJsonValue& v)
{
    if (v.isBool())
        return v.toBool();
    if (v.isDouble())
        return v.toDouble() != 0;
    if (v.isString()) {
        const QString t = v.toString().trimmed();
        return t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
               t == QLatin1String("1");
    }
    return false;
}

// Stricter than yesNo(): JSON true and a "1" with spaces around it do not count.
bool isOne(const QJsonValue& v)
{
    return (v.isDouble() && v.toDouble() == 1) || (v.isString() && v.toString() == QLatin1String("1"));
}

std::optional<double> number(const QJsonValue& v)
{
    if (v.isDouble())
        return v.toDouble();
    if (v.isString()) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (ok)
            return d;
    }
    return std::nullopt;
}

QString text(const QJsonValue& v)
{
    if (v.isString())
        return v.toString();
    // Fifteen digits hide binary rounding, so 0.1 + 0.2 reads 0.3; from 1e15 upwards the exponent
    // form appears.
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return QString();
}

QUrl webAddress(const QString& text)
{
    // Strict mode rejects malformed text instead of repairing it. A bare host name parses as a
    // relative path, so it has no host and is refused below.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QUrl();
    return url;
}

} // namespace InfoValues
