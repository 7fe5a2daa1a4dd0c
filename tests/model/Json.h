#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QString>
#include <QTest>

// A JSON value from compact test text; single quotes stand for double quotes.
inline QJsonValue J(const char* text)
{
    QString s = QString::fromUtf8(text);
    s.replace(QLatin1Char('\''), QLatin1Char('"'));
    QJsonParseError err;
    const QJsonDocument d =
        QJsonDocument::fromJson(QString(QLatin1Char('[') + s + QLatin1Char(']')).toUtf8(), &err);
    if (err.error != QJsonParseError::NoError)
        qFatal("bad test JSON: %s", text);
    return d.array().at(0);
}
