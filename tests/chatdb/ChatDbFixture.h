#pragma once

#include "chat/manager/MemoryIntegerStore.h"
#include "chat/manager/SqlDataManager.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// A fresh documents folder and version store per test, and an independent connection to
// read the file as SQLite itself has it.
namespace chatdb {

inline QStringList& trace()
{
    static QStringList lines;
    return lines;
}

inline void captureTrace(QtMsgType, const QMessageLogContext& ctx, const QString& msg)
{
    if (ctx.category && QLatin1String(ctx.category) == QLatin1String("pelmatv.trace"))
        trace() << msg;
}

inline bool traced(const QString& part)
{
    for (const QString& line : trace()) {
        if (line.contains(part))
            return true;
    }
    return false;
}

struct Fixture
{
    std::unique_ptr<QTemporaryDir> dir;
    std::shared_ptr<MemoryIntegerStore> store;

    // Points the manager at a new empty folder; connects to "appName" when given.
    void reset(const QString& appName = QStringLiteral("com.example.app"))
    {
        dir = std::make_unique<QTemporaryDir>();
        store = std::make_shared<MemoryIntegerStore>();
        SqlDataManager* db = SqlDataManager::instance();
        db->setDocumentsFolder(dir->path());
        db->setVersionStore(store);
        trace().clear();
        if (!appName.isEmpty())
            db->connectDataBase(appName);
    }

    QString path(const QString& file = QStringLiteral("com.example.app.db")) const
    {
        return dir->filePath(file);
    }
};

// Rows of a statement run on its own connection to the file.
inline QList<QVariantMap> rawRows(const QString& file, const QString& sql)
{
    QList<QVariantMap> rows;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            if (!q.exec(sql))
                qWarning() << "check query failed" << sql << q.lastError().text();
            while (q.next()) {
                QVariantMap row;
                for (int i = 0; i < q.record().count(); ++i)
                    row.insert(q.record().fieldName(i), q.value(i));
                rows << row;
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    return rows;
}

inline int rawCount(const QString& file, const QString& table)
{
    const auto rows = rawRows(file, QStringLiteral("SELECT count(*) AS n FROM ") + table);
    return rows.isEmpty() ? -1 : rows.first().value(QStringLiteral("n")).toInt();
}

} // namespace chatdb
