#include "StandinChatApi.h"

#include "StandinServer.h"

#include <QJsonArray>

namespace {
QJsonObject reply(bool success, const QString& message)
{
    return {{QStringLiteral("rcode"), success ? QStringLiteral("OK") : QStringLiteral("FAILED")},
            {QStringLiteral("message"), message}};
}

QString field(const StandinRequest& r, const QString& name)
{
    // A form field wins over a query item of the same name even when it is empty, because presence
    // is tested and not content. Full decoding lets a query value compare equal to plain text.
    return r.fields.contains(name) ? r.fields.value(name) : r.query.queryItemValue(name, QUrl::FullyDecoded);
}
} // namespace

bool StandinChatApi::areFriends(const QString& a, const QString& b) const
{
    // An accepted request is recorded in one list only, that of the account that replied, so both
    // directions must be looked up. value() gives an empty list for an unknown id and adds nothing
    // to the map.
    return m_friends.value(a).contains(b) || m_friends.value(b).contains(a);
}

QJsonObject StandinChatApi::accountJson(const QString& id, const QString& viewer) const
{
    // This is a copy, so the changes below leave the stored account as it is. An unknown id starts
    // from an empty object and still gets its id, a name and a state.
    QJsonObject a = m_accounts.value(id);
    // An account's login secret is only ever in its own login answer.
    a.remove(QStringLiteral("password"));
    a.insert(QStringLiteral("account_id"), id);
    if (!a.contains(QStringLiteral("full_name")))
        a.insert(QStringLiteral("full_name"), id);
    const bool friends = areFriends(id, viewer);
    const bool asked = m_asked.value(id).contains(viewer);
    // "1" means friends, "0" means the viewer has asked and waits for a reply, empty means
    // neither. After A asks B, A sees B with "0", while B sees A with an empty value.
    a.insert(QStringLiteral("is_confirmed"), friends ? QStringLiteral("1") : asked ? QStringLiteral("0") : QString());
    return a;
}

