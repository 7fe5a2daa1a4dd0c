/*
 * Answers chat requests from state held in memory, which loadSeed() can fill beforehand. A request
 * enters through answer(), which serves uploaded files directly and otherwise splits the path into
 * an operation and the acting account's id, then picks a handler. The handlers return JSON whose
 * rcode is OK or FAILED, so a refusal still goes out with status 200, while false means that the
 * request was not handled here. Group operations take membership as the right to act. Uploads go
 * into the same file table that the media paths read.
 */
#include "StandinChatApi.h"

#include "StandinServer.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace {
const QString Api = QStringLiteral("/1.0/api/");

QJsonObject failed(const QString& message)
{
    return {{QStringLiteral("rcode"), QStringLiteral("FAILED")}, {QStringLiteral("message"), message}};
}

QJsonObject ok(const QString& message)
{
    return {{QStringLiteral("rcode"), QStringLiteral("OK")}, {QStringLiteral("message"), message}};
}

// Ids may be numbers or strings in the seed, and both end up as the same key. The 17 digits
// matter: with the default of 6, 1234567 would turn into "1.23457e+06".
QString text(const QJsonValue& v)
{
    return v.isDouble() ? QString::number(v.toDouble(), 'g', 17) : v.toString();
}

// The field of a GET's query or a POST's form.
QString field(const StandinRequest& r, const QString& name)
{
    // A form field wins over the query even when it is empty. If neither has the name, the result
    // is an empty string, which callers treat like an empty value.
    return r.fields.contains(name) ? r.fields.value(name) : r.query.queryItemValue(name, QUrl::FullyDecoded);
}
} // namespace

// Adds the seed's entries to the present state. The checks come first, so a file that cannot be
// read changes nothing.
bool StandinChatApi::loadSeed(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Broken JSON or a top level that is not an object gives an empty object here, so the next
    // check covers both.
    const QJsonObject seed = QJsonDocument::fromJson(f.readAll()).object();
    if (seed.isEmpty())
        return false;
    if (seed.contains(QStringLiteral("muc_domain")))
        m_mucDomain = seed.value(QStringLiteral("muc_domain")).toString();
    for (const QJsonValue& a : seed.value(QStringLiteral("accounts")).toArray())
        m_accounts.insert(text(a[QStringLiteral("account_id")]), a.toObject());
    const QJsonObject friends = seed.value(QStringLiteral("friends")).toObject();
    // Friendships are stored in the direction the seed gives them, which is why members() looks
    // both ways.
    for (auto it = friends.begin(); it != friends.end(); ++it)
        for (const QJsonValue& id : it.value().toArray())
            m_friends[it.key()].append(text(id));
    for (const QJsonValue& g : seed.value(QStringLiteral("groups")).toArray()) {
        Group group{text(g[QStringLiteral("group_id")]), g[QStringLiteral("group_title")].toString(),
                    g[QStringLiteral("group_desc")].toString(),
                    g[QStringLiteral("account_service_name")].toString(), {}};
        for (const QJsonValue& m : g[QStringLiteral("members")].toArray())
            group.members.append(text(m));
        m_groups.insert(group.id, group);
        // Moves the number for new groups on by one per seeded group: after two of them, create()
        // starts with G3.
        ++m_nextGroup;
    }
    return true;
}

// The member count is sent as a string, not as a JSON number.
QJsonObject StandinChatApi::groupJson(const Group& g) const
{
    return {{QStringLiteral("group_id"), g.id},
            {QStringLiteral("group_title"), g.title},
            {QStringLiteral("group_desc"), g.desc},
            {QStringLiteral("account_service_name"), g.address},
            {QStringLiteral("count_members"), QString::number(g.members.size())}};
}

QJsonObject StandinChatApi::groupList(const QString& own) const
{
    QJsonArray list;
    // The map is sorted by id as text, so G10 is listed before G2.
    for (const Group& g : m_groups)
        if (g.members.contains(own))
            list.append(groupJson(g));
    QJsonObject answer = ok(QStringLiteral("Group list"));
    answer.insert(QStringLiteral("items"), QJsonObject{{QStringLiteral("custom_group"), list}});
    return answer;
}

