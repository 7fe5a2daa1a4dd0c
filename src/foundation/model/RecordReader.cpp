/*
 * Takes a JSON value apart once, then converts its members to text, int, double or bool for the
 * fields of a record. The conversions are templates over the accessors of QJsonValue, so a decoded
 * value and a member read in place give equal results. Where a text meets a number, parseNumber,
 * wrapToInt and numberText do the work, independent of the locale. The nesting depth is the one
 * state that readers share.
 */
#include "foundation/model/RecordReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

// Counts the nested builds open on this thread. Nested constructors run inside one another, so the
// count has to outlive any single reader.
thread_local int RecordReader::depth = 0;

RecordReader::RecordReader(const QJsonValue& value) : m_null(value.isNull() || value.isUndefined())
{
    if (!value.isObject())
        return;
    m_object = value.toObject();
    // Without a layout find answers -1 for every key, so an empty object or a scalar yields the
    // fallbacks, while m_null keeps the fields from being set at all.
    if (!m_object.isEmpty())
        m_layout = RecordLayout::of(m_object, m_members);
}

namespace {

// The conversion table, for a decoded value or a member read in place (both offer the
// same accessors).
template <class V> Text textOf(const V& v, const Text& fallback)
{
    switch (v.type()) {
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Double: {
        // toInteger returns its default unless the number is whole and fits 64 bits, so the
        // smallest qint64 marks the rest: 12 becomes "12" here, 1.5 goes on to numberText.
        const qint64 whole = v.toInteger(std::numeric_limits<qint64>::min());
        if (whole != std::numeric_limits<qint64>::min())
            return QString::number(whole);
        return RecordReader::numberText(v.toDouble());
    }
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Null:
        return Text();
    default: // missing, or an object or array where a text belongs
        return fallback;
    }
}

template <class V> int intOf(const V& v, int fallback)
{
    switch (v.type()) {
    case QJsonValue::Double: {
        const qint64 whole = v.toInteger(std::numeric_limits<qint64>::min());
        // Keeps the low 32 bits: 4294967297 gives 1 and 2147483648 gives -2147483648.
        if (whole != std::numeric_limits<qint64>::min())
            return int(std::uint32_t(std::uint64_t(whole))); // wraps into 32 bits
        return RecordReader::wrapToInt(v.toDouble());
    }
    case QJsonValue::String:
        // "12.7" gives 12; a text that is no number parses to not-a-number, which wraps to 0, not
        // to the fallback.
        return RecordReader::wrapToInt(RecordReader::parseNumber(v.toString()));
    case QJsonValue::Bool:
        return v.toBool() ? 1 : 0;
    case QJsonValue::Null:
        return 0;
    default:
        return fallback;
    }
}

template <class V> double realOf(const V& v, double fallback)
{
    switch (v.type()) {
    case QJsonValue::Double:
        return v.toDouble();
    case QJsonValue::String:
        return RecordReader::parseNumber(v.toString());
    case QJsonValue::Bool:
        return v.toBool() ? 1 : 0;
    case QJsonValue::Null:
        return 0;
    default:
        return fallback;
    }
}

template <class V> bool yesNoOf(const V& v, bool fallback)
{
    switch (v.type()) {
    case QJsonValue::Double: {
        const double d = v.toDouble();
        // Not-a-number compares unequal to 0, so without the second test it would count as yes.
        return d != 0 && !std::isnan(d);
    }
    case QJsonValue::String:
        // Every text with a character in it is yes, "false" and "0" included.
        return !v.toString().isEmpty();
    case QJsonValue::Bool:
        return v.toBool();
    case QJsonValue::Null:
        return false;
    default:
        return fallback;
    }
}

} // namespace

Text RecordReader::toText(const QJsonValue& v, const Text& fallback)
{
    return textOf(v, fallback);
}
Text RecordReader::toText(QJsonValueConstRef v, const Text& fallback)
{
    return textOf(v, fallback);
}
int RecordReader::toInt(const QJsonValue& v, int fallback)
{
    return intOf(v, fallback);
}
int RecordReader::toInt(QJsonValueConstRef v, int fallback)
{
    return intOf(v, fallback);
}
double RecordReader::toReal(const QJsonValue& v, double fallback)
{
    return realOf(v, fallback);
}
double RecordReader::toReal(QJsonValueConstRef v, double fallback)
{
    return realOf(v, fallback);
}
bool RecordReader::toYesNo(const QJsonValue& v, bool fallback)
{
    return yesNoOf(v, fallback);
}
bool RecordReader::toYesNo(QJsonValueConstRef v, bool fallback)
{
    return yesNoOf(v, fallback);
}

QJsonValue RecordReader::toRaw(const QJsonValue& v)
{
    // RecordWriter stores an undefined value as null; this turns it back.
    if (v.isNull())
        return QJsonValue(QJsonValue::Undefined);
    return v;
}

int RecordReader::wrapToInt(double d)
{
    if (!std::isfinite(d))
        return 0;
    d = std::trunc(d);
    // Only a value in this range may be cast directly: converting a double that does not fit an
    // int is undefined.
    if (d >= -2147483648.0 && d <= 2147483647.0)
        return int(d);
    // fmod keeps the sign of d, so a negative remainder is lifted into the unsigned range first:
    // -2147483649 becomes 2147483647.
    double m = std::fmod(d, 4294967296.0); // exact
    if (m < 0)
        m += 4294967296.0;
    return int(std::uint32_t(m));
}

