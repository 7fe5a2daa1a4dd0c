#pragma once

#include "chat/manager/IntegerStore.h"
#include "chat/manager/SqlCondition.h"
#include "chat/manager/SqlQueryResult.h"
#include "chat/manager/SqlTableScheme.h"

#include <QSqlQuery>
#include <QStringList>
#include <memory>

// The chat's local database: one SQLite file in the documents folder, one named connection
// kept open for the run and one shared statement used by every operation in turn. Every
// value reaches SQLite as a bound parameter; table names, column names, operators and order
// terms must come from code and are checked before use. Synchronous, on the caller's thread.
class SqlDataManager
{
public:
    static inline const QString CONNECTION_NAME = QStringLiteral("chat");
    static inline const QString VERSION_KEY = QStringLiteral("database-version");
    static constexpr int version = 21;

    static SqlDataManager* instance();

    SqlDataManager(const SqlDataManager&) = delete;
    SqlDataManager& operator=(const SqlDataManager&) = delete;

    // The installed schema version: the "database-version" entry, 0 when absent.
    int getInstalledVersion() const;
    // Stores the current version under "database-version".
    void updateInstalledVersion();

    // Remembers the file name (see fileNameFor) and opens it when no connection is open.
    // A file that SQLite cannot read is set aside and a fresh one is created.
    void connectDataBase(const QString& name);
    // Kept for callers that close at exit; the connection stays open.
    void closeConnection() {}
    bool isDataBaseExist(const QString& name) const;
    bool isOpen() const;

    SqlQueryResult createTable(const SqlTableScheme& table, bool dropFirst = false);
    SqlQueryResult dropTable(const QString& tableName);
    SqlQueryResult select(const QString& tableName, const SqlConditions& conditions = {},
                          const QStringList& orders = {}, int limit = 0, int offset = 0);
    // The number of rows (COUNT of the column); nullopt when refused.
    std::optional<int> count(const QString& tableName, const QString& column,
                             const SqlConditions& conditions = {}, const QStringList& orders = {});
    // Runs one statement written in code; its values go in `bound`, one per "?".
    SqlQueryResult doRawQuery(const QString& statement, const QList<SqlValue>& bound = {});
    // With key conditions: updates the matching rows, or inserts when none matches.
    SqlQueryResult save(const QString& tableName, const QStringList& names,
                        const QList<SqlValue>& values, const SqlConditions& keys = {});
    SqlQueryResult insert(const QString& tableName, const QStringList& names,
                          const QList<SqlValue>& values);
    SqlQueryResult update(const QString& tableName, const QStringList& names,
                          const QList<SqlValue>& values, const SqlConditions& conditions = {});
    SqlQueryResult clearData(const QString& tableName, const SqlConditions& conditions = {});
    // Closes the connection and deletes the file (and its journal); reopens when asked.
    // False when the file could not be deleted.
    bool databaseDoom(bool reopen = false);
    // Renames the current file out of the way and opens a fresh one (foreign or broken file).
    bool setAsideDataBase(const QString& reason);
    // The column names of a table as the file has them (empty when it does not exist).
    QStringList tableColumns(const QString& tableName);

    // The file name for an application id: only [A-Za-z0-9._-], no "..", ".db" appended
    // unless the text holds ".db" already.
    static QString fileNameFor(const QString& name);
    QString databasePath() const;
    QString databaseName() const { return m_name; }

    // Where the file lives (default: the documents location). Changing it closes the connection.
    void setDocumentsFolder(const QString& folder);
    QString documentsFolder() const;
    void setVersionStore(std::shared_ptr<IntegerStore> store);

private:
    SqlDataManager();
    bool openConnection();
    void closeDatabase();
    SqlQueryResult run(const QString& text, const QList<SqlValue>& bound, bool readRows);
    SqlQueryResult whereClause(const SqlConditions& conditions, QString* part,
                               QList<SqlValue>* bound) const;
    SqlQueryResult orderClause(const QStringList& orders, QString* part) const;

    std::shared_ptr<IntegerStore> m_store;
    QString m_name;
    QString m_folder;
    bool m_folderSet = false;
    QSqlQuery m_query;
};