QJsonObject StandinChatApi::members(const QString& groupId, const QString& own) const
{
    const auto g = m_groups.find(groupId);
    // An outsider gets the same answer as for a group that does not exist.
    if (g == m_groups.end() || !g->members.contains(own))
        return failed(QStringLiteral("Group not found"));
    QJsonArray items;
    for (const QString& id : g->members) {
        // This is a copy, so the changes below do not touch the stored account. An id without an
        // account gives an empty object and still appears in the list, with the id as its name.
        QJsonObject m = m_accounts.value(id);
        // The seed's account objects are kept whole, so the password has to be taken out before
        // the entry is sent.
        m.remove(QStringLiteral("password"));
        m.insert(QStringLiteral("account_id"), id);
        if (!m.contains(QStringLiteral("full_name")))
            m.insert(QStringLiteral("full_name"), id);
        // One direction is enough to count as friends.
        const bool friendOfOwn = m_friends.value(own).contains(id) || m_friends.value(id).contains(own);
        m.insert(QStringLiteral("is_confirmed"), friendOfOwn ? QStringLiteral("1") : QStringLiteral("0"));
        items.append(m);
    }
    QJsonObject answer = ok(QStringLiteral("Members"));
    answer.insert(QStringLiteral("items"), items);
    return answer;
}

QJsonObject StandinChatApi::create(const StandinRequest& r, const QString& own)
{
    const QString title = field(r, QStringLiteral("group_title")).trimmed();
    if (title.isEmpty())
        return failed(QStringLiteral("Group title is required"));
    Group g;
    // The number is taken only after the title has passed, so a refused request uses none up.
    g.id = QStringLiteral("G%1").arg(m_nextGroup++);
    g.title = title;
    g.desc = field(r, QStringLiteral("group_desc"));
    g.address = g.id.toLower() + QLatin1Char('@') + m_mucDomain;
    // The creator must be a member from the start, or every later operation on the group would
    // refuse them.
    g.members = {own};
    m_groups.insert(g.id, g);
    QJsonObject answer = ok(QStringLiteral("Group created"));
    answer.insert(QStringLiteral("group"), groupJson(g));
    return answer;
}

QJsonObject StandinChatApi::update(const StandinRequest& r, const QString& own)
{
    const auto g = m_groups.find(field(r, QStringLiteral("group_id")));
    if (g == m_groups.end() || !g->members.contains(own))
        return failed(QStringLiteral("Group not found"));
    const QString title = field(r, QStringLiteral("group_title")).trimmed();
    if (title.isEmpty())
        return failed(QStringLiteral("Group title is required"));
    // The iterator points into m_groups, so these assignments change the stored group. A request
    // without group_desc clears the description.
    g->title = title;
    g->desc = field(r, QStringLiteral("group_desc"));
    return ok(QStringLiteral("Group updated"));
}

QJsonObject StandinChatApi::invite(const StandinRequest& r, const QString& own)
{
    const auto g = m_groups.find(field(r, QStringLiteral("group_id")));
    if (g == m_groups.end() || !g->members.contains(own))
        return failed(QStringLiteral("Group not found"));
    // Repeated "invite_accounts[]" fields: every occurrence in the body.
    QStringList invited;
    // The body is split before decoding, so an encoded "&" inside a value does not cut it in two.
    for (const QByteArray& pair : r.body.split('&')) {
        // Plus signs become spaces before the percent decoding. The other way round, a real plus
        // sent as %2B would be lost.
        const QString decoded = QString::fromUtf8(QByteArray::fromPercentEncoding(QByteArray(pair).replace('+', ' ')));
        // The 18 below is the length of "invite_accounts[]=".
        if (decoded.startsWith(QLatin1String("invite_accounts[]=")))
            invited << decoded.mid(18);
    }
    if (invited.isEmpty())
        return failed(QStringLiteral("No account invited"));
    // Invited accounts become members at once. Those already in the group, or named twice, are not
    // added again, though the count in the answer includes them.
    for (const QString& id : invited)
        if (!g->members.contains(id))
            g->members.append(id);
    return ok(QStringLiteral("%1 invited to %2").arg(invited.size()).arg(g->title));
}