// The branches that test post are passed over for other methods, so a GET of
// "users/friend/unfriend" ends in false with out untouched. The friend list, profile and search
// take any method.
bool StandinChatApi::answerFriends(const StandinRequest& r, const QString& op, const QString& own,
                                   QJsonObject& out)
{
    const bool post = r.method == QLatin1String("POST");
    const QString other = field(r, QStringLiteral("friend_account_id"));
    if (post && op == QLatin1String("users/authentication") && own == QLatin1String("kavro")) {
        // The chat login: the seed account of that e-mail when the password is the one the
        // seed names for it (the run's chat server's, "@CHAT_PASSWORD_1@" filled in), which the
        // client then logs in to the chat server with. The answer never carries it.
        const QString email = field(r, QStringLiteral("user_email"));
        const QString password = field(r, QStringLiteral("user_pass"));
        QString id;
        for (auto it = m_accounts.cbegin(); it != m_accounts.cend(); ++it) {
            // The marker is filled in at each login, not when the accounts are stored, so the
            // variables that count are those set by now.
            const QString secret = m_fill(it->value(QStringLiteral("password")).toString());
            // A variable the run did not set leaves the account closed.
            const bool set = !secret.isEmpty() && !(secret.startsWith(QLatin1Char('@')) &&
                                                    secret.endsWith(QLatin1Char('@')));
            if (set && !email.isEmpty() && it->value(QStringLiteral("email")).toString() == email &&
                secret == password)
                id = it.key();
        }
        if (id.isEmpty()) {
            out = reply(false, QStringLiteral("Wrong e-mail or password"));
        } else {
            out = reply(true, QStringLiteral("Login success"));
            // The account is its own viewer here, which makes is_confirmed meaningless, so it is
            // taken out again.
            QJsonObject account = accountJson(id, id);
            account.remove(QStringLiteral("is_confirmed"));
            out.insert(QStringLiteral("account"), account);
        }
    } else if (op.startsWith(QLatin1String("users/friend/friendlist/"))) {
        // ".../friendlist/<own>/1"
        const QString me = op.section(QLatin1Char('/'), 3, 3);
        QJsonArray items;
        for (auto it = m_accounts.cbegin(); it != m_accounts.cend(); ++it) {
            // Walking the accounts instead of m_friends lists a friend once even if both sides
            // hold the entry, and leaves out ids that have no account.
            if (it.key() == me || !areFriends(it.key(), me))
                continue;
            QJsonObject a = accountJson(it.key(), me);
            a.insert(QStringLiteral("profile_picture"),
                     QJsonObject{{QStringLiteral("path"), QString()}, {QStringLiteral("thumb"), QString()},
                                 {QStringLiteral("small"), QString()}, {QStringLiteral("original"), QString()}});
            items.append(a);
        }
        out = reply(true, QStringLiteral("Friend list"));
        out.insert(QStringLiteral("items"), items);
    } else if (op == QLatin1String("users/account/profile")) {
        if (!m_accounts.contains(own))
            out = reply(false, QStringLiteral("Account not found"));
        else {
            // The account's keys and rcode share one level here, unlike the login answer with its
            // nested account. rcode and message go in last, so they replace account keys of the
            // same name.
            out = accountJson(own, field(r, QStringLiteral("viewer_account_id")));
            out.insert(QStringLiteral("rcode"), QStringLiteral("OK"));
            out.insert(QStringLiteral("message"), QStringLiteral("Profile"));
        }
    } else if (op == QLatin1String("users/account/search")) {
        const QString key = field(r, QStringLiteral("search_key")).trimmed();
        QJsonArray items;
        for (auto it = m_accounts.cbegin(); it != m_accounts.cend(); ++it) {
            const QString names = it->value(QStringLiteral("full_name")).toString() + QLatin1Char(' ') +
                                  it->value(QStringLiteral("account_name")).toString();
            // An empty key is contained in any text, so a search without one lists all accounts
            // but the caller's.
            if (it.key() != own && names.contains(key, Qt::CaseInsensitive))
                items.append(accountJson(it.key(), own));
        }
        out = reply(true, QStringLiteral("Search"));
        out.insert(QStringLiteral("items"), items);
    } else if (post && op == QLatin1String("users/friend/addfriend")) {
        if (!m_accounts.contains(other) || other == own || areFriends(own, other))
            out = reply(false, QStringLiteral("This account cannot be asked"));
        else {
            // Asking again while a request is open succeeds but keeps a single entry.
            if (!m_asked.value(other).contains(own))
                m_asked[other].append(own);
            out = reply(true, QStringLiteral("Friend request sent"));
        }
    } else if (post && op == QLatin1String("users/friend/unfriend")) {
        // Read before the removals, after which the answer would be false in any case.
        const bool were = areFriends(own, other);
        m_friends[own].removeAll(other);
        m_friends[other].removeAll(own);
        out = reply(were, were ? QStringLiteral("Friend removed") : QStringLiteral("Not a friend"));
    } else if (post && op == QLatin1String("users/friend/reply")) {
        // Only a request that was made can be answered.
        if (!m_asked[own].removeAll(other))
            out = reply(false, QStringLiteral("No such request"));
        else if (field(r, QStringLiteral("status")) == QLatin1String("1")) {
            // The test above already took the request out of m_asked, so a second reply finds
            // nothing to answer.
            m_friends[own].append(other);
            out = reply(true, QStringLiteral("Friend added"));
            out.insert(QStringLiteral("account"), accountJson(other, own));
        } else {
            // Any status but "1", a missing one included, rejects. The request is gone then, and
            // the account can be asked again.
            out = reply(true, QStringLiteral("Request rejected"));
        }
    } else if (post && op == QLatin1String("groups/invitation/reply")) {
        const auto g = m_groups.find(field(r, QStringLiteral("group_id")));
        if (g == m_groups.end())
            out = reply(false, QStringLiteral("Group not found"));
        else if (field(r, QStringLiteral("reply_status")) == QLatin1String("accept")) {
            // Accepting twice keeps one membership. The group detail is built after the append,
            // from the updated group.
            if (!g->members.contains(own))
                g->members.append(own);
            out = reply(true, QStringLiteral("Joined"));
            out.insert(QStringLiteral("group_detail"), groupJson(*g));
        } else {
            // Any reply but "accept" takes the account off the member list, also when it had
            // joined before.
            g->members.removeAll(own);
            out = reply(true, QStringLiteral("Invitation rejected"));
        }
    } else {
        return false;
    }
    return true;
}
