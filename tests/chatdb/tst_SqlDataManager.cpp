/*
 * Exercises the chat database manager through its public calls and checks the results against the
 * database file on disk. The manager is one shared instance, used both by the test class and by
 * the add() helper, so state such as the open connection would carry over between tests; init()
 * therefore resets the fixture and creates a fresh People table before each run. Tests write
 * through the manager, then compare its answer with rawCount() or rawRows() at the fixture's path.
 * Tests that need another starting point reset again with a null name and connect themselves. Some
 * also look for a message in the captured log.
 */
#include "ChatDbFixture.h"
#include "chat/manager/SqlFieldType.h"

#include <QDir>
#include <QFile>

using namespace chatdb;

namespace {
// The raw SQL strings further down spell out the table and column names again, so a rename here
// has to be repeated there.
const QString T = QStringLiteral("People");
const QString NAME = QStringLiteral("name");
const QString FULL = QStringLiteral("full_name");
const QString COUNT = QStringLiteral("count_unread");

// Lists three columns, yet the scheme has four: it puts an id column in front by itself, which the
// tests use for counting and for finding a row by insertion order. The columns accept NULL, as the
// save test needs when it blanks full_name.
SqlTableScheme people()
{
    SqlTableScheme t(T);
    t.addField(NAME, SqlFieldType::TEXT, std::nullopt, true);
    t.addField(FULL, SqlFieldType::TEXT, std::nullopt, true);
    t.addField(COUNT, SqlFieldType::INT, std::nullopt, true);
    return t;
}

// Wraps the string as it is, so digits such as "1024" travel as text and not as a number. A null
// QString also counts as a value here; the absent value is a bare SqlValue().
SqlValue text(const QString& s)
{
    return QVariant(s);
}
SqlCondition eq(const QString& field, const SqlValue& v)
{
    return {field, QStringLiteral("="), v};
}

// Inserts one row; fields and values are paired by position, so both lists must keep the same
// order. On the fresh table the ids follow the order of calls: the first add() gives id 1, the
// second id 2. Callers check ok themselves.
SqlQueryResult add(const QString& name, const QString& full = QStringLiteral(""), int count = 0)
{
    return SqlDataManager::instance()->insert(T, {NAME, FULL, COUNT},
                                              {text(name), text(full), QVariant(count)});
}
} // namespace

class TestSqlDataManager : public QObject
{
    Q_OBJECT
    Fixture f;
    // The same object that add() fetches for itself, so rows added there land in the connection
    // tested here.
    SqlDataManager* db = SqlDataManager::instance();

private Q_SLOTS:
    // The handler is process-wide and is installed once, before the first init(). The traced()
    // checks depend on it, since they search the messages it has captured.
    void initTestCase() { qInstallMessageHandler(captureTrace); }

    // Qt Test calls this before each test function and, for data-driven ones, before each data
    // row. If a check in here fails, the test itself is not run, so test bodies can take an open
    // database with an empty People table for granted.
    void init()
    {
        f.reset();
        QVERIFY(db->isOpen());
        QVERIFY(db->createTable(people()).ok);
    }

