/*
 * Builds each address from the settings in layers: the configured domain becomes a root ending in
 * "/1.0/", the API path extends it, and the endpoints append their own path. Nothing is cached, so
 * two calls may differ if a setting changes between them. The slashes are part of the contract,
 * because the pieces are joined as plain text.
 */
#include "chat/config/APIService.h"

#include "foundation/services/Settings.h"

namespace {

// The API root already ends in "/", so a path passed here starts without one.
QString api(const char* path)
{
    return APIService::SERVER_API_PATH() + QLatin1String(path);
}

} // namespace

QString APIService::SERVER_DOMAIN()
{
    return Settings::instance().value(QStringLiteral("chat/server_domain")).trimmed();
}

QString APIService::SERVER_URL()
{
    QString root = SERVER_DOMAIN();
    while (root.endsWith(QLatin1Char('/')))
        root.chop(1);
    if (!root.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) &&
        !root.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        root = QStringLiteral("http://") + root;
    return root + QStringLiteral("/1.0/");
}

QString APIService::SERVER_API_PATH()
{
    return SERVER_URL() + QStringLiteral("api/");
}

// The message-media roots keep the server's double slash after "1.0".
QString APIService::PATH_MEDIA_MESSAGE_IMAGES_URL()
{
    return SERVER_URL() + QStringLiteral("/media/images/message/");
}

QString APIService::PATH_MEDIA_MESSAGE_VIDEO_URL()
{
    return SERVER_URL() + QStringLiteral("/media/videos/message/");
}

QString APIService::PATH_MASTER_PROFILE_PICT()
{
    // A single slash here, unlike the two message roots above.
    return SERVER_URL() + QStringLiteral("media/images/profile/");
}

QString APIService::SERVER_CHAT_URL()
{
    return Settings::instance().value(QStringLiteral("chat/xmpp_host")).trimmed();
}

quint16 APIService::SERVER_CHAT_PORT()
{
    bool ok = false;
    const uint port = Settings::instance().value(QStringLiteral("chat/xmpp_port")).toUInt(&ok);
    // Parsing into a type wider than the port lets "70000" be seen as out of range instead of
    // wrapping. Empty, non-numeric and zero values fall back to 5222 as well.
    return ok && port > 0 && port <= 65535 ? quint16(port) : quint16(5222);
}

QString APIService::PATH_USER_LOGIN()
{
    return api("users/authentication/kavro");
}
QString APIService::PATH_USER_CHANGE_PASSWORD()
{
    return api("users/account/changepwd/");
}
QString APIService::PATH_FRIEND_LIST()
{
    return api("users/friend/friendlist/");
}
QString APIService::PATH_USER_GROUP_LIST()
{
    return api("users/group/all/");
}
QString APIService::PATH_FRIEND_SEARCH()
{
    return api("users/account/search/");
}
QString APIService::PATH_FRIEND_PROFILE()
{
    return api("users/account/profile/");
}
QString APIService::PATH_FRIEND_ADD()
{
    return api("users/friend/addfriend/");
}
QString APIService::PATH_FRIEND_REMOVE()
{
    return api("users/friend/unfriend/");
}
QString APIService::PATH_FRIEND_REPLY_REQUEST()
{
    return api("users/friend/reply/");
}
QString APIService::PATH_GROUP_CREATE()
{
    return api("group/create/");
}
QString APIService::PATH_GROUP_UPDATE()
{
    return api("group/update/");
}
QString APIService::PATH_GROUP_LEAVE()
{
    return api("group/leave/");
}
QString APIService::PATH_GROUP_MEMBERS()
{
    return api("group/members/");
}
QString APIService::PATH_GROUP_INVITE_MEMBER()
{
    return api("groups/invitation/invite/");
}
QString APIService::PATH_GROUP_INVITE_REPLY()
{
    return api("groups/invitation/reply/");
}
QString APIService::PATH_CHAT_UPLOAD_PHOTO()
{
    return api("users/upload/photo");
}
QString APIService::PATH_CHAT_UPLOAD_VIDEO()
{
    return api("users/upload/video");
}
QString APIService::PATH_CHAT_UPLOAD_AUDIO()
{
    return api("users/upload/audio");
}
QString APIService::PATH_GROUP_LIST()
{
    return api("groups/list/all");
}
QString APIService::PATH_LIST_NOTIFICATION()
{
    return api("notification/list/new/");
}

QUrl APIService::address(const QString& endpoint, const QStringList& tail)
{
    QString text = endpoint;
    for (qsizetype i = 0; i < tail.size(); ++i) {
        // Slashes go only between segments, so the endpoint must bring the one before the first:
        // "users/friend/friendlist/" with {"7", "1"} ends in "friendlist/7/1".
        if (i > 0)
            text += QLatin1Char('/');
        // A slash inside a segment is encoded too: "a/b" becomes "a%2Fb". The encoded bytes are
        // plain ASCII, so the Latin-1 conversion loses nothing.
        text += QString::fromLatin1(QUrl::toPercentEncoding(tail.at(i)));
    }
    // Strict mode makes a malformed address an invalid QUrl instead of a silently corrected one.
    return QUrl(text, QUrl::StrictMode);
}