QJsonObject StandinChatApi::leave(const StandinRequest& r, const QString& own)
{
    const auto g = m_groups.find(field(r, QStringLiteral("group_id")));
    // removeAll() returns how many entries it removed, so one call both tests membership and ends
    // it. A group stays in the map even after its last member has left.
    if (g == m_groups.end() || !g->members.removeAll(own))
        return failed(QStringLiteral("Group not found"));
    return ok(QStringLiteral("You left the group"));
}

QJsonObject StandinChatApi::upload(const StandinRequest& r, const QString& fieldName,
                                   const QString& idKey, const QString& suffix)
{
    for (const StandinPart& p : r.parts) {
        // The first part with this field name and a file name is used, and later ones are ignored.
        if (p.name != fieldName || p.fileName.isEmpty())
            continue;
        // The limit is 5 * 1024 * 1024 bytes, and a file of exactly that size still passes.
        if (p.body.size() > MAX_UPLOAD_BYTES)
            return failed(QStringLiteral("Max file size is 5MB"));
        // Pictures and voice notes share one counter, giving ids such as m1.jpg and m2.wav. The
        // suffix matters later, as answer() derives the content type from it.
        const QString id = QStringLiteral("m%1%2").arg(m_nextFile++).arg(suffix);
        m_files.insert(id, p.body);
        QJsonObject answer = ok(QStringLiteral("Uploaded"));
        answer.insert(idKey, id);
        return answer;
    }
    return failed(QStringLiteral("No file"));
}

// The body, content type and status are written only when the result is true.
bool StandinChatApi::answer(const StandinRequest& r, QByteArray& body, QByteArray& contentType,
                            int& status)
{
    // Uploaded pictures, also as their thumbnails ("-100x100" before the suffix).
    static const QRegularExpression media(QStringLiteral("/media/(?:images|videos)/message/([A-Za-z0-9.-]+)$"));
    // The pattern is not anchored at its start, so the prefix is checked separately.
    if (const auto m = media.match(r.path); m.hasMatch() && r.path.startsWith(QLatin1String("/1.0/"))) {
        QString id = m.captured(1);
        // "m1-100x100.jpg" becomes "m1.jpg", so a thumbnail request gets the full picture.
        id.remove(QStringLiteral("-100x100"));
        if (!m_files.contains(id))
            return false;
        body = m_files.value(id);
        contentType = id.endsWith(QLatin1String(".wav")) ? "audio/wav" : "image/jpeg";
        status = 200;
        return true;
    }
    if (!r.path.startsWith(Api))
        return false;
    const QStringList parts = r.path.mid(Api.size()).split(QLatin1Char('/'));
    // "group/create/1001" gives the operation "group/create" and the account 1001. Paths of
    // another shape are matched differently below: a members path ends in two ids, so its parts
    // are compared, and an upload path has no account id, so it is compared whole.
    const QString op = parts.mid(0, parts.size() - 1).join(QLatin1Char('/'));
    const QString own = parts.value(parts.size() - 1);
    QJsonObject out;
    const bool post = r.method == QLatin1String("POST");
    // The friend operations are tried first and fill out themselves, which leaves nothing to do in
    // this branch.
    if (answerFriends(r, op, own, out))
        ;
    else if (op == QLatin1String("users/group/all"))
        out = groupList(own);
    else if (parts.size() == 4 && parts[0] == QLatin1String("group") && parts[1] == QLatin1String("members"))
        out = members(parts[2], parts[3]);
    else if (post && op == QLatin1String("group/create"))
        out = create(r, own);
    else if (post && op == QLatin1String("group/update"))
        out = update(r, own);
    else if (post && op == QLatin1String("groups/invitation/invite"))
        out = invite(r, own);
    else if (post && op == QLatin1String("group/leave"))
        out = leave(r, own);
    else if (post && r.path == Api + QLatin1String("users/upload/photo"))
        out = upload(r, QStringLiteral("image_file"), QStringLiteral("image_id"), QStringLiteral(".jpg"));
    else if (post && r.path == Api + QLatin1String("users/upload/video"))
        out = upload(r, QStringLiteral("video_file"), QStringLiteral("video_id"), QStringLiteral(".wav"));
    else
        return false;
    body = QJsonDocument(out).toJson(QJsonDocument::Compact);
    contentType = "application/json";
    status = 200;
    return true;
}
