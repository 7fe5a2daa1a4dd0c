#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

struct StandinRequest;

// The chat server's group and upload operations with state of their own, for tests and the
// demonstration: groups made, changed, joined by invitation and left per account, and photos
// and voice notes kept in memory and served back under the message media folders. Accounts
// and their friends come from a seed file; everything else starts empty.
class StandinChatApi
{
public:
    static constexpr qint64 MAX_UPLOAD_BYTES = 5242880;

    // {"muc_domain": "...", "accounts": [{account_id, full_name, account_service_name, ...}],
    //  "friends": {"1001": ["1002"]}, "groups": [{group_id, group_title, group_desc,
    //  account_service_name, members: [...]}]}. False when the file does not read.
    bool loadSeed(const QString& file);
    // Fills the run's "@NAME@" variables into a seed text (the accounts' passwords).
    void setFill(std::function<QString(const QString&)> fill) { m_fill = std::move(fill); }
    void setMucDomain(const QString& domain) { m_mucDomain = domain; }

    // The answer for a request to the chat API, or false when it is not one of these.
    bool answer(const StandinRequest& r, QByteArray& body, QByteArray& contentType, int& status);

    // Uploaded files by their id.
    QByteArray uploaded(const QString& id) const { return m_files.value(id); }
    QStringList groupIds() const { return m_groups.keys(); }
    QStringList membersOf(const QString& groupId) const { return m_groups.value(groupId).members; }

    // --- Friends and invitations (StandinChatFriends.cpp) ---
    // The friend operations: list, profile, search, asking, answering, unfriending, and the
    // answer to a group invitation. False when the request is not one of them.
    bool answerFriends(const StandinRequest& r, const QString& op, const QString& own, QJsonObject& out);
    // Asks for friendship on behalf of from (a peer), as the server records it.
    void addRequest(const QString& from, const QString& to) { m_asked[to].append(from); }
    bool areFriends(const QString& a, const QString& b) const;
    // --- end of friends and invitations ---

private:
    // --- Friends and invitations (StandinChatFriends.cpp) ---
    QJsonObject accountJson(const QString& id, const QString& viewer) const;
    QHash<QString, QStringList> m_asked; // account id -> the ids that asked it
    // --- end of friends and invitations ---

    struct Group
    {
        QString id, title, desc, address;
        QStringList members;
    };

    QJsonObject groupJson(const Group& g) const;
    QJsonObject groupList(const QString& own) const;
    QJsonObject members(const QString& groupId, const QString& own) const;
    QJsonObject create(const StandinRequest& r, const QString& own);
    QJsonObject update(const StandinRequest& r, const QString& own);
    QJsonObject invite(const StandinRequest& r, const QString& own);
    QJsonObject leave(const StandinRequest& r, const QString& own);
    QJsonObject upload(const StandinRequest& r, const QString& field, const QString& idKey,
                       const QString& suffix);

    QString m_mucDomain = QStringLiteral("conference.localhost");
    QMap<QString, QJsonObject> m_accounts;
    QHash<QString, QStringList> m_friends;
    QMap<QString, Group> m_groups;
    QHash<QString, QByteArray> m_files;
    std::function<QString(const QString&)> m_fill = [](const QString& text) { return text; };
    int m_nextGroup = 1;
    int m_nextFile = 1;
};
