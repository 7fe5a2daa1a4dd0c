/*
 * Runs the chat's row classes against real SQLite files and compares what they stored with what a
 * second, independent connection reads. Before each test, init() makes a new folder, an empty
 * version store and a fresh schema, in that order, so tests share no rows. They do share one
 * database manager and one list of captured trace lines, which the reset clears. Most tests save
 * through row objects and then count or read rows; the later ones damage the schema, plant a file
 * with other columns, or kill a separate writer process, and check what the next set-up makes of
 * it.
 */
#include "ChatDbFixture.h"
#include "chat/proxy/local/ChatMessageProxy.h"
#include "chat/proxy/local/ChatRoomProxy.h"
#include "chat/proxy/local/ChatSchema.h"
#include "chat/proxy/local/FriendProxy.h"
#include "chat/proxy/local/GroupMemberProxy.h"
#include "chat/proxy/local/GroupProxy.h"
#include "chat/proxy/local/InvitationProxy.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QProcess>

using namespace chatdb;

namespace {

// Builds an empty row object for a table name. A name not listed falls through to ChatRoomProxy;
// schema() compares table_name too, so a table without its own branch is noticed.
std::unique_ptr<Proxy> rowOf(const QString& table)
{
    if (table == QLatin1String("Friends"))
        return std::make_unique<FriendProxy>();
    if (table == QLatin1String("Groups"))
        return std::make_unique<GroupProxy>();
    if (table == QLatin1String("GroupMembers"))
        return std::make_unique<GroupMemberProxy>();
    if (table == QLatin1String("Invitation"))
        return std::make_unique<InvitationProxy>();
    if (table == QLatin1String("ChatMessages"))
        return std::make_unique<ChatMessageProxy>();
    return std::make_unique<ChatRoomProxy>();
}

// "name TYPE" for each column of the file's table, in order.
QStringList columnsInFile(const QString& file, const QString& table)
{
    QStringList out;
    for (const QVariantMap& row :
         rawRows(file, QStringLiteral("PRAGMA table_info(") + table + QLatin1Char(')')))
        out << row.value(QStringLiteral("name")).toString() + QLatin1Char(' ') +
                   row.value(QStringLiteral("type")).toString();
    return out;
}

// Puts one type behind each name: "TEXT" with a and b gives "a TEXT" and "b TEXT".
QStringList typed(const QString& type, const QStringList& names)
{
    QStringList out;
    for (const QString& n : names)
        out << n + QLatin1Char(' ') + type;
    return out;
}

QStringList words(const char* text)
{
    // Splits at every single space, so a doubled space would yield an empty name. Where a list
    // runs over several literals, each but the last must end with a space.
    return QString::fromLatin1(text).split(QLatin1Char(' '));
}

// Saves one complete message that differs only in room, id and body. A failed check here marks the
// test as failed but by default returns only from this helper, so the caller goes on.
void storeMessage(const QString& room, const QString& id, const QString& body)
{
    ChatMessageProxy m;
    m.chat_room_id = room;
    m.chat_message_id = id;
    m.chat_type = QStringLiteral("text");
    m.chat_message_body = body;
    m.account_id = QStringLiteral("a1");
    m.account_name = QStringLiteral("Ann");
    m.timestamp = QStringLiteral("1700000000000");
    QVERIFY(m.save().ok);
}

// Stores exactly one row in each chat table, each with its key set. The version and wipe tests
// count on this: a table added to ChatSchema::tableNames() needs its row here, or the cases that
// keep rows find 0 instead of 1.
void fillEveryTable()
{
    FriendProxy fr;
    fr.account_id = QStringLiteral("f1");
    QVERIFY(fr.save().ok);
    GroupProxy g;
    g.group_id = QStringLiteral("g1");
    QVERIFY(g.save().ok);
    GroupMemberProxy gm(QStringLiteral("g1"));
    gm.account_id = QStringLiteral("m1");
    QVERIFY(gm.save().ok);
    InvitationProxy inv;
    inv.invitation_id = QStringLiteral("n1");
    QVERIFY(inv.save().ok);
    ChatRoomProxy room;
    room.chat_room_id = QStringLiteral("r1");
    QVERIFY(room.save().ok);
    storeMessage(QStringLiteral("r1"), QStringLiteral("1"), QStringLiteral("<body/>"));
}

// A row class that keeps the base columns (every field VARCHAR) and the base save.
class NoteProxy : public AbstractProxy
{
public:
    NoteProxy() : AbstractProxy(QStringLiteral("Notes"))
    {
        // The fields are registered before setUp(), which creates the table from them; their order
        // here becomes the column order. Constructing the object is enough to have the table.
        PROXY_FIELD(title);
        PROXY_FIELD(stars);
        setUp();
    }
    Text title = QString();
    int stars = 0;
};

} // namespace

