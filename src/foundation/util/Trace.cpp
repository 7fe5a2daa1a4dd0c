/*
 * Writes server answers to the log with secret values replaced by asterisks. Text that parses as
 * JSON is walked by MaskedWriter, which masks by key name; other text goes through a regular
 * expression in maskPlainText. Both traceAnswer forms first check that the category is enabled,
 * then limit the output to about ANSWER_CAP. maskJsonText shares the same masking but returns the
 * text without a limit.
 */
#include "foundation/util/Trace.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>

Q_LOGGING_CATEGORY(lcTrace, "pelmatv.trace")

namespace Trace {

// "pass" and "token" match anywhere in the name, so "userPassword" and "access_token" are both
// caught, as are unrelated names that contain them. "id_number" must be the whole name, and
// "bank_account" only its beginning.
bool isSecretName(const QString& name)
{
    // Identity and bank details of the referral programme count as secrets too.
    return name.contains(QLatin1String("pass"), Qt::CaseInsensitive) ||
           name.contains(QLatin1String("token"), Qt::CaseInsensitive) ||
           name.compare(QLatin1String("id_number"), Qt::CaseInsensitive) == 0 ||
           name.startsWith(QLatin1String("bank_account"), Qt::CaseInsensitive);
}

// At least eight asterisks are given, so a value of 0 to 8 characters does not show its length;
// one of 12 gives twelve.
QString mask(const QString& value)
{
    return QString(qMax<qsizetype>(value.size(), 8), QLatin1Char('*'));
}

namespace {

// Writes a decoded value as compact JSON with secret values masked, stopping at a size: a
// large answer costs the trace only what it shows.
class MaskedWriter
{
public:
    explicit MaskedWriter(qsizetype cap) : m_cap(cap) {}

    void value(const QJsonValue& v)
    {
        // The cap is tested between values and members, not within a text, so one long string is
        // written whole and can carry the output past the cap. Brackets already opened are still
        // closed.
        if (full())
            return;
        switch (v.type()) {
        case QJsonValue::Object: {
            const QJsonObject o = v.toObject();
            m_out += '{';
            bool first = true;
            for (auto it = o.constBegin(), end = o.constEnd(); it != end && !full(); ++it) {
                if (!first)
                    m_out += ',';
                first = false;
                const QString key = it.key();
                text(key);
                m_out += ':';
                const QJsonValue member = it.value();
                // Numbers, booleans and null under a secret key are masked as quoted text too.
                // Objects and arrays are entered instead, and the keys inside them are judged by
                // their own names.
                if (isSecretName(key) && !member.isObject() && !member.isArray())
                    text(mask(member.toVariant().toString()));
                else
                    value(member);
            }
            m_out += '}';
            break;
        }
        case QJsonValue::Array: {
            const QJsonArray a = v.toArray();
            m_out += '[';
            for (qsizetype i = 0, n = a.size(); i < n && !full(); ++i) {
                if (i)
                    m_out += ',';
                value(a.at(i));
            }
            m_out += ']';
            break;
        }
        case QJsonValue::String:
            text(v.toString());
            break;
        case QJsonValue::Double: {
            const double d = v.toDouble();
            // Below 2^53 whole doubles are exact and fit qint64, so 1500000 is written as such and
            // not with an exponent. JSON has no form for infinity or not-a-number, hence null.
            if (qIsFinite(d) && d == std::trunc(d) && std::abs(d) < 9007199254740992.0)
                m_out += QByteArray::number(qint64(d));
            else if (qIsFinite(d))
                m_out += QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
            else
                m_out += "null";
            break;
        }
        case QJsonValue::Bool:
            m_out += v.toBool() ? "true" : "false";
            break;
        default:
            m_out += "null";
            break;
        }
    }

    bool full() const { return m_out.size() >= m_cap; }
    QByteArray take() { return std::move(m_out); }

private:
    void text(const QString& s)
    {
        m_out += '"';
        const QByteArray utf8 = s.toUtf8();
        for (const char c : utf8) {
            switch (c) {
            case '"':
                m_out += "\\\"";
                break;
            case '\\':
                m_out += "\\\\";
                break;
            case '\n':
                m_out += "\\n";
                break;
            case '\r':
                m_out += "\\r";
                break;
            case '\t':
                m_out += "\\t";
                break;
            default:
                if (uchar(c) < 0x20)
                    m_out += "\\u00" + QByteArray::number(uchar(c), 16).rightJustified(2, '0');
                else
                    m_out += c;
            }
        }
        m_out += '"';
    }

    QByteArray m_out;
    qsizetype m_cap;
};

// Not JSON: anything that looks like a secret assignment is masked; a quoted value is masked
// up to its closing quote, blanks and escaped quotes included.
QString maskPlainText(const QByteArray& text)
{
    // Group 1 keeps the name and its separator, so password=abc&x=1 becomes password=********&x=1.
    // The closing quote is optional, so a quoted value cut off by the size limit is still masked
    // to its end.
    static const QRegularExpression re(
        QStringLiteral("((?:pass|token)[A-Za-z_]*\"?\\s*[:=]\\s*)(?:\"(?:[^\"\\\\]|\\\\.)*\"?|[^\"&,\\s}]*)"),
        QRegularExpression::CaseInsensitiveOption);
    return QString::fromUtf8(text).replace(re, QStringLiteral("\\1********"));
}

QString maskedText(const QJsonValue& decoded, qsizetype cap, qsizetype bytes)
{
    MaskedWriter writer(cap);
    writer.value(decoded);
    // Ask this before take(), which moves the buffer out and leaves no size to compare with the
    // cap.
    const bool cut = writer.full();
    QString text = QString::fromUtf8(writer.take());
    if (cut)
        text += QStringLiteral(" ... (%1 bytes in all)").arg(bytes);
    return text;
}

void write(const QString& text, const QString& operation)
{
    // noquote stops the debug stream from adding quotes and escaping the ones inside the JSON.
    if (operation.isEmpty())
        qCInfo(lcTrace).noquote() << text;
    else
        qCInfo(lcTrace).noquote() << operation + QStringLiteral(" : ") + text;
}

} // namespace

// JSON comes back in compact form, whole, since the cap is the largest qsizetype. Text that does
// not parse still has its secret assignments masked, so token=abc becomes token=********.
QString maskJsonText(const QByteArray& text)
{
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &err);
    if (err.error != QJsonParseError::NoError)
        return maskPlainText(text);
    const QJsonValue decoded = doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
    return maskedText(decoded, std::numeric_limits<qsizetype>::max(), text.size());
}

} // namespace Trace

void Trace::traceAnswer(const QByteArray& body, const QString& operation)
{
    if (!lcTrace().isInfoEnabled())
        return;
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &err);
    if (err.error != QJsonParseError::NoError) {
        // Cutting before masking keeps the expression from running over a huge body; the note
        // below gives the full size as received.
        QString text = maskPlainText(body.left(ANSWER_CAP));
        if (body.size() > ANSWER_CAP)
            text += QStringLiteral(" ... (%1 bytes in all)").arg(body.size());
        write(text, operation);
        return;
    }
    traceAnswer(doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array()), body.size(),
                operation);
}

void Trace::traceAnswer(const QJsonValue& decoded, qsizetype bytes, const QString& operation)
{
    // Tested here as well, because callers holding a decoded answer enter directly.
    if (!lcTrace().isInfoEnabled())
        return;
    write(maskedText(decoded, ANSWER_CAP, bytes), operation);
}
