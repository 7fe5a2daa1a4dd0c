/*
 * Runs the chat's SQLite database over one named connection and one reused query object. The table
 * methods check the names they are given, build a statement with question marks for the values and
 * pass it to run(), which binds, executes and copies the rows out. Opening also probes the file: a
 * damaged one is renamed and a fresh one is opened in its place. connectDataBase() has to come
 * first, since run() refuses work while the connection is closed. Failures come back as results
 * and not as exceptions, so callers must look at ok.
 */
#include "chat/manager/SqlDataManager.h"

#include "foundation/util/FileUtil.h"
#include "foundation/util/PrivateFiles.h"

#include "chat/manager/DefaultVersionStore.h"
#include "foundation/util/Trace.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>
#include <QStandardPaths>

namespace {

// Counts the characters taken from the requested name, before the ending is added: 200 letters
// give 128 letters plus ".db".
constexpr int kMaxNameLength = 128;

// SQL cannot bind table and column names as values, so they are written into the statement itself
// and must pass this test first. "_id" passes; "2nd", "a b" and the empty text do not.
bool isIdentifier(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

// The comparison is exact, so "==" or an operator with blanks around it is refused.
bool isOperator(const QString& op)
{
    static const QStringList ops{QStringLiteral("="),  QStringLiteral("<>"),  QStringLiteral("!="),
                                 QStringLiteral("<"),  QStringLiteral("<="),  QStringLiteral(">"),
                                 QStringLiteral(">="), QStringLiteral("LIKE")};
    return ops.contains(op);
}

// A column, an optional NOCASE collation and direction, and the comma the caller writes.
bool isOrderTerm(const QString& term)
{
    // "time DESC," and "name COLLATE NOCASE ASC" pass. "name, id" does not, because a comma may
    // stand only at the end: each column is a term of its own.
    static const QRegularExpression re(
        QStringLiteral(
            "^\\s*[A-Za-z_][A-Za-z0-9_]*(\\s+COLLATE\\s+NOCASE)?(\\s+(ASC|DESC))?\\s*,?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(term).hasMatch();
}

bool isAbsent(const SqlValue& v)
{
    return !v.has_value();
}

// True for a null QString as well as for "". An absent value is not an empty text; it stands for
// NULL.
bool isEmptyText(const SqlValue& v)
{
    return v && v->metaType().id() == QMetaType::QString && v->toString().isEmpty();
}

// QtSql binds a null QString as NULL; the empty text must stay the empty text.
QVariant bindable(const SqlValue& v)
{
    // An invalid QVariant is what QtSql binds as NULL.
    if (!v)
        return QVariant();
    if (v->metaType().id() == QMetaType::QString && v->toString().isNull())
        return QVariant(QString(QLatin1String("")));
    return *v;
}

// Texts are quoted with inner quotes doubled, so O'Neil becomes 'O''Neil'; numbers stay bare.
QString literal(const SqlValue& v)
{
    if (!v)
        return QStringLiteral("null");
    const int type = v->metaType().id();
    if (type != QMetaType::QString && type != QMetaType::QByteArray)
        return v->toString();
    QString text = v->toString();
    text.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// The statement with its values written in, for the trace only.
QString rendered(const QString& text, const QList<SqlValue>& bound)
{
    QString out;
    qsizetype next = 0;
    // Each question mark takes the next value, so "a=? AND b=?" with 1 and 2 reads "a=1 AND b=2".
    // A question mark inside a value is left alone, because values go straight to the output and
    // are not scanned again.
    for (const QChar c : text) {
        if (c == QLatin1Char('?') && next < bound.size())
            out += literal(bound.at(next++));
        else
            out += c;
    }
    return out;
}

QString collapseDots(QString s)
{
    // One pass is not enough: "a....b" becomes "a..b" first and "a.b" only in the second round.
    while (s.contains(QLatin1String("..")))
        s.replace(QLatin1String(".."), QLatin1String("."));
    return s;
}

} // namespace

SqlDataManager* SqlDataManager::instance()
{
    // Kept for the whole run on purpose: the connection must outlive every row object.
    static SqlDataManager* manager = new SqlDataManager;
    return manager;
}

SqlDataManager::SqlDataManager() : m_store(defaultVersionStore()) {}

int SqlDataManager::getInstalledVersion() const
{
    // Both a missing entry and a missing store read as version 0.
    return m_store ? m_store->readInt(VERSION_KEY).value_or(0) : 0;
}

void SqlDataManager::updateInstalledVersion()
{
    if (m_store)
        m_store->writeInt(VERSION_KEY, version);
}

void SqlDataManager::setVersionStore(std::shared_ptr<IntegerStore> store)
{
    m_store = std::move(store);
}

// Turns any requested name into a single file name. A slash becomes an underscore, so the result
// cannot lead into another folder: "../joe" turns into ".._joe", then "._joe", and ends as
// "._joe.db".
QString SqlDataManager::fileNameFor(const QString& name)
{
    QString safe;
    for (const QChar c : name.left(kMaxNameLength)) {
        const bool allowed = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                             (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                             (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                             c == QLatin1Char('.') || c == QLatin1Char('_') ||
                             c == QLatin1Char('-');
        safe += allowed ? c : QLatin1Char('_');
    }
    safe = collapseDots(safe);
    // The ending is looked for anywhere in the name, so "a.db.old" gets no second one.
    if (!safe.contains(QLatin1String(".db")))
        safe += QLatin1String(".db");
    // Adding the ending can make a new pair of dots: "joe." becomes "joe..db" and has to be
    // reduced to "joe.db".
    return collapseDots(safe);
}

QString SqlDataManager::documentsFolder() const
{
    // A flag of its own, and not a test for an empty m_folder, so a folder set to the empty text
    // is still used; openConnection() then refuses it.
    if (m_folderSet)
        return m_folder;
    return FileUtil::documentsDirectory();
}

void SqlDataManager::setDocumentsFolder(const QString& folder)
{
    // The connection still points into the old folder, so it is closed before the folder changes.
    // Nothing is reopened here; until someone connects again, run() reports that the database is
    // not open.
    closeDatabase();
    m_folder = folder;
    m_folderSet = true;
}

QString SqlDataManager::databasePath() const
{
    return QDir(documentsFolder()).filePath(m_name);
}

bool SqlDataManager::isDataBaseExist(const QString& name) const
{
    // Uses the same name conversion as connectDataBase(), so callers pass the plain name to both.
    return QFile::exists(QDir(documentsFolder()).filePath(fileNameFor(name)));
}

bool SqlDataManager::isOpen() const
{
    // The false argument keeps QSqlDatabase::database() from opening the connection, which it
    // would otherwise do by itself and so spoil the question.
    return QSqlDatabase::contains(CONNECTION_NAME) &&
           QSqlDatabase::database(CONNECTION_NAME, false).isOpen();
}

void SqlDataManager::connectDataBase(const QString& name)
{
    m_name = fileNameFor(name);
    if (!isOpen())
        openConnection();
}

bool SqlDataManager::openConnection()
{
    const QString folder = documentsFolder();
    if (folder.isEmpty() || !PrivateFiles::makeFolder(folder)) {
        qCWarning(lcTrace).noquote() << "Chat database: the documents folder" << folder
                                     << "is missing and cannot be created";
        return false;
    }
    {
        // The inner block ends the life of db before the probe. closeDatabase() may follow from
        // there, and Qt wants no handle left when a connection is removed.
        QSqlDatabase db =
            QSqlDatabase::contains(CONNECTION_NAME)
                ? QSqlDatabase::database(CONNECTION_NAME, false)
                : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), CONNECTION_NAME);
        db.setDatabaseName(databasePath());
        // The messages are the owner's only; SQLite gives its journal the same permissions.
        PrivateFiles::createFile(databasePath());
        if (!db.open()) {
            qCWarning(lcTrace).noquote()
                << "Chat database: cannot open" << databasePath() << ":" << db.lastError().text();
            return false;
        }
        // A commit is on disk, the removal of its journal included, before it returns.
        QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous = EXTRA"));
        m_query = QSqlQuery(db);
        // Rows are read once from first to last, so the driver need not keep those already passed.
        m_query.setForwardOnly(true);
    }
    // SQLite opens any file lazily; read its schema now so a foreign file shows at once.
    const SqlQueryResult probe =
        run(QStringLiteral("SELECT count(*) FROM sqlite_master"), {}, true);
    // Only a file that is not a database, or a damaged one, is moved out of the way; a busy
    // or unreadable file stays where it is.
    static const QStringList unusable{QStringLiteral("11"),
                                      QStringLiteral("26")}; // CORRUPT, NOTADB
    // The codes are compared as text because QSqlError reports them so. setAsideDataBase() calls
    // openConnection() again, and that second round finds no file at the path and starts a new
    // one.
    if (!probe.ok && unusable.contains(probe.nativeCode))
        return setAsideDataBase(probe.errorText);
    // Closing makes isOpen() false, so a later connectDataBase() tries again from the start and
    // does not go on with a connection that failed its probe.
    if (!probe.ok) {
        closeDatabase();
        return false;
    }
    return true;
}

void SqlDataManager::closeDatabase()
{
    // The order matters: the query holds on to the connection, so it is replaced first, then the
    // connection is closed, and only then is it removed from Qt's list.
    m_query = QSqlQuery();
    if (QSqlDatabase::contains(CONNECTION_NAME)) {
        QSqlDatabase::database(CONNECTION_NAME, false).close();
        QSqlDatabase::removeDatabase(CONNECTION_NAME);
    }
}

bool SqlDataManager::setAsideDataBase(const QString& reason)
{
    // SQLite must let go of the file before it is renamed. If the rename fails, the connection
    // stays closed and the file stays where it was.
    closeDatabase();
    const QString path = databasePath();
    const QString aside =
        path + QLatin1String(".unreadable-") +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz"));
    if (!QFile::rename(path, aside)) {
        qCWarning(lcTrace).noquote() << "Chat database:" << path << "is unreadable (" << reason
                                     << ") and cannot be set aside";
        return false;
    }
    // The journal belongs to the old file and moves with it; left behind, it could be applied to
    // the new database of the same name. The result is not checked, as there is often no journal.
    QFile::rename(path + QLatin1String("-journal"), aside + QLatin1String("-journal"));
    qCWarning(lcTrace).noquote() << "Chat database:" << path << "is unreadable (" << reason
                                 << "); set aside as" << aside << "and created afresh";
    if (!openConnection())
        return false;
    return isOpen();
}

// Deletes the database file and, on request, opens an empty one under the same name. The return
// value speaks of the main file alone: true when it was deleted or was not there, whatever the
// reopening brought.
bool SqlDataManager::databaseDoom(bool reopen)
{
    bool removed = true;
    const QString path = databasePath();
    // Without a name databasePath() gives the folder itself, so the name has to be tested before
    // anything is removed.
    if (!m_name.isEmpty() && QFile::exists(path)) {
        closeDatabase();
        removed = QFile::remove(path);
        // A journal left beside a new file would be played back into it.
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            QFile::remove(path + QLatin1String(suffix));
        if (!removed)
            qCWarning(lcTrace).noquote() << "Chat database: cannot delete" << path;
    }
    if (reopen && !m_name.isEmpty() && !isOpen())
        openConnection();
    return removed;
}

// The way to the database for all table methods. The values are bound by position, so their order
// must be that of the question marks. A caller that needs the rows passes true for readRows;
// otherwise the result has none even if the statement produced some.
SqlQueryResult SqlDataManager::run(const QString& text, const QList<SqlValue>& bound, bool readRows)
{
    if (!isOpen())
        return SqlQueryResult::failure(QStringLiteral("the chat database is not open"),
                                       QStringLiteral("the chat database is not open: ") + text);
    // The query object is shared by all calls, so whatever the last statement still holds is
    // released before the next is prepared.
    m_query.finish();
    bool done = m_query.prepare(text);
    if (done) {
        for (const SqlValue& v : bound)
            m_query.addBindValue(bindable(v));
        done = m_query.exec();
    }
    if (!done) {
        const QSqlError err = m_query.lastError();
        const QString statement = rendered(text, bound);
        qCWarning(lcTrace).noquote() << "Chat database refused" << statement << ":" << err.text();
        m_query.finish();
        SqlQueryResult failed = SqlQueryResult::failure(
            err.databaseText(), err.text() + QLatin1String(" >> ") + statement);
        // openConnection() decides by this code whether the file is set aside, so it must be
        // passed on unchanged.
        failed.nativeCode = err.nativeErrorCode();
        return failed;
    }
    SqlQueryResult result;
    if (readRows && m_query.isSelect()) {
        while (m_query.next()) {
            const QSqlRecord record = m_query.record();
            QVariantMap row;
            // Rows are keyed by column name. If a raw query yields two columns of the same name,
            // the later one replaces the earlier; give them aliases.
            for (int i = 0; i < record.count(); ++i)
                row.insert(record.fieldName(i), record.value(i));
            result.rows.append(row);
        }
    }
    // An unfinished SELECT keeps its lock and would get in the way of a later DROP TABLE or
    // commit. The rows are already copies, so nothing is lost.
    m_query.finish();
    return result;
}

// Builds " WHERE a=? AND b=?" and appends the values to bound without clearing it, which lets
// update() put its own values in front. With no conditions the part stays empty and the statement
// covers the whole table.
SqlQueryResult SqlDataManager::whereClause(const SqlConditions& conditions, QString* part,
                                           QList<SqlValue>* bound) const
{
    QStringList terms;
    for (const SqlCondition& c : conditions) {
        if (!isIdentifier(c.field) || !isOperator(c.op))
            return SqlQueryResult::failure(QStringLiteral("not a column or operator: ") + c.field +
                                           QLatin1Char(' ') + c.op);
        // An empty text as a key is reported as an error and not searched for. An absent value
        // passes and is bound as NULL, and in SQL a column compared with NULL by "=" matches no
        // row.
        if (isEmptyText(c.value))
            return SqlQueryResult::failure(QStringLiteral("empty value in the condition on ") +
                                           c.field);
        terms << c.field + c.op + QLatin1Char('?');
        bound->append(c.value);
    }
    if (!terms.isEmpty())
        *part = QLatin1String(" WHERE ") + terms.join(QLatin1String(" AND "));
    return {};
}

SqlQueryResult SqlDataManager::orderClause(const QStringList& orders, QString* part) const
{
    // The terms are joined by blanks, so the commas must already be in them: "time DESC," and "id"
    // give " ORDER BY time DESC, id ". A forgotten comma shows up only as a syntax error from
    // SQLite.
    for (const QString& term : orders) {
        if (!isOrderTerm(term))
            return SqlQueryResult::failure(QStringLiteral("not an order term: ") + term);
        *part += term + QLatin1Char(' ');
    }
    if (!orders.isEmpty())
        part->prepend(QLatin1String(" ORDER BY "));
    return {};
}

SqlQueryResult SqlDataManager::createTable(const SqlTableScheme& table, bool dropFirst)
{
    // Dropping loses the rows, but it is the way to get a changed scheme in place: IF NOT EXISTS
    // below leaves an existing table with the columns it has.
    if (dropFirst) {
        const SqlQueryResult dropped = dropTable(table.name);
        if (!dropped.ok)
            return dropped;
    }
    if (!isOpen())
        return {};
    if (!isIdentifier(table.name))
        return SqlQueryResult::failure(QStringLiteral("not a table name: ") + table.name);
    QStringList clauses;
    for (const SqlFieldValueObject& f : table.scheme) {
        if (!isIdentifier(f.fieldName()))
            return SqlQueryResult::failure(QStringLiteral("not a column name: ") + f.fieldName());
        clauses << f.field();
    }
    return run(QLatin1String("CREATE TABLE IF NOT EXISTS ") + table.name + QLatin1String(" ( ") +
                   clauses.join(QLatin1Char(',')) + QLatin1String(" )"),
               {}, false);
}

SqlQueryResult SqlDataManager::dropTable(const QString& tableName)
{
    if (!isIdentifier(tableName))
        return SqlQueryResult::failure(QStringLiteral("not a table name: ") + tableName);
    // IF EXISTS makes dropping an unknown table a success.
    return run(QLatin1String("DROP TABLE IF EXISTS ") + tableName, {}, false);
}

SqlQueryResult SqlDataManager::select(const QString& tableName, const SqlConditions& conditions,
                                      const QStringList& orders, int limit, int offset)
{
    if (!isIdentifier(tableName))
        return SqlQueryResult::failure(QStringLiteral("not a table name: ") + tableName);
    QString where, order, limitPart;
    QList<SqlValue> bound;
    SqlQueryResult check = whereClause(conditions, &where, &bound);
    if (check.ok)
        check = orderClause(orders, &order);
    if (!check.ok) {
        qCWarning(lcTrace).noquote()
            << "Chat database refused a select on" << tableName << ":" << check.error;
        return check;
    }
    // Zero or a negative limit means all rows, and the offset is then ignored, because SQLite
    // takes OFFSET only after LIMIT. Limit 20 with offset 40 gives rows 41 to 60.
    if (limit > 0) {
        limitPart = QLatin1String(" LIMIT ") + QString::number(limit);
        if (offset > 0)
            limitPart += QLatin1String(" OFFSET ") + QString::number(offset);
    }
    const QString text = QLatin1String("SELECT * FROM ") + tableName + where + order + limitPart;
    qCInfo(lcTrace).noquote() << QLatin1String("QUERY: ") + rendered(text, bound);
    return run(text, bound, true);
}

// Gives nullopt for a refused name or condition and for a failed query, so callers can tell that
// from a real 0. COUNT on a column leaves out the rows where it is NULL.
std::optional<int> SqlDataManager::count(const QString& tableName, const QString& column,
                                         const SqlConditions& conditions, const QStringList& orders)
{
    if (!isIdentifier(tableName) || !isIdentifier(column))
        return std::nullopt;
    QString where, order;
    QList<SqlValue> bound;
    if (!whereClause(conditions, &where, &bound).ok || !orderClause(orders, &order).ok)
        return std::nullopt;
    const SqlQueryResult r = run(QLatin1String("SELECT COUNT (") + column +
                                     QLatin1String(") AS total FROM ") + tableName + where + order,
                                 bound, true);
    if (!r.ok || r.rows.isEmpty())
        return std::nullopt;
    return r.rows.first().value(QStringLiteral("total")).toInt();
}

SqlQueryResult SqlDataManager::doRawQuery(const QString& statement, const QList<SqlValue>& bound)
{
    // The text is run as it stands, without the name checks of the other methods; values belong in
    // bound, one for each question mark.
    return run(statement, bound, true);
}

SqlQueryResult SqlDataManager::save(const QString& tableName, const QStringList& names,
                                    const QList<SqlValue>& values, const SqlConditions& keys)
{
    // Without keys there is nothing to look for, so the row is inserted. With keys, the rows found
    // are updated, every one of them if there are several.
    if (keys.isEmpty())
        return insert(tableName, names, values);
    const SqlQueryResult found = select(tableName, keys);
    // A failed lookup must not pass for "no such row", or the insert below could add a second
    // copy.
    if (!found.ok)
        return found;
    if (!found.rows.isEmpty())
        return update(tableName, names, values, keys);
    return insert(tableName, names, values);
}

SqlQueryResult SqlDataManager::insert(const QString& tableName, const QStringList& names,
                                      const QList<SqlValue>& values)
{
    if (!isIdentifier(tableName) || names.size() != values.size() || names.isEmpty())
        return SqlQueryResult::failure(QStringLiteral("malformed insert into ") + tableName);
    QStringList marks;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (!isIdentifier(names.at(i)))
            return SqlQueryResult::failure(QStringLiteral("not a column name: ") + names.at(i));
        // A row cannot be inserted with a text that holds no value at all.
        if (isAbsent(values.at(i))) {
            const QString reason = QStringLiteral("no value for ") + names.at(i) +
                                   QStringLiteral("; nothing inserted into ") + tableName;
            qCWarning(lcTrace).noquote() << "Chat database refused an insert:" << reason;
            return SqlQueryResult::failure(reason);
        }
        marks << QStringLiteral("?");
    }
    SqlQueryResult r = run(QLatin1String("INSERT INTO ") + tableName + QLatin1String(" (") +
                               names.join(QLatin1Char(',')) + QLatin1String(") \nVALUES (") +
                               marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                           values, false);
    if (!r.ok)
        return r;
    // SQLite keeps this id per connection, so it has to be read right after the insert, before
    // another insert replaces it.
    r = run(QStringLiteral("SELECT last_insert_rowid() "), {}, true);
    if (!r.ok || r.rows.isEmpty())
        return r.ok ? SqlQueryResult::failure(QStringLiteral("no row id after insert")) : r;
    // SQLite names the column after the expression, so this key must match the text of the SELECT
    // above.
    const QVariant id = r.rows.first().value(QStringLiteral("last_insert_rowid()"));
    // Returns the row as stored, defaults included. This relies on the table having a column "id"
    // that is SQLite's row id.
    return select(tableName, {{QStringLiteral("id"), QStringLiteral("="), id}});
}

SqlQueryResult SqlDataManager::update(const QString& tableName, const QStringList& names,
                                      const QList<SqlValue>& values,
                                      const SqlConditions& conditions)
{
    if (!isIdentifier(tableName) || names.size() != values.size() || names.isEmpty())
        return SqlQueryResult::failure(QStringLiteral("malformed update of ") + tableName);
    QStringList pairs;
    for (const QString& name : names) {
        if (!isIdentifier(name))
            return SqlQueryResult::failure(QStringLiteral("not a column name: ") + name);
        pairs << name + QLatin1String("=?");
    }
    QString where;
    // The SET values come first because their question marks do: two names and the condition id=7
    // give the two new values, then 7.
    QList<SqlValue> bound = values; // an absent value writes NULL
    const SqlQueryResult check = whereClause(conditions, &where, &bound);
    if (!check.ok)
        return check;
    const SqlQueryResult r = run(QLatin1String("UPDATE ") + tableName + QLatin1String(" SET ") +
                                     pairs.join(QLatin1Char(',')) + where,
                                 bound, false);
    if (!r.ok)
        return r;
    // Returns the rows that match the conditions after the change, which need not be those that
    // matched before it.
    return select(tableName, conditions);
}

// Removes rows and keeps the table; without conditions it removes all of them.
SqlQueryResult SqlDataManager::clearData(const QString& tableName, const SqlConditions& conditions)
{
    if (!isIdentifier(tableName))
        return SqlQueryResult::failure(QStringLiteral("not a table name: ") + tableName);
    QString where;
    QList<SqlValue> bound;
    const SqlQueryResult check = whereClause(conditions, &where, &bound);
    if (!check.ok)
        return check;
    return run(QLatin1String("DELETE from ") + tableName + where, bound, false);
}

QStringList SqlDataManager::tableColumns(const QString& tableName)
{
    QStringList names;
    if (!isIdentifier(tableName))
        return names;
    // The columns come in table order. A closed database, an unknown table and a refused name all
    // give an empty list, so empty does not prove that the table is missing.
    const SqlQueryResult r =
        run(QLatin1String("PRAGMA table_info(") + tableName + QLatin1Char(')'), {}, true);
    for (const QVariantMap& row : r.rows)
        names << row.value(QStringLiteral("name")).toString();
    return names;
}
