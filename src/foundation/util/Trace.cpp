#include "foundation/util/Trace.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcTrace, "pelmatv.trace")

namespace Trace {

bool isSecretName(const QString& name)
{
    // Identity and bank details of the referral programme count as secrets too.
    return name.contains(QLatin1String("pass"), Qt::CaseInsensitive) ||
           name.contains(QLatin1String("token"), Qt::CaseInsensitive) ||
           name.compare(QLatin1String("id_number"), Qt::CaseInsensitive) == 0 ||
           name.startsWith(QLatin1String("bank_account"), Qt::CaseInsensitive);
}

QString mask(const QString& value)
{
    return QString(qMax<qsizetype>(value.size(), 8), QLatin1Char('*'));
}

static QJsonValue maskValue(const QJsonValue& v)
{
    if (v.isObject()) {
        QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (isSecretName(it.key()) && !it.value().isObject() && !it.value().isArray())
                it.value() = mask(it.value().toVariant().toString());
            else
                it.value() = maskValue(it.value());
        }
        return o;
    }
    if (v.isArray()) {
        QJsonArray a = v.toArray();
        for (auto it = a.begin(); it != a.end(); ++it)
            *it = maskValue(*it);
        return a;
    }
    return v;
}

QString maskJsonText(const QByteArray& text)
{
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &err);
    if (err.error != QJsonParseError::NoError) {
        // Not JSON: mask anything that looks like a secret assignment; a quoted value is
        // masked up to its closing quote, blanks and escaped quotes included.
        static const QRegularExpression re(
            QStringLiteral("((?:pass|token)[A-Za-z_]*\"?\\s*[:=]\\s*)(?:\"(?:[^\"\\\\]|\\\\.)*\"?|[^\"&,\\s}]*)"),
            QRegularExpression::CaseInsensitiveOption);
        return QString::fromUtf8(text).replace(re, QStringLiteral("\\1********"));
    }
    const QJsonValue masked = maskValue(doc.isObject() ? QJsonValue(doc.object())
                                                       : QJsonValue(doc.array()));
    return QString::fromUtf8(masked.isObject() ? QJsonDocument(masked.toObject()).toJson(QJsonDocument::Compact)
                                               : QJsonDocument(masked.toArray()).toJson(QJsonDocument::Compact));
}

} // namespace Trace

void Trace::traceAnswer(const QByteArray& body, const QString& operation)
{
    if (!lcTrace().isInfoEnabled())
        return;
    QString text;
    if (body.size() > ANSWER_CAP) {
        // Too long to mask as JSON: its start, masked as text, and its size.
        text = maskJsonText(body.left(ANSWER_CAP)) +
               QStringLiteral(" ... (%1 bytes in all)").arg(body.size());
    } else {
        text = maskJsonText(body);
    }
    if (operation.isEmpty())
        qCInfo(lcTrace).noquote() << text;
    else
        qCInfo(lcTrace).noquote() << operation + QStringLiteral(" : ") + text;
}