namespace {

// The value of a decimal text that is out of a double's range: an infinity when its
// leading digit stands above the units, else a zero. The digits count as much as the
// exponent: 1 followed by 400 zeros is as large as 1e400.
double outOfRange(std::string_view number)
{
    const bool negative = !number.empty() && number[0] == '-';
    // A text without an exponent makes find return npos, which min turns into the end of the text;
    // the point below is treated alike.
    const std::size_t e = std::min(number.find('e'), number.size());
    const std::string_view mantissa = number.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    // Only zeros: no exponent can change the value, just the sign remains.
    if (first == std::string_view::npos)
        return negative ? -0.0 : 0.0;
    // The power of ten of the leading digit: 2 for "123", -3 for "0.005".
    long long lead = first < point ? (long long)(point - first) - 1 : -(long long)(first - point);
    if (e < number.size()) {
        // An exponent too long for any integer is as large or as small as can be.
        constexpr long long cap = 1LL << 40;
        const std::string_view digits = number.substr(e + 1);
        const bool down = !digits.empty() && digits[0] == '-';
        long long exponent = 0;
        // The sign is skipped because from_chars rejects a plus and the cap applies to the size
        // alone; "0.001e400" ends with lead at -3 + 400 = 397.
        const char* from =
            digits.data() + (!digits.empty() && (digits[0] == '-' || digits[0] == '+'));
        const auto r = std::from_chars(from, digits.data() + digits.size(), exponent);
        if (r.ec == std::errc::result_out_of_range || exponent > cap)
            exponent = cap;
        lead += down ? -exponent : exponent;
    }
    if (lead > 0)
        return negative ? -qInf() : qInf();
    return negative ? -0.0 : 0.0;
}

} // namespace

double RecordReader::parseNumber(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return 0;
    // Check the form by hand (ASCII digits only), then convert without the locale. A text
    // too long for the buffer on the stack (leading zeros, many digits) goes to the heap.
    char small[512];
    std::string large;
    char* buf = small;
    // Each character read writes at most one to buf, so the length of the text is always room
    // enough.
    if (text.size() >= qsizetype(sizeof small)) {
        large.resize(std::size_t(text.size()));
        buf = large.data();
    }
    qsizetype i = 0;
    qsizetype n = 0;
    // Reads as 0 past the end, which stops every loop below without a bounds test.
    const auto at = [&](qsizetype k) { return k < text.size() ? text[k].unicode() : 0; };
    if (at(i) == '+' || at(i) == '-') {
        // A leading plus is dropped, since from_chars does not accept one there.
        if (at(i) == '-')
            buf[n++] = '-';
        ++i;
    }
    int digits = 0;
    while (at(i) >= '0' && at(i) <= '9') {
        buf[n++] = char(at(i++));
        ++digits;
    }
    if (at(i) == '.') {
        buf[n++] = '.';
        ++i;
        while (at(i) >= '0' && at(i) <= '9') {
            buf[n++] = char(at(i++));
            ++digits;
        }
    }
    // Digits on both sides of the point count together: "5." and ".5" pass, "." and "-" do not.
    if (digits == 0)
        return qQNaN();
    if (at(i) == 'e' || at(i) == 'E') {
        buf[n++] = 'e';
        ++i;
        if (at(i) == '+' || at(i) == '-')
            buf[n++] = char(at(i++));
        int expDigits = 0;
        while (at(i) >= '0' && at(i) <= '9') {
            buf[n++] = char(at(i++));
            ++expDigits;
        }
        if (expDigits == 0)
            return qQNaN();
    }
    // Anything left over spoils the whole text: "12px" is not-a-number, not 12.
    if (i != text.size())
        return qQNaN();
    double d = 0;
    const auto r = std::from_chars(buf, buf + n, d);
    // from_chars leaves d untouched in this case, so the result must be worked out from the text.
    if (r.ec == std::errc::result_out_of_range)
        return outOfRange(std::string_view(buf, std::size_t(n)));
    if (r.ec != std::errc() || r.ptr != buf + n)
        return qQNaN();
    return d;
}

QString RecordReader::numberText(double d)
{
    if (std::isnan(d))
        return QStringLiteral("NaN");
    if (std::isinf(d))
        return d > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Negative zero lands here too and loses its sign.
    if (d == 0)
        return QStringLiteral("0");
    // Below 2^53 a whole double converts to qint64 exactly.
    if (std::abs(d) < 9007199254740992.0 && d == std::trunc(d))
        return QString::number(qint64(d));
    // Shortest digits that read back as d, laid out as a script language prints numbers:
    // plain decimals from 1e-6 up to 1e21, exponent form outside.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    const std::string_view s(buf, r.ptr - buf);
    const bool negative = s[0] == '-';
    const std::size_t epos = s.find('e');
    std::string digits;
    for (std::size_t k = negative ? 1 : 0; k < epos; ++k)
        if (s[k] != '.')
            digits += s[k];
    int exponent = 0;
    std::from_chars(s.data() + epos + 1 + (s[epos + 1] == '+'), s.data() + s.size(), exponent);
    const int k = int(digits.size());
    // The decimal point stands after the first n of the k digits: 12.5 has digits "125" and n = 2,
    // 1e20 has n = 21 and gets 20 zeros appended, 0.00001234 has n = -4 and gets four zeros after
    // the point.
    const int n = exponent + 1;
    std::string out = negative ? "-" : "";
    if (k <= n && n <= 21) {
        out += digits + std::string(std::size_t(n - k), '0');
    } else if (0 < n && n <= 21) {
        out += digits.substr(0, std::size_t(n)) + '.' + digits.substr(std::size_t(n));
    } else if (-6 < n && n <= 0) {
        out += "0." + std::string(std::size_t(-n), '0') + digits;
    } else {
        out += digits.substr(0, 1);
        if (k > 1)
            out += '.' + digits.substr(1);
        out += 'e';
        out += n - 1 >= 0 ? '+' : '-';
        out += std::to_string(std::abs(n - 1));
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}