class TestChatTables : public QObject
{
    Q_OBJECT
    Fixture f;
    // The manager is one instance for the whole process. A test that connects it to another file
    // relies on the next init() to point it back.
    SqlDataManager* db = SqlDataManager::instance();

private Q_SLOTS:
    // From here on Qt's messages go to captureTrace(), which keeps the trace category for traced()
    // and drops the rest, so a failed check query in rawRows() prints no warning.
    void initTestCase() { qInstallMessageHandler(captureTrace); }

    void init()
    {
        // The reset must come first: it connects the manager to the new file in which the schema
        // is then built.
        f.reset();
        QVERIFY(ChatSchema::setUp());
    }

    void schema_data()
    {
        // The column lists leave out id, which schema() puts in front of each of them.
        const QString vc = QStringLiteral("VARCHAR(255)");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("Friends")
            << "Friends"
            << typed(QStringLiteral("TEXT"),
                     words("account_service_name account_id account_status account_name "
                           "is_confirmed email full_name birth_year gender birthdate phone "
                           "about_me last_change_pwd registration_date address path thumb small "
                           "original already_friend last_chat_time last_chat_message")) +
                   QStringList{QStringLiteral("count_unread INTEGER")};
        // members_count stands between text columns, so the list is joined from pieces to keep the
        // true column order.
        QTest::newRow("Groups")
            << "Groups"
            << typed(QStringLiteral("TEXT"),
                     words("account_service_name group_id group_title group_desc group_type")) +
                   QStringList{QStringLiteral("members_count INTEGER")} +
                   typed(QStringLiteral("TEXT"),
                         words("created_date created_id created_by profile_picture category "
                               "profile_path last_chat_time last_chat_message")) +
                   QStringList{QStringLiteral("count_unread INTEGER")};
        QTest::newRow("GroupMembers")
            << "GroupMembers"
            << typed(QStringLiteral("TEXT"),
                     words("group_id account_service_name account_id account_status account_name "
                           "email full_name birth_year gender birthdate phone address path thumb "
                           "small original already_friend"));
        QTest::newRow("Invitation")
            << "Invitation"
            << typed(QStringLiteral("TEXT"),
                     words("invitation_id account_service_name account_id account_status "
                           "account_name invitation_status group_id group_name invitation_type"));
        // Only the room, the message id and the body are TEXT here; the other columns are
        // VARCHAR(255), so the pieces alternate.
        QTest::newRow("ChatMessages")
            << "ChatMessages"
            << typed(QStringLiteral("TEXT"), words("chat_room_id chat_message_id")) +
                   typed(vc, words("chat_type chat_message_status chat_attachment_body")) +
                   typed(QStringLiteral("TEXT"), words("chat_message_body")) +
                   typed(vc, words("account_id account_name timestamp"));
        QTest::newRow("ChatRooms")
            << "ChatRooms"
            << typed(QStringLiteral("TEXT"), words("chat_room_id chat_room_account_id")) +
                   typed(vc,
                         words("chat_room_name chat_room_thumb chat_room_status chat_last_message "
                               "chat_last_time chat_last_time_formatted chat_is_group")) +
                   QStringList{QStringLiteral("chat_count_unread INTEGER")};
    }
    void schema()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        QCOMPARE(columnsInFile(f.path(), table),
                 QStringList{QStringLiteral("id INTEGER")} + columns);
        // Every column but id has its field (chat_attachment_body has none), in column order.
        QStringList fields;
        for (const QString& c : columns) {
            // Cuts the type off again: "group_id TEXT" becomes "group_id".
            const QString name = c.section(QLatin1Char(' '), 0, 0);
            if (name != QLatin1String("chat_attachment_body"))
                fields << name;
        }
        // The order counts as well as the names, since QCOMPARE on lists compares position by
        // position.
        QCOMPARE(rowOf(table)->getProperties(), fields);
        QCOMPARE(rowOf(table)->table_name, table);
    }

    void createStatements()
    {
        // SQLite keeps the text of the CREATE statement, so spacing and commas are part of the
        // comparison. The table must exist, because first() needs a row.
        auto sqlOf = [&](const char* table) {
            return rawRows(f.path(), QStringLiteral("SELECT sql FROM sqlite_master WHERE name='%1'")
                                         .arg(QLatin1String(table)))
                .first()
                .value(QStringLiteral("sql"))
                .toString();
        };
        QCOMPARE(sqlOf("Invitation"),
                 QStringLiteral(
                     "CREATE TABLE Invitation ( id INTEGER PRIMARY KEY AUTOINCREMENT NOT "
                     "NULL,invitation_id TEXT NULL,account_service_name TEXT NULL,account_id TEXT "
                     "NULL,account_status TEXT NULL,account_name TEXT NULL,invitation_status TEXT "
                     "NULL,group_id TEXT NULL,group_name TEXT NULL,invitation_type TEXT NULL )"));
        // The unread counter has a default, so a row inserted without it counts 0 rather than
        // NULL.
        QVERIFY(sqlOf("ChatRooms")
                    .endsWith(QLatin1String(",chat_count_unread INTEGER DEFAULT '0' NULL )")));
    }

    // Which stored versions keep the rows; the stored version is 21 afterwards.
    void versioning_data()
    {
        QTest::addColumn<int>("stored"); // -1: no entry
        QTest::addColumn<bool>("kept");
        QTest::newRow("absent") << -1 << false;
        QTest::newRow("older") << 20 << false;
        QTest::newRow("current") << 21 << true;
        QTest::newRow("newer") << 22 << true;
    }
    void versioning()
    {
        QFETCH(int, stored);
        QFETCH(bool, kept);
        fillEveryTable();
        // The set-up in init() has already stored a version, so the "absent" case has to remove
        // that entry.
        if (stored < 0)
            f.store->remove(SqlDataManager::VERSION_KEY);
        else
            f.store->writeInt(SqlDataManager::VERSION_KEY, stored);
        // Stored 20 is older than 21, so the tables are emptied; stored 22 keeps its rows, yet the
        // entry is written back to 21.
        QVERIFY(ChatSchema::setUp());
        QCOMPARE(f.store->readInt(SqlDataManager::VERSION_KEY), std::optional<int>(21));
        for (const QString& table : ChatSchema::tableNames())
            QCOMPARE(rawCount(f.path(), table), kept ? 1 : 0);
        // A second set-up now finds 21 and must change nothing: kept rows stay and emptied tables
        // stay empty.
        QVERIFY(ChatSchema::setUp());
        for (const QString& table : ChatSchema::tableNames())
            QCOMPARE(rawCount(f.path(), table), kept ? 1 : 0);
    }

    void baseRowObjectInsertsEveryTime()
    {
        NoteProxy note;
        QCOMPARE(columnsInFile(f.path(), QStringLiteral("Notes")),
                 (QStringList{"id INTEGER", "title VARCHAR", "stars VARCHAR"}));
        note.title = QStringLiteral("same");
        // The base save has no key to look for, so saving the same unchanged object twice gives
        // two rows.
        QVERIFY(note.save().ok);
        QVERIFY(note.save().ok);
        QCOMPARE(rawCount(f.path(), QStringLiteral("Notes")), 2);
        QVERIFY(note.removeAll().ok);
        QCOMPARE(rawCount(f.path(), QStringLiteral("Notes")), 0);
    }

    void friendKeyedSaveAndServerRecords()
    {
        FriendProxy known;
        known.setupValuesFromModel(
            QJsonObject{{"account_id", "f1"}, {"full_name", "Ann O'Neil"}, {"email", "a@x"}});
        QVERIFY(known.save().ok);
        // Passing the id loads the stored row, so the save below changes the count and writes the
        // other fields back as they were.
        FriendProxy opened(QStringLiteral("f1"));
        QCOMPARE(*opened.full_name, QStringLiteral("Ann O'Neil"));
        opened.count_unread = 4;
        QVERIFY(opened.save().ok);

        // The friend-list fetch loads the row first: the unread count stays.
        FriendProxy listed(QStringLiteral("f1"));
        // Shows how server values are turned into text: the number 1024 becomes "1024" and a JSON
        // null becomes the word "null". The count of 99 is ignored, because unread messages are
        // counted locally, and email, absent here, keeps its loaded value.
        listed.setupValuesFromModel(QJsonObject{{"account_id", "f1"},
                                                {"full_name", "Ann"},
                                                {"phone", 1024},
                                                {"gender", QJsonValue::Null},
                                                {"count_unread", 99}});
        QVERIFY(listed.save().ok);
        FriendProxy after(QStringLiteral("f1"));
        QCOMPARE(after.count_unread, 4);
        QCOMPARE(*after.phone, QStringLiteral("1024"));
        QCOMPARE(*after.gender, QStringLiteral("null"));
        QCOMPARE(*after.email, QStringLiteral("a@x"));

        // A fresh row (profile answer) resets the count and empties what it lacks.
        FriendProxy fresh;
        // Nothing was loaded first, so this object's defaults replace the whole row under the same
        // key: the count falls from 4 to 0 and the email is emptied, but no second row appears.
        fresh.setupValuesFromModel(QJsonObject{{"account_id", "f1"}, {"full_name", "Ann"}});
        QVERIFY(fresh.save().ok);
        FriendProxy reset(QStringLiteral("f1"));
        QCOMPARE(reset.count_unread, 0);
        QCOMPARE(*reset.email, QString());
        QCOMPARE(rawCount(f.path(), QStringLiteral("Friends")), 1);

        // A new friend gets 0; an unknown id loads nothing and its save writes nothing.
        FriendProxy other(QStringLiteral("f2"));
        QVERIFY(!other.selectFriendFromAccountID(QStringLiteral("f2")));
        other.count_unread += 1;
        QVERIFY(!other.save().ok);
        QVERIFY(traced(QStringLiteral("Error DB FriendProxy ==> ")));
        QCOMPARE(rawCount(f.path(), QStringLiteral("Friends")), 1);
    }

    void groupKeyedSave()
    {
        GroupProxy g;
        // The record's members_count of 5 is not taken over; the loaded row below still has 0.
        g.setupValuesFromModel(
            QJsonObject{{"group_id", "007"}, {"group_title", "Bond"}, {"members_count", 5}});
        QVERIFY(g.save().ok);
        GroupProxy loaded(QStringLiteral("007"));
        QCOMPARE(*loaded.group_title, QStringLiteral("Bond"));
        QCOMPARE(loaded.members_count, 0);
        QVERIFY(!GroupProxy(QStringLiteral("7"))
                     .selectByGroupID(QStringLiteral("7"))); // "007" is not 7
        // Without a group id there is no key to save under, so the save fails and the table still
        // holds one row.
        GroupProxy empty;
        QVERIFY(!empty.save().ok);
        QVERIFY(traced(QStringLiteral("Error DB GroupProxy ==> ")));
        QCOMPARE(rawCount(f.path(), QStringLiteral("Groups")), 1);
        QVERIFY(loaded.deleteRow().ok);
        QCOMPARE(rawCount(f.path(), QStringLiteral("Groups")), 0);
    }

    void membersKeyedOnGroupAndAccount()
    {
        // Each call uses a new object with only the two key parts and a name set, so an overwrite
        // can come only from the key.
        const auto save = [](const char* group, const char* account, const char* name) {
            GroupMemberProxy m(QString::fromLatin1(group));
            m.account_id = QString::fromLatin1(account);
            m.full_name = QString::fromLatin1(name);
            QVERIFY(m.save().ok);
        };
        save("g1", "a", "first");
        save("g2", "a", "other group");
        save("g1", "a", "second");
        save("g1", "b", "bee");
        // Four saves leave three rows: g1/a was saved twice and the second save replaced the
        // first, while the same account in g2 is a row of its own.
        QCOMPARE(rawCount(f.path(), QStringLiteral("GroupMembers")), 3);
        const SqlQueryResult g1 = db->select(
            QStringLiteral("GroupMembers"),
            {{QStringLiteral("group_id"), QStringLiteral("="), QVariant(QStringLiteral("g1"))}},
            {QStringLiteral("full_name COLLATE NOCASE ASC")});
        QCOMPARE(g1.rows.size(), 2);
        QCOMPARE(g1.rows.at(0).value(QStringLiteral("full_name")).toString(),
                 QStringLiteral("bee"));
        QCOMPARE(g1.rows.at(1).value(QStringLiteral("full_name")).toString(),
                 QStringLiteral("second"));
        // The delete needs both key parts. Only g1/a goes; g2/a and g1/b remain, which makes two.
        GroupMemberProxy leaving(QStringLiteral("g1"));
        leaving.account_id = QStringLiteral("a");
        QVERIFY(leaving.deleteRow().ok);
        QCOMPARE(rawCount(f.path(), QStringLiteral("GroupMembers")), 2);
        GroupMemberProxy first;
        QVERIFY(first.selectMembersFromGroupID(QStringLiteral("g2")));
        QCOMPARE(*first.full_name, QStringLiteral("other group"));
    }

    void invitations()
    {
        // Both rounds use the same invitation id, so the second save replaces the first and one
        // row is left.
        for (const char* name : {"first", "second"}) {
            InvitationProxy inv;
            inv.invitation_id = QStringLiteral("n1");
            inv.account_name = QString::fromLatin1(name);
            inv.invitation_type = QStringLiteral("friend");
            QVERIFY(inv.save().ok);
        }
        InvitationProxy stored;
        QVERIFY(stored.selectInvitationByID(QStringLiteral("n1")));
        QCOMPARE(*stored.account_name, QStringLiteral("second"));
        QCOMPARE(*stored.account_status, QString());
        // A presence without its children leaves no row.
        InvitationProxy missing;
        // Resetting makes the fields unset, which is different from empty; the save is refused and
        // the count stays at the one row from above.
        missing.invitation_id.reset();
        missing.account_id.reset();
        QVERIFY(!missing.save().ok);
        QCOMPARE(rawCount(f.path(), QStringLiteral("Invitation")), 1);
    }

    // Every message is a new row: ids repeat across runs and rooms and never overwrite.
    void messagesAreNeverOverwritten()
    {
        // The first and third message share both room and id; a keyed save would have merged them.
        storeMessage(QStringLiteral("a@chat"), QStringLiteral("1"), QStringLiteral("<b>one</b>"));
        storeMessage(QStringLiteral("b@chat"), QStringLiteral("1"),
                     QStringLiteral("<b>other room</b>"));
        storeMessage(QStringLiteral("a@chat"), QStringLiteral("1"),
                     QStringLiteral("<b>next run</b>"));
        QCOMPARE(rawCount(f.path(), QStringLiteral("ChatMessages")), 3);
        // No order is asked for, and the rows are expected in the order they were saved, oldest
        // first.
        const SqlQueryResult history = db->select(
            QStringLiteral("ChatMessages"), {{QStringLiteral("chat_room_id"), QStringLiteral("="),
                                              QVariant(QStringLiteral("a@chat"))}});
        QCOMPARE(history.rows.size(), 2);
        QCOMPARE(history.rows.at(0).value(QStringLiteral("chat_message_body")).toString(),
                 QStringLiteral("<b>one</b>"));
        QCOMPARE(history.rows.at(1).value(QStringLiteral("chat_message_body")).toString(),
                 QStringLiteral("<b>next run</b>"));
        // The two columns differ when nothing is given: chat_attachment_body has no field, so the
        // save leaves it NULL, while chat_message_status has one and is stored as an empty string.
        const auto raw = rawRows(
            f.path(), QStringLiteral("SELECT count(*) AS n FROM ChatMessages WHERE "
                                     "chat_attachment_body IS NULL AND chat_message_status=''"));
        QCOMPARE(raw.first().value(QStringLiteral("n")).toInt(), 3);
        ChatMessageProxy first;
        // Two rows match the room; the object takes the older one.
        QVERIFY(first.selectChatMessageByRoomID(QStringLiteral("a@chat")));
        QCOMPARE(*first.chat_message_body, QStringLiteral("<b>one</b>"));
    }

    void messageRefusals_data()
    {
        // The number picks which single part of an otherwise complete message is spoiled.
        QTest::addColumn<int>("fault");
        QTest::newRow("no id") << 0;
        QTest::newRow("empty id") << 1;
        QTest::newRow("no message_type") << 2;
    }
    void messageRefusals()
    {
        QFETCH(int, fault);
        ChatMessageProxy m;
        m.chat_room_id = QStringLiteral("a@chat");
        m.chat_message_id = QStringLiteral("3");
        m.chat_type = QStringLiteral("text");
        // Case 0 makes the id unset and case 1 leaves it set but empty; both must be refused.
        // Everything else is valid, so the refusal can come only from that one part.
        if (fault == 0)
            m.chat_message_id.reset();
        else if (fault == 1)
            m.chat_message_id = QString();
        else
            m.chat_type.reset();
        QVERIFY(!m.save().ok);
        QCOMPARE(rawCount(f.path(), QStringLiteral("ChatMessages")), 0);
    }

    void deletesTakeIdsAsText()
    {
        // The ids are chosen to go wrong if they were pasted into SQL or compared as numbers:
        // "a'b" holds a quote, and 1024 and 01024 are the same number but different text.
        for (const char* id : {"a'b", "a", "b", "1024", "01024"}) {
            FriendProxy fr;
            fr.account_id = QString::fromLatin1(id);
            QVERIFY(fr.save().ok);
        }
        FriendProxy quoted(QStringLiteral("a'b"));
        QCOMPARE(*quoted.account_id, QStringLiteral("a'b"));
        QVERIFY(quoted.deleteRow().ok);
        FriendProxy number(QStringLiteral("1024"));
        QVERIFY(number.deleteRow().ok);
        const auto left =
            rawRows(f.path(), QStringLiteral("SELECT account_id FROM Friends ORDER BY id"));
        QStringList ids;
        for (const QVariantMap& row : left)
            ids << row.value(QStringLiteral("account_id")).toString();
        // Just the two exact matches are gone; "a" and "b" were not touched by the quoted id, nor
        // "01024" by "1024".
        QCOMPARE(ids, (QStringList{"a", "b", "01024"}));
        // Deleting all rows needs no key, so an empty object will do.
        QVERIFY(FriendProxy().deleteAllRow().ok);
        QCOMPARE(rawCount(f.path(), QStringLiteral("Friends")), 0);
    }

    void xmlRowsRoundTrip()
    {
        FriendProxy fr;
        fr.account_id = QStringLiteral("f1");
        fr.full_name = QStringLiteral("<Ann & Co>");
        fr.count_unread = 2;
        QVERIFY(fr.save().ok);
        // An empty object is enough to export the whole table. The root is the table name with an
        // "s" added, hence "Friendss", and each child is one row.
        const QDomElement rows = FriendProxy().getRowAsXML();
        QCOMPARE(rows.tagName(), QStringLiteral("Friendss"));
        const QDomElement row = rows.firstChildElement(QStringLiteral("Friends"));
        QVERIFY(!row.isNull());
        // The row id is left out, so a row read back from XML carries no id of the file it came
        // from.
        QVERIFY(row.firstChildElement(QStringLiteral("id")).isNull());
        FriendProxy copy;
        copy.setValuesFromXML(row);
        QCOMPARE(*copy.full_name, QStringLiteral("<Ann & Co>"));
        QCOMPARE(copy.count_unread, 2);
        // The prefix goes in front of each field name, and names and values come as two lists of
        // equal length in column order.
        const QVariantMap pv = copy.getPropertyFieldsAndValues(QStringLiteral("f_"));
        QCOMPARE(pv.value(AbstractProxy::KEY_FIELD_NAMES).toStringList().first(),
                 QStringLiteral("f_account_service_name"));
        QCOMPARE(pv.value(AbstractProxy::KEY_FIELD_VALUES).toList().size(),
                 copy.getProperties().size());
        // The reverse direction: with the prefix "p.", the column "p.account_id" fills account_id.
        FriendProxy fromRow;
        fromRow.setValuesFromSQLData({{QStringLiteral("p.account_id"), QStringLiteral("f9")}},
                                     QStringLiteral("p."));
        QCOMPARE(*fromRow.account_id, QStringLiteral("f9"));
    }

    void wipeEmptiesEveryTable()
    {
        fillEveryTable();
        QVERIFY(ChatSchema::wipe());
        for (const QString& table : ChatSchema::tableNames())
            QCOMPARE(rawCount(f.path(), table), 0);
        // The version entry outlives the wipe, so the next set-up does not take the file for an
        // old one.
        QCOMPARE(f.store->readInt(SqlDataManager::VERSION_KEY), std::optional<int>(21));
    }

    // A step that fails (Groups cannot be dropped as a table) must not leave the previous
    // customer's rows behind: the file is made anew.
    void wipeWithAFailingStepRecreatesTheFile()
    {
        fillEveryTable();
        // A view takes the table's name. SQLite refuses DROP TABLE on a view, which makes exactly
        // this step of the wipe fail.
        QVERIFY(db->doRawQuery(QStringLiteral("DROP TABLE Groups")).ok);
        QVERIFY(
            db->doRawQuery(QStringLiteral("CREATE VIEW Groups AS SELECT * FROM Invitation")).ok);
        QVERIFY(ChatSchema::wipe());
        QVERIFY(traced(QStringLiteral("wipe could not drop Groups")));
        for (const QString& table : ChatSchema::tableNames()) {
            QCOMPARE(rawCount(f.path(), table), 0);
            // Empty counts alone would not prove a new file, since the view over an emptied
            // Invitation also counts 0; the type shows that Groups is a table again.
            const auto kind = rawRows(
                f.path(),
                QStringLiteral("SELECT type FROM sqlite_master WHERE name='%1'").arg(table));
            QCOMPARE(kind.first().value(QStringLiteral("type")).toString(),
                     QStringLiteral("table"));
        }
        QVERIFY(GroupProxy().resetScheme().ok);
    }

    void foreignFileIsSetAside()
    {
        // With an empty name the reset does not connect, so the file can be made by other means
        // first.
        f.reset(QString());
        {
            // The inner block ends the query and the handle before removeDatabase(); Qt warns that
            // a connection is still in use if they are alive.
            QSqlDatabase other =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("foreign"));
            other.setDatabaseName(f.path());
            QVERIFY(other.open());
            QSqlQuery q(other);
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE Friends (nick TEXT)")));
            QVERIFY(q.exec(QStringLiteral("INSERT INTO Friends VALUES ('kept')")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
        // With the current version stored, the version check alone would keep the rows, so it is
        // the missing columns that lead to the file being set aside.
        f.store->writeInt(SqlDataManager::VERSION_KEY, 21);
        db->connectDataBase(QStringLiteral("com.example.app"));
        QVERIFY(ChatSchema::setUp());
        QVERIFY(traced(QStringLiteral("lacks column")));
        FriendProxy fr;
        fr.account_id = QStringLiteral("f1");
        QVERIFY(fr.save().ok);
        const QStringList aside = QDir(f.dir->path()).entryList({QStringLiteral("*.unreadable-*")});
        QCOMPARE(aside.size(), 1);
        // The old file is renamed, not emptied: its row can still be read under the new name.
        QCOMPARE(rawRows(f.dir->filePath(aside.first()), QStringLiteral("SELECT nick FROM Friends"))
                     .first()
                     .value(QStringLiteral("nick"))
                     .toString(),
                 QStringLiteral("kept"));
    }

    // A writer killed in the middle of its saves leaves a file that opens consistent.
    void survivesAKilledWriter()
    {
        const QString app = QStringLiteral("killed");
        const QString file = f.dir->filePath(QStringLiteral("killed.db"));
        QProcess writer;
        // Only standard output is read here, for the round lines; the writer's errors go straight
        // to the test's own error output.
        writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        writer.start(QStringLiteral(CHATDB_WRITER), {f.dir->path(), app});
        QVERIFY(writer.waitForStarted());
        QByteArray out;
        // Ends after 60 finished rounds or as soon as the writer has stopped by itself; the check
        // after it tells the two apart, so an early exit is not taken for a kill.
        QVERIFY(QTest::qWaitFor(
            [&] {
                writer.waitForReadyRead(50);
                out += writer.readAllStandardOutput();
                return out.count('\n') >= 60 || writer.state() == QProcess::NotRunning;
            },
            60000));
        QCOMPARE(writer.state(), QProcess::Running);
        // The process gets no chance to close the database, and the kill may fall anywhere within
        // a round.
        writer.kill();
        QVERIFY(writer.waitForFinished());

        // SQLite answers with a single row "ok" when it finds no damage.
        QCOMPARE(rawRows(file, QStringLiteral("PRAGMA integrity_check")).first().first().toString(),
                 QStringLiteral("ok"));
        const auto rows =
            rawRows(file, QStringLiteral("SELECT id, chat_message_id, chat_message_body, timestamp "
                                         "FROM ChatMessages ORDER BY id"));
        // Each line counted was printed after its saves, so at least that many messages must be in
        // the file; more may have followed before the kill.
        QVERIFY(rows.size() >= 60);
        // The rows must follow the rounds without gap or repeat. Row 0 is round 1: id 1, timestamp
        // "1", message id 1 % 5 + 1 = 2 and a body that starts with <body>1</body>.
        for (int i = 0; i < rows.size(); ++i) {
            const QVariantMap& r = rows.at(i);
            const int round = i + 1;
            QCOMPARE(r.value(QStringLiteral("id")).toInt(), round);
            QCOMPARE(r.value(QStringLiteral("timestamp")).toString(), QString::number(round));
            QCOMPARE(r.value(QStringLiteral("chat_message_id")).toString(),
                     QString::number(round % 5 + 1));
            QVERIFY(r.value(QStringLiteral("chat_message_body"))
                        .toString()
                        .startsWith(QStringLiteral("<body>%1</body>").arg(round)));
        }
        const auto buddy = rawRows(file, QStringLiteral("SELECT count_unread FROM Friends"));
        QCOMPARE(buddy.size(), 1);
        const int unread = buddy.first().value(QStringLiteral("count_unread")).toInt();
        // The writer saves the message before the friend. A kill between the two leaves, say, 75
        // messages and a count of 74; a kill elsewhere leaves both equal.
        QVERIFY(unread == rows.size() || unread == rows.size() - 1);

        // Opened again through the manager: the rows stay and saving goes on.
        f.store->writeInt(SqlDataManager::VERSION_KEY, 21);
        db->setDocumentsFolder(f.dir->path());
        db->connectDataBase(app);
        QVERIFY(ChatSchema::setUp());
        storeMessage(QStringLiteral("room@chat"), QStringLiteral("1"),
                     QStringLiteral("<body>after</body>"));
        // The new message is added behind the old rows although its id "1" already occurs among
        // them.
        QCOMPARE(rawCount(file, QStringLiteral("ChatMessages")), int(rows.size()) + 1);
    }
};

QTEST_GUILESS_MAIN(TestChatTables)
#include "tst_ChatTables.moc"
