// The group operations over the chat API: members, create, update, invite and leave.
#include "client/chat/GroupPages.h"

#include "chat/config/APIService.h"
#include "chat/connection/ConnectionManager.h"
#include "chat/manager/SqlDataManager.h"
#include "chat/proxy/local/GroupMemberProxy.h"
#include "chat/proxy/local/GroupProxy.h"
#include "chat/utils/FunctionHelper.h"
#include "chat/utils/HttpUtil.h"
#include "client/chat/ChatDialogHost.h"
#include "client/chat/ChatMessage.h"
#include "client/chat/GroupPanel.h"
#include "client/components/TextBox.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/util/Trace.h"

#include <QJsonArray>
#include <QLabel>
#include <QListView>

namespace chat {

namespace {
// For notices that go away by themselves; the waiting texts shown with 0 seconds stay until an
// answer or a failure clears them.
constexpr int NoticeSeconds = 2;

QString words(const char* key)
{
    return LanguageManager::instance().getTranslation(QLatin1String(key));
}

// An answer that could not be parsed counts as a failure, just like any rcode other than the exact
// text OK.
bool isOk(const std::optional<QJsonObject>& answer)
{
    return answer && answer->value(QStringLiteral("rcode")).toString() == QLatin1String("OK");
}

// Gives the answer's own message, or the general request error when there is none. Going through
// QVariant also turns a numeric message into text, where QJsonValue::toString() would give an
// empty string.
QString messageOf(const std::optional<QJsonObject>& answer)
{
    const QString m = answer ? answer->value(QStringLiteral("message")).toVariant().toString() : QString();
    return m.isEmpty() ? words("httprequesterror") : m;
}

// Ids may come as JSON numbers or strings, and both end up as the same text. The 17 digits matter:
// 1234567 stays "1234567", while the default precision of 6 would give "1.23457e+06". Null,
// booleans and missing values become empty.
QString textOf(const QJsonValue& v)
{
    return v.isDouble() ? QString::number(v.toDouble(), 'g', 17) : v.toString();
}

// Turns a table row object into the map form that the lists and selectedGroup use, keyed by
// property name.
QVariantMap recordOf(const Proxy& row)
{
    QVariantMap r;
    for (const QString& name : row.getProperties())
        r.insert(name, row.fieldValue(name));
    return r;
}
} // namespace

// Empty while no group is selected, which the callers test before they use it.
QString GroupPages::currentGroupId() const
{
    return selectedGroup.value(QStringLiteral("group_id")).toString();
}

void GroupPages::setConnectionManager(ConnectionManager* connection)
{
    m_connection = connection;
}

// The pointer is a QPointer, so the shared connection takes over when none was set and also when
// the given one has been destroyed.
ConnectionManager* GroupPages::connection() const
{
    return m_connection ? m_connection.data() : ConnectionManager::getInstance();
}

// A failed query gives an empty list, the same as a group without stored members. NOCASE sorts
// "bob" before "Carl", where plain byte order would put the capital first.
QList<QVariantMap> GroupPages::storedMembers(const QString& groupId) const
{
    QList<QVariantMap> out;
    const SqlQueryResult rows = SqlDataManager::instance()->select(
        GroupMemberProxy::TABLE_NAME, {{QStringLiteral("group_id"), QStringLiteral("="), QVariant(groupId)}},
        {QStringLiteral("full_name COLLATE NOCASE ASC")});
    if (rows.ok)
        out = rows.rows;
    return out;
}

// The form is shared with creation, so both texts are overwritten with this group's. selectedGroup
// has to be set before the fetch, which takes the id from it and later compares its answer with
// it.
void GroupPages::onGroupHomeClicked(const QVariantMap& group)
{
    m_panel->setGroupState(groupHomeState);
    selectedGroup = group;
    group_title->setText(group.value(QStringLiteral("group_title")).toString());
    group_desc->setText(group.value(QStringLiteral("group_desc")).toString());
    fetchGroupMembers(currentGroupId());
}

// Replaces the stored members of one group with the server's list and refreshes the page if that
// group is still selected. Without an own account id or a group id no request is sent.
void GroupPages::fetchGroupMembers(const QString& groupId)
{
    const QString own = m_panel->ownAccountId();
    if (own.isEmpty() || groupId.isEmpty())
        return;
    // Each request remembers its number. If a second fetch starts, the counter goes from 1 to 2
    // and the answer carrying 1 is dropped. The counter is shared by all groups, so a fetch for
    // one group also discards a pending answer for another.
    const quint64 seq = ++m_membersSeq;
    HttpUtil::sendHttpRequest(
        {APIService::address(APIService::PATH_GROUP_MEMBERS(), {groupId, own}), this,
         [this, seq, groupId](const QByteArray& body) {
             if (seq != m_membersSeq)
                 return;
             const auto answer = HttpUtil::responseJSON(body, true);
             // Only a good answer replaces the stored members: a failed fetch keeps them.
             if (!isOk(answer)) {
                 qCWarning(lcTrace) << "Chat groups: the member fetch of" << groupId << "failed; members kept";
                 return;
             }
             // Clearing first removes people who have left the group on the server; the condition
             // keeps the rows of other groups.
             GroupMemberProxy().removeAll({{QStringLiteral("group_id"), QStringLiteral("="), QVariant(groupId)}});
             QList<QVariantMap> saved;
             for (const QJsonValue& v : answer->value(QStringLiteral("items")).toArray()) {
                 if (!v.isObject())
                     continue;
                 GroupMemberProxy row(groupId);
                 row.setupValuesFromModel(v.toObject());
                 // Set again after the item's values are taken over, so the row is filed under the
                 // requested group whatever the item carries.
                 row.group_id = groupId;
                 // The number 1 and the string "1" both give "true"; 0, a missing value or a JSON
                 // boolean give "false". The column holds these words as text.
                 row.already_friend = textOf(v[QStringLiteral("is_confirmed")]) == QLatin1String("1")
                                          ? QStringLiteral("true")
                                          : QStringLiteral("false");
                 // Items without an account id, or that do not save, are left out, so the list on
                 // screen matches the rows in the table.
                 if (FunctionHelper::StringIsEmpty(row.account_id) || !row.save().ok)
                     continue;
                 saved << recordOf(row);
             }
             connection()->joinGroups();
             // The user may have moved to another group meanwhile; then just the table is updated.
             // The rows shown here follow the server's order, while storedMembers() sorts them by
             // name.
             if (groupId == currentGroupId()) {
                 listGroupMembers = saved;
                 redrawMembers();
             }
         },
         [](const HttpFailure& f) { ::HttpUtil::traceFailure(f, QStringLiteral("group members")); }},
        {{QStringLiteral("group_id"), groupId}});
}

// The last state is stored first, so the form's back button returns to the group list. Both texts
// are emptied because the form may still hold those of a group edited before.
void GroupPages::onCreateGroupClicked()
{
    m_panel->setLastState(groupListState);
    m_panel->setGroupState(creategroupState);
    group_title->setText(QString());
    group_desc->setText(QString());
}

// Creates a group from the form, stores it, joins its room and moves on to inviting. Both texts
// are required, and a click with either one empty is dropped without a notice.
void GroupPages::onGroupCreateClicked()
{
    const QString title = group_title->text();
    const QString desc = group_desc->text();
    if (FunctionHelper::StringIsEmpty(title) || FunctionHelper::StringIsEmpty(desc))
        return;
    // Compares with the groups the panel holds, ignoring case: with "Chess" in the list, "chess"
    // is refused before any request goes out.
    for (const QVariantMap& g : m_panel->groupRecords()) {
        if (g.value(QStringLiteral("group_title")).toString().compare(title, Qt::CaseInsensitive) == 0) {
            m_panel->groupNotice(words("grouptitlealreadyexist"), NoticeSeconds);
            return;
        }
    }
    const QString own = m_panel->ownAccountId();
    if (own.isEmpty())
        return;
    // The number rises after the checks, so a refused click does not invalidate a creation that is
    // still under way.
    const quint64 seq = ++m_createSeq;
    HttpUtil::postHTTPRequest(
        {APIService::address(APIService::PATH_GROUP_CREATE(), {own}), this,
         [this, seq](const QByteArray& body) {
             if (seq != m_createSeq)
                 return;
             const auto answer = HttpUtil::responseJSON(body, true);
             if (!isOk(answer)) {
                 // The state is not changed here, so the typed texts remain in the form for
                 // another try.
                 m_panel->groupDialogs()->openAlertDialog(messageOf(answer));
                 return;
             }
             const QJsonObject group = answer->value(QStringLiteral("group")).toObject();
             if (!textOf(group.value(QStringLiteral("group_id"))).isEmpty()) {
                 GroupProxy row;
                 row.setupValuesFromModel(group);
                 // Written through textOf() so that an id sent as a number is stored as plain
                 // digits.
                 row.group_id = textOf(group.value(QStringLiteral("group_id")));
                 if (row.save().ok) {
                     // This must happen before showInvitePage() below, which reads the selected
                     // group's id to decide which friends to offer and whom the invitation is for.
                     selectedGroup = recordOf(row);
                     connection()->joinGroup(row.account_service_name.value_or(QString()));
                 }
                 // The panel reads its groups from the table, so the reload has to follow the
                 // save.
                 m_panel->reloadGroups();
             }
             showInvitePage();
         },
         [this](const HttpFailure& f) {
             ::HttpUtil::traceFailure(f, QStringLiteral("group create"));
             m_panel->groupNotice(QString(), 0);
         }},
        {{QStringLiteral("group_title"), title}, {QStringLiteral("group_desc"), desc}});
}

// Sends the new title and description, and after a good answer brings the table row, the selected
// record, the group list and an open conversation into line with them.
void GroupPages::onGroupUpdateClicked()
{
    const QString title = group_title->text();
    const QString desc = group_desc->text();
    if (FunctionHelper::StringIsEmpty(title) || FunctionHelper::StringIsEmpty(desc))
        return;
    const QString own = m_panel->ownAccountId();
    if (own.isEmpty())
        return;
    // The id and both texts are captured at the click, so the answer is applied to the group it
    // was asked for even if the selection or the form has changed since.
    const QString groupId = currentGroupId();
    // Zero seconds keeps the notice up for the whole request, which is why the answer and the
    // failure handler both clear it. A superseded answer leaves it alone, as the later request is
    // still waiting.
    m_panel->groupNotice(words("pleasewait"), 0);
    const quint64 seq = ++m_updateSeq;
    HttpUtil::postHTTPRequest(
        {APIService::address(APIService::PATH_GROUP_UPDATE(), {own}), this,
         [this, seq, groupId, title, desc](const QByteArray& body) {
             if (seq != m_updateSeq)
                 return;
             m_panel->groupNotice(QString(), 0);
             const auto answer = HttpUtil::responseJSON(body, true);
             if (!isOk(answer)) {
                 m_panel->groupDialogs()->openAlertDialog(messageOf(answer));
                 return;
             }
             if (groupId.isEmpty())
                 return;
             // Only the two texts change: the unread count and the rest stay.
             GroupProxy row;
             if (row.selectByGroupID(groupId)) {
                 row.group_title = title;
                 row.group_desc = desc;
                 row.save();
             }
             // Another group may be selected by now, and its record must not receive this title.
             if (currentGroupId() == groupId) {
                 selectedGroup.insert(QStringLiteral("group_title"), title);
                 selectedGroup.insert(QStringLiteral("group_desc"), desc);
             }
             m_panel->reloadGroups();
             // An open conversation keeps its own copy of the title, so it is changed in place as
             // well; the flag and the id make sure it is this group's.
             if (ChatMessage* open = m_panel->openedConversation();
                 open && open->isGroupChat && open->accountOrGroup_id == groupId) {
                 open->txtGroupTitle->setText(title);
                 open->account_name = title;
             }
         },
         [this](const HttpFailure& f) {
             ::HttpUtil::traceFailure(f, QStringLiteral("group update"));
             m_panel->groupNotice(QString(), 0);
         }},
        {{QStringLiteral("group_id"), groupId},
         {QStringLiteral("group_title"), title},
         {QStringLiteral("group_desc"), desc}});
}

// Shows the members stored by the last good fetch and sends no request of its own. The list is
// read before the state changes and drawn after it.
void GroupPages::showMemberList()
{
    if (!currentGroupId().isEmpty())
        listGroupMembers = storedMembers(currentGroupId());
    m_panel->setGroupState(memberListState);
    redrawMembers();
}

// Offers the friends who are not yet in the group. With friends 1, 2 and 3 and member 2 stored,
// the list shows 1 and 3; a group without stored members offers every friend.
void GroupPages::showInvitePage()
{
    if (!currentGroupId().isEmpty())
        listGroupMembers = storedMembers(currentGroupId());
    m_panel->setGroupState(invitememberState);
    // A set of ids keeps the test below cheap, one lookup for each friend instead of a walk
    // through the members.
    QSet<QString> members;
    for (const QVariantMap& m : listGroupMembers)
        members.insert(m.value(QStringLiteral("account_id")).toString());
    listAddMembers.clear();
    for (const QVariantMap& f : m_panel->friendRecords())
        if (!members.contains(f.value(QStringLiteral("account_id")).toString()))
            listAddMembers << f;
    redrawAddMembers();
}

void GroupPages::onBtnAddMembersClicked()
{
    const QString groupId = currentGroupId();
    QModelIndexList chosen = memberAddList->selectionModel()->selectedRows();
    if (groupId.isEmpty() || chosen.isEmpty())
        return;
    // The selection model promises no row order, so the rows are sorted: choosing row 4 and then
    // row 1 sends the ids in the order 1, 4.
    std::sort(chosen.begin(), chosen.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList ids;
    // The view's rows are matched to listAddMembers by position, so a row beyond the end of the
    // list is skipped rather than read.
    for (const QModelIndex& i : chosen)
        if (i.row() < listAddMembers.size())
            ids << listAddMembers.at(i.row()).value(QStringLiteral("account_id")).toString();
    const QString own = m_panel->ownAccountId();
    if (own.isEmpty() || ids.isEmpty())
        return;
    m_panel->groupNotice(words("pleasewait"), NoticeSeconds);
    const quint64 seq = ++m_inviteSeq;
    HttpUtil::postHTTPRequest(
        {APIService::address(APIService::PATH_GROUP_INVITE_MEMBER(), {own}), this,
         [this, seq, groupId](const QByteArray& body) {
             if (seq != m_inviteSeq)
                 return;
             const auto answer = HttpUtil::responseJSON(body, true);
             if (!isOk(answer)) {
                 m_panel->groupNotice(messageOf(answer), NoticeSeconds);
                 return;
             }
             m_panel->groupNotice(QString(), 0);
             // The new members are not entered locally. The fetch brings them from the server into
             // the table and goes on after the panel has returned to the group list.
             fetchGroupMembers(groupId);
             m_panel->groupDialogs()->openAlertDialog(messageOf(answer));
             m_panel->setGroupState(groupListState);
         },
         [this](const HttpFailure& f) {
             ::HttpUtil::traceFailure(f, QStringLiteral("group invite"));
             m_panel->groupNotice(QString(), 0);
         }},
        {{QStringLiteral("group_id"), groupId}, {QStringLiteral("invite_accounts[]"), ids}});
}

// Asks first; the request is sent from the dialog's confirm callback. The id and the room address
// are copied now, as the callback runs later and the list may have changed by then.
void GroupPages::onLeaveGroupClicked(const QVariantMap& group)
{
    m_panel->setLastState(groupListState);
    const QString groupId = group.value(QStringLiteral("group_id")).toString();
    const QString address = group.value(QStringLiteral("account_service_name")).toString();
    // The dialog can outlast these pages, so its callback holds a guarded pointer and does nothing
    // once they are gone.
    QPointer<GroupPages> self(this);
    m_panel->groupDialogs()->openAlertDialog(words("areyousureleavegroup"), true, [self, groupId, address] {
        if (!self || groupId.isEmpty())
            return;
        // Read at confirmation rather than when the question is asked, since the account may have
        // signed out while the dialog was open.
        const QString own = self->m_panel->ownAccountId();
        if (own.isEmpty())
            return;
        self->m_panel->groupNotice(words("pleasewait"), 0);
        const quint64 seq = ++self->m_leaveSeq;
        GroupPages* pages = self;
        HttpUtil::postHTTPRequest(
            {APIService::address(APIService::PATH_GROUP_LEAVE(), {own}), pages,
             [pages, seq, groupId, address](const QByteArray& body) {
                 if (seq != pages->m_leaveSeq)
                     return;
                 // On failure the row and the room stay, so the group remains in the list.
                 if (!isOk(HttpUtil::responseJSON(body, true))) {
                     pages->m_panel->groupNotice(words("unabletoleavegroup"), NoticeSeconds);
                     return;
                 }
                 // The id alone identifies the row to delete. It goes before the reload, which
                 // reads the table and would otherwise list the group again.
                 GroupProxy row;
                 row.group_id = groupId;
                 row.deleteRow();
                 pages->connection()->leaveGroup(address);
                 pages->m_panel->reloadGroups();
                 pages->m_panel->groupNotice(QString(), 0);
             },
             [pages](const HttpFailure& f) {
                 ::HttpUtil::traceFailure(f, QStringLiteral("group leave"));
                 pages->m_panel->groupNotice(QString(), 0);
             }},
            {{QStringLiteral("group_id"), groupId}});
    });
}

} // namespace chat
