#include "chat/proxy/local/ChatSchema.h"

#include "chat/manager/SqlDataManager.h"
#include "chat/proxy/local/ChatMessageProxy.h"
#include "chat/proxy/local/ChatRoomProxy.h"
#include "chat/proxy/local/FriendProxy.h"
#include "chat/proxy/local/GroupMemberProxy.h"
#include "chat/proxy/local/GroupProxy.h"
#include "chat/proxy/local/InvitationProxy.h"
#include "foundation/util/Trace.h"

#include <memory>

namespace {

// A row object of the named table; making it creates the table when missing.
std::unique_ptr<Proxy> rowObject(const QString& table)
{
    if (table == FriendProxy::TABLE_NAME)
        return std::make_unique<FriendProxy>();
    if (table == GroupProxy::TABLE_NAME)
        return std::make_unique<GroupProxy>();
    if (table == GroupMemberProxy::TABLE_NAME)
        return std::make_unique<GroupMemberProxy>();
    if (table == ChatRoomProxy::TABLE_NAME)
        return std::make_unique<ChatRoomProxy>();
    if (table == ChatMessageProxy::TABLE_NAME)
        return std::make_unique<ChatMessageProxy>();
    return std::make_unique<InvitationProxy>();
}

const QStringList& wipeOrder()
{
    static const QStringList order{ChatMessageProxy::TABLE_NAME, FriendProxy::TABLE_NAME,
                                   GroupProxy::TABLE_NAME,       GroupMemberProxy::TABLE_NAME,
                                   ChatRoomProxy::TABLE_NAME,    InvitationProxy::TABLE_NAME};
    return order;
}

bool createAll(bool dropFirst)
{
    for (const QString& table : ChatSchema::tableNames()) {
        if (!rowObject(table)->resetScheme(dropFirst).ok)
            return false;
    }
    return true;
}

// Whether each table of the file has every column of the current schema.
bool matchesSchema()
{
    SqlDataManager* db = SqlDataManager::instance();
    for (const QString& table : ChatSchema::tableNames()) {
        const QStringList present = db->tableColumns(table);
        for (const QString& column : rowObject(table)->_table.fields()) {
            if (!present.contains(column)) {
                qCWarning(lcTrace).noquote()
                    << "Chat database: table" << table << "lacks column" << column;
                return false;
            }
        }
    }
    return true;
}

} // namespace

QStringList ChatSchema::tableNames()
{
    return {FriendProxy::TABLE_NAME,   GroupProxy::TABLE_NAME,       GroupMemberProxy::TABLE_NAME,
            ChatRoomProxy::TABLE_NAME, ChatMessageProxy::TABLE_NAME, InvitationProxy::TABLE_NAME};
}

bool ChatSchema::setUp()
{
    SqlDataManager* db = SqlDataManager::instance();
    const bool outdated = db->getInstalledVersion() < SqlDataManager::version;
    if (!createAll(outdated))
        return false;
    if (!outdated && db->isOpen() && !matchesSchema()) {
        if (!db->setAsideDataBase(QStringLiteral("its tables are not those of the chat")) ||
            !createAll(false))
            return false;
    }
    // A conversation opens by its room, friends and groups are found by their ids (every list
    // fetch loads each row first): their rows are found through these indexes.
    for (const char* statement :
         {"CREATE INDEX IF NOT EXISTS ChatMessages_room ON ChatMessages (chat_room_id, id)",
          "CREATE INDEX IF NOT EXISTS Friends_account ON Friends (account_id)",
          "CREATE INDEX IF NOT EXISTS Groups_group ON Groups (group_id)"}) {
        const SqlQueryResult index = db->doRawQuery(QLatin1String(statement));
        if (!index.ok)
            qCWarning(lcTrace).noquote() << "Chat database: an index was not made:" << index.errorText;
    }
    db->updateInstalledVersion();
    return true;
}

bool ChatSchema::isEmptyAndComplete()
{
    SqlDataManager* db = SqlDataManager::instance();
    for (const QString& table : tableNames()) {
        const SqlQueryResult kind = db->doRawQuery(
            QStringLiteral("SELECT type FROM sqlite_master WHERE name=?"), {QVariant(table)});
        if (!kind.ok || kind.rows.size() != 1 ||
            kind.rows.first().value(QStringLiteral("type")).toString() != QLatin1String("table"))
            return false;
        if (db->count(table, QStringLiteral("id")).value_or(-1) != 0)
            return false;
    }
    return true;
}

bool ChatSchema::wipe()
{
    bool done = true;
    for (const QString& table : wipeOrder()) {
        const SqlQueryResult r = rowObject(table)->destroyScheme();
        if (!r.ok) {
            qCWarning(lcTrace).noquote()
                << "Chat database: wipe could not drop" << table << ":" << r.errorText;
            done = false;
            break;
        }
    }
    done = done && setUp() && isEmptyAndComplete();
    if (done)
        return true;
    qCWarning(lcTrace).noquote() << "Chat database: wipe incomplete; deleting the file";
    SqlDataManager* db = SqlDataManager::instance();
    if (!db->databaseDoom(true))
        return false;
    return setUp() && isEmptyAndComplete();
}
