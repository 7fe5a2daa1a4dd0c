#pragma once

#include "StandinFixture.h"
#include "foundation/services/AppsServices.h"

#include <QFile>
#include <QObject>
#include <QStringList>
#include <QTest>

// Records the types of AppsServices' events, in order, while it lives.
class EventLog : public QObject
{
public:
    explicit EventLog(const QStringList& types)
    {
        for (const QString& type : types)
            AppsServices::getInstance()->addEventListener(
                type, [this](const Event& e) { seen << e.type(); }, this);
    }
    // Waits for the first event of one of the given types.
    bool waitFor(const QStringList& types, int timeoutMs = 5000)
    {
        return QTest::qWaitFor(
            [&] {
                for (const QString& t : types)
                    if (seen.contains(t))
                        return true;
                return false;
            },
            timeoutMs);
    }
    QStringList seen;
};

// A file under the test fixtures folder.
inline QByteArray testFixture(const QString& name)
{
    QFile f(QStringLiteral(PELMATV_TEST_FIXTURES "/edition/") + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing test fixture %s", qPrintable(name));
    return f.readAll();
}

// Compact JSON for tests: single quotes stand for double quotes.
inline QByteArray json(QByteArray text)
{
    return text.replace('\'', '"');
}
