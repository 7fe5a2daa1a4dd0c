#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

// The result of one statement: its rows keyed by column name ("id" included) in the order
// the database gave them, or the reason the statement was refused.
struct SqlQueryResult
{
    bool ok = true;
    QString error;      // short reason
    QString errorText;  // the database's full text, or the statement refused
    QString nativeCode; // SQLite's result code, when SQLite refused it
    QList<QVariantMap> rows;

    static SqlQueryResult failure(const QString& reason, const QString& text = {})
    {
        SqlQueryResult r;
        r.ok = false;
        r.error = reason;
        r.errorText = text.isEmpty() ? reason : text;
        return r;
    }
};