    // Qt Test feeds these rows to fileName(), pairing the two by the _data suffix.
    void fileName_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("file");
        QTest::newRow("plain") << "chat"
                               << "chat.db";
        QTest::newRow("has .db") << "chat.db"
                                 << "chat.db";
        // The extension counts as present just at the very end, and "my.dbfile" shows the odd
        // consequence: a name that contains ".db" further in gets no second extension.
        QTest::newRow(".db inside") << "my.dbfile"
                                    << "my.dbfile";
        QTest::newRow("app id") << "com.quorvane.kavro.pelma"
                                << "com.quorvane.kavro.pelma.db";
        // Each ".." shrinks to "." and each slash turns into "_", so "../../etc/passwd" gives
        // "._._etc_passwd" plus ".db", a single name without a folder part.
        QTest::newRow("traversal") << "../../etc/passwd"
                                   << "._._etc_passwd.db";
        QTest::newRow("separators") << "a/b\\c:d"
                                    << "a_b_c_d.db";
        QTest::newRow("quotes blanks") << "x y'z\""
                                       << "x_y_z_.db";
        // The final dot merges with that of the extension, giving "app.db" and not "app..db". By
        // the same steps ".." shrinks to "." and ends as ".db".
        QTest::newRow("trailing dot") << "app."
                                      << "app.db";
        QTest::newRow("dots only") << ".."
                                   << ".db";
        QTest::newRow("empty") << ""
                               << ".db";
        // The two UTF-8 bytes decode to one character, so one underscore replaces it; a
        // replacement made byte by byte would give two.
        QTest::newRow("non-ascii") << QString::fromUtf8("caf\xc3\xa9") << "caf_.db";
    }
    void fileName()
    {
        QFETCH(QString, given);
        QFETCH(QString, file);
        QCOMPARE(SqlDataManager::fileNameFor(given), file);
    }

    void hostileNameStaysInTheFolder()
    {
        f.reset(QString());
        const QString hostile = QStringLiteral("../") + QString(300, QLatin1Char('a'));
        db->connectDataBase(hostile);
        QVERIFY(db->isOpen());
        // Hidden entries must be listed too: a name built from "../" begins with a dot, which Unix
        // systems hide, and the count would then be 0.
        const QStringList files = QDir(f.dir->path()).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(files.size(), 1);
        // The given name has 303 characters, more than the 255 that common file systems allow for
        // one name, so it has to be shortened for the open to succeed.
        QVERIFY(files.first().size() <= 140);
        // Looks in the parent of the fixture's folder, where the file would land if "../" were
        // followed.
        QVERIFY(
            !QFile::exists(QFileInfo(f.dir->path())
                               .dir()
                               .filePath(QString(300, QLatin1Char('a')) + QLatin1String(".db"))));
    }

    void secondConnectKeepsTheFirstFile()
    {
        QVERIFY(db->isDataBaseExist(QStringLiteral("com.example.app")));
        // Connecting while a database is open changes the reported name but not the file in use.
        // closeConnection() leaves the connection open as well, so the row added below still goes
        // to the first file and no "other" file appears.
        db->connectDataBase(QStringLiteral("other"));
        db->closeConnection();
        QVERIFY(db->isOpen());
        QCOMPARE(db->databaseName(), QStringLiteral("other.db"));
        QVERIFY(!db->isDataBaseExist(QStringLiteral("other")));
        QVERIFY(add(QStringLiteral("kept")).ok);
        QCOMPARE(rawCount(f.path(), T), 1);
    }

    void doomDeletesAndReopens()
    {
        QVERIFY(add(QStringLiteral("a")).ok);
        // The argument decides what follows the deletion: false leaves the manager closed, true
        // opens a new, empty file under the same path.
        QVERIFY(db->databaseDoom(false));
        QVERIFY(!db->isOpen());
        QVERIFY(!QFile::exists(f.path()));
        // Closed: create runs nothing, every other statement is refused.
        QVERIFY(db->createTable(people()).ok);
        const SqlQueryResult closed = db->select(T);
        QVERIFY(!closed.ok);
        QVERIFY(closed.error.contains(QLatin1String("not open")));
        // An empty optional marks failure, which keeps it apart from a true count of 0.
        QVERIFY(!db->count(T, QStringLiteral("id")).has_value());

        db->connectDataBase(QStringLiteral("com.example.app"));
        QVERIFY(db->createTable(people()).ok);
        QVERIFY(add(QStringLiteral("b")).ok);
        QVERIFY(db->databaseDoom(true));
        QVERIFY(db->isOpen());
        QVERIFY(QFile::exists(f.path()));
        // SQLite keeps its rollback journal beside the database under this suffix. One left behind
        // could be taken as belonging to the new file.
        QVERIFY(!QFile::exists(f.path() + QLatin1String("-journal")));
        // The reopened file has no tables, so the table must be created again before it can be
        // queried.
        QVERIFY(db->createTable(people()).ok);
        QCOMPARE(db->select(T).rows.size(), 0);
    }

    // Values reach the file unchanged and are found again by the same text.
    void valuesRoundTrip_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("quote") << "O'Neil";
        QTest::newRow("number text") << "1024";
        // Catches conversion to a number on the way: "007" would come back as "7", and "1.50" in
        // the next row as "1.5".
        QTest::newRow("leading zeros") << "007";
        QTest::newRow("decimal text") << "1.50";
        QTest::newRow("sql") << "x'); DROP TABLE People;--";
        QTest::newRow("long") << QString(200000, QLatin1Char('z'));
        QTest::newRow("unicode") << QString::fromUtf8("\xe4\xbd\xa0\xe5\xa5\xbd \xf0\x9f\x98\x80");
    }
    void valuesRoundTrip()
    {
        QFETCH(QString, value);
        // This row takes id 1, so the value under test gets id 2, which the raw query below asks
        // for. It also proves that the condition filters, since an unfiltered select would return
        // two rows.
        QVERIFY(add(QStringLiteral("other"), QStringLiteral("7")).ok);
        QVERIFY(add(value, value).ok);
        const SqlQueryResult r = db->select(T, {eq(NAME, text(value))});
        QVERIFY(r.ok);
        QCOMPARE(r.rows.size(), 1);
        QCOMPARE(r.rows.first().value(NAME).toString(), value);
        // Reads the column outside the manager, because a value changed on writing and changed
        // back on reading would pass the check above. typeof shows that SQLite stored text and not
        // a number.
        const auto raw = rawRows(
            f.path(),
            QStringLiteral("SELECT typeof(full_name) AS t, full_name FROM People WHERE id=2"));
        QCOMPARE(raw.first().value(QStringLiteral("t")).toString(), QStringLiteral("text"));
        QCOMPARE(raw.first().value(FULL).toString(), value);
        QCOMPARE(rawCount(f.path(), T), 2);
    }

    void emptyTextStaysEmptyAndAbsentIsRefusedOnInsert()
    {
        QVERIFY(add(QString()).ok); // a null QString is still the empty text
        QVERIFY(add(QStringLiteral("")).ok);
        const auto raw =
            rawRows(f.path(), QStringLiteral("SELECT count(*) AS n FROM People WHERE name=''"));
        QCOMPARE(raw.first().value(QStringLiteral("n")).toInt(), 2);

        // The column itself accepts NULL, but insert demands a value for each field it is given.
        // The refusal comes with a trace naming the field, and no row is written.
        const SqlQueryResult refused =
            db->insert(T, {NAME, FULL}, {text(QStringLiteral("x")), SqlValue()});
        QVERIFY(!refused.ok);
        QVERIFY(traced(QStringLiteral("no value for full_name")));
        QCOMPARE(rawCount(f.path(), T), 2);
    }

    void conditions()
    {
        QVERIFY(add(QStringLiteral("1024"), QStringLiteral("a"), 3).ok);
        QVERIFY(add(QStringLiteral("g1"), QStringLiteral("b"), 0).ok);
        QCOMPARE(db->select(T, {eq(NAME, text(QStringLiteral("1024")))}).rows.size(), 1);
        // The type of the given value does not have to match the column: the number 1024 finds the
        // text "1024", and below the text "3" finds the integer 3.
        QCOMPARE(db->select(T, {eq(NAME, QVariant(1024))}).rows.size(), 1);
        QCOMPARE(db->select(T, {eq(COUNT, text(QStringLiteral("3")))}).rows.size(), 1);
        QCOMPARE(db->select(T, {eq(NAME, text(QStringLiteral("g1"))),
                                eq(FULL, text(QStringLiteral("b")))})
                     .rows.size(),
                 1);
        // Conditions are joined with AND. "g1" matches the second row and "a" the first, but no
        // row has both, so the result is empty.
        QCOMPARE(db->select(T, {eq(NAME, text(QStringLiteral("g1"))),
                                eq(FULL, text(QStringLiteral("a")))})
                     .rows.size(),
                 0);
        // Absent compares with NULL and matches nothing.
        const SqlQueryResult absent = db->select(T, {eq(NAME, SqlValue())});
        QVERIFY(absent.ok);
        QCOMPARE(absent.rows.size(), 0);
        QCOMPARE(db->count(T, QStringLiteral("id"), {eq(COUNT, QVariant(0))}),
                 std::optional<int>(1));
    }

    // What comes from code is checked; anything else is refused and changes nothing.
    void refusals_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("orders");
        // Empty text is refused in a condition although insert stores it, whereas an absent value
        // is accepted and matches nothing.
        QTest::newRow("empty value") << T << NAME << "="
                                     << "" << QStringList();
        QTest::newRow("table name") << "People; DROP TABLE People" << NAME << "="
                                    << "a" << QStringList();
        QTest::newRow("column name") << T << "name=name OR 1"
                                     << "="
                                     << "a" << QStringList();
        // Put into the statement as it stands, this operator would give name = 'a' OR 1=1 OR name=
        // followed by the value, which is true for every row.
        QTest::newRow("operator") << T << NAME << "= 'a' OR 1=1 OR name="
                                  << "a" << QStringList();
        QTest::newRow("order term") << T << NAME << "="
                                    << "a" << QStringList{QStringLiteral("1; DELETE FROM People")};
    }
    void refusals()
    {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QString, op);
        QFETCH(QString, value);
        QFETCH(QStringList, orders);
        QVERIFY(add(QStringLiteral("a")).ok);
        const SqlConditions where{{field, op, text(value)}};
        QVERIFY(!db->select(table, where, orders).ok);
        // save and clearData take no order terms, so for the "order term" row their arguments are
        // valid and they may succeed. There save renames "a" to "b", clearData then finds no "a"
        // to delete, and the count below is still 1.
        QVERIFY(!db->save(table, {NAME}, {text(QStringLiteral("b"))}, where).ok ||
                !orders.isEmpty());
        QVERIFY(!db->clearData(table, where).ok || !orders.isEmpty());
        QCOMPARE(rawCount(f.path(), T), 1);
        // The shared statement serves the next operation as before.
        QCOMPARE(db->select(T).rows.size(), 1);
    }

    void orderLimitOffset()
    {
        QVERIFY(add(QStringLiteral("1"), QStringLiteral("bob"), 0).ok);
        QVERIFY(add(QStringLiteral("2"), QStringLiteral("Alice"), 0).ok);
        QVERIFY(add(QStringLiteral("3"), QStringLiteral("carol"), 2).ok);
        QVERIFY(add(QStringLiteral("4"), QStringLiteral("Dave"), 1).ok);
        QVERIFY(add(QStringLiteral("5"), QStringLiteral("alan"), 0).ok);
        auto names = [](const SqlQueryResult& r) {
            QStringList out;
            for (const QVariantMap& row : r.rows)
                out << row.value(FULL).toString();
            return out;
        };
        // The comma is part of the term, because the manager puts just a space after each one.
        // That is why the trace checked below has two spaces after "DESC,".
        const QStringList terms{QStringLiteral("count_unread DESC, "),
                                QStringLiteral("full_name COLLATE NOCASE ASC")};
        // carol has 2 unread and Dave 1, so they lead; the three with 0 are sorted by name.
        // Without NOCASE, "Alice" would come before "alan", since capitals sort first in SQLite's
        // default order.
        QCOMPARE(names(db->select(T, {}, terms)),
                 (QStringList{"carol", "Dave", "alan", "Alice", "bob"}));
        // Limit 2, offset 1: the full order is alan, Alice, bob, carol, Dave; one is skipped and
        // two are taken.
        QCOMPARE(names(db->select(T, {}, {QStringLiteral("full_name COLLATE NOCASE ASC")}, 2, 1)),
                 (QStringList{"Alice", "bob"}));
        QCOMPARE(db->select(T, {}, {}, 2).rows.size(), 2);
        // A limit of 0 means no limit.
        QCOMPARE(db->select(T, {}, {}, 0, 3).rows.size(), 5); // an offset alone does nothing
        QVERIFY(traced(QStringLiteral("QUERY: SELECT * FROM People ORDER BY count_unread DESC,  "
                                      "full_name COLLATE NOCASE ASC ")));
    }

    void saveInsertsOrUpdatesEveryMatch()
    {
        // No match: insert, and the new row comes back with its id.
        SqlQueryResult r =
            db->save(T, {NAME, FULL, COUNT},
                     {text(QStringLiteral("k")), text(QStringLiteral("one")), QVariant(1)},
                     {eq(NAME, text(QStringLiteral("k")))});
        QVERIFY(r.ok);
        QCOMPARE(r.rows.size(), 1);
        QCOMPARE(r.rows.first().value(QStringLiteral("id")).toInt(), 1);
        QVERIFY(add(QStringLiteral("k")).ok);
        QVERIFY(add(QStringLiteral("other")).ok);
        // Two matches: both change, both come back; an absent text writes NULL on update.
        r = db->save(T, {FULL, COUNT}, {SqlValue(), QVariant(9)},
                     {eq(NAME, text(QStringLiteral("k")))});
        QVERIFY(r.ok);
        QCOMPARE(r.rows.size(), 2);
        for (const QVariantMap& row : r.rows) {
            QCOMPARE(row.value(COUNT).toInt(), 9);
            QVERIFY(row.value(FULL).isNull());
        }
        QCOMPARE(rawRows(f.path(),
                         QStringLiteral("SELECT count(*) AS n FROM People WHERE full_name IS NULL"))
                     .first()
                     .value(QStringLiteral("n"))
                     .toInt(),
                 2);
        QCOMPARE(rawCount(f.path(), T), 3);
        // Without keys: a new row every time.
        QVERIFY(db->save(T, {NAME}, {text(QStringLiteral("k"))}).ok);
        QCOMPARE(rawCount(f.path(), T), 4);
    }

    void clearDataEmptiesAndKeepsTheTable()
    {
        QVERIFY(add(QStringLiteral("a")).ok);
        QVERIFY(add(QStringLiteral("b")).ok);
        QVERIFY(db->clearData(T, {eq(NAME, text(QStringLiteral("a")))}).ok);
        QCOMPARE(rawCount(f.path(), T), 1);
        QVERIFY(db->clearData(T).ok);
        QCOMPARE(rawCount(f.path(), T), 0);
        QVERIFY(db->select(T).ok);
    }

    void createWithDropFirstAndColumnClauses()
    {
        QVERIFY(add(QStringLiteral("a")).ok);
        // With false an existing table and its rows are left alone, so creating again at each
        // start loses nothing; true drops the table first.
        QVERIFY(db->createTable(people(), false).ok);
        QCOMPARE(rawCount(f.path(), T), 1);
        QVERIFY(db->createTable(people(), true).ok);
        QCOMPARE(rawCount(f.path(), T), 0);
        SqlFieldValueObject c(QStringLiteral("c"), SqlFieldType::VARCHAR, 255, false, false,
                              QStringLiteral("it's"), true);
        // The quote inside the default is doubled, as SQL requires within a quoted string, and the
        // clauses come in a fixed order: type with length, default, then NULL.
        QCOMPARE(c.field(), QStringLiteral("c VARCHAR(255) DEFAULT 'it''s' NULL"));
        QCOMPARE(people().scheme.first().field(),
                 QStringLiteral("id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL"));
        QCOMPARE(people().fields(), (QStringList{"id", NAME, FULL, COUNT}));
    }

    void unreadableFileIsSetAside()
    {
        // The null name leaves connecting to the test, so the bad file can be in place before the
        // manager opens that path.
        f.reset(QString());
        {
            QFile bad(f.path());
            QVERIFY(bad.open(QIODevice::WriteOnly));
            // 53 bytes times 100 makes 5300 bytes. The file must not be empty, since SQLite takes
            // an empty file for a new database. Leaving the block closes it, so the text is on
            // disk before the connect.
            bad.write(
                QByteArray("this is not a database, only text that fills a page. ").repeated(100));
        }
        db->connectDataBase(QStringLiteral("com.example.app"));
        QVERIFY(db->isOpen());
        QVERIFY(db->createTable(people()).ok);
        QVERIFY(add(QStringLiteral("fresh")).ok);
        QCOMPARE(rawCount(f.path(), T), 1);
        // The old file is renamed and not deleted; the checks below confirm that its content is
        // still there.
        const QStringList aside = QDir(f.dir->path()).entryList({QStringLiteral("*.unreadable-*")});
        QCOMPARE(aside.size(), 1);
        QFile kept(f.dir->filePath(aside.first()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QVERIFY(kept.readAll().startsWith("this is not a database"));
        QVERIFY(traced(QStringLiteral("set aside")));
    }

    void documentsFolder()
    {
        // Missing: created.
        f.reset(QString());
        const QString nested = f.dir->filePath(QStringLiteral("a/b"));
        // Neither "a" nor "a/b" exists yet, so the whole path has to be created, not just its last
        // folder.
        db->setDocumentsFolder(nested);
        db->connectDataBase(QStringLiteral("chat"));
        QVERIFY(db->isOpen());
        QVERIFY(QFile::exists(nested + QLatin1String("/chat.db")));
        // Cannot be made (a file stands in its way): closed, traced, refusals but no crash.
        QFile blocker(f.dir->filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        db->setDocumentsFolder(blocker.fileName() + QLatin1String("/docs"));
        // The database from the first half was open until now. After a change of folder the
        // manager must not go on with that file, unlike a second connect within the same folder.
        db->connectDataBase(QStringLiteral("chat"));
        QVERIFY(!db->isOpen());
        QVERIFY(traced(QStringLiteral("cannot be created")));
        QVERIFY(!db->select(T).ok);
        QVERIFY(!add(QStringLiteral("x")).ok);
    }

    void installedVersion()
    {
        // With nothing stored the version reads as 0.
        QCOMPARE(db->getInstalledVersion(), 0);
        f.store->writeInt(SqlDataManager::VERSION_KEY, 22);
        QCOMPARE(db->getInstalledVersion(), 22);
        db->updateInstalledVersion();
        // Written through the constant but read back by the literal key, so a change to the key's
        // text fails here; stored versions could no longer be found under a new key. The update
        // writes 21 even over the higher 22.
        QCOMPARE(f.store->readInt(QStringLiteral("database-version")), std::optional<int>(21));
    }
};

// Runs with a QCoreApplication and so needs no display. The test object is built after it, as Qt's
// SQL driver plugins expect an application object.
QTEST_GUILESS_MAIN(TestSqlDataManager)
#include "tst_SqlDataManager.moc"
