#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// Addresses of the chat server: its HTTP API and media roots, every endpoint, the XMPP host.
// The hosts, the XMPP port and the Basic credentials are settings ("chat/..."), read on
// every call so that a changed setting takes effect at once.
struct APIService
{
    // "chat/server_domain": a host name ("chat.example.com", "host:8080") is reached over
    // plain HTTP; an address with a scheme ("https://host") is used as it is.
    static QString SERVER_DOMAIN();
    static QString SERVER_URL();      // ".../1.0/"
    static QString SERVER_API_PATH(); // SERVER_URL + "api/"
    static QString PATH_MEDIA_MESSAGE_IMAGES_URL();
    static QString PATH_MEDIA_MESSAGE_VIDEO_URL();
    static QString PATH_MASTER_PROFILE_PICT();

    // The XMPP server: "chat/xmpp_host" and "chat/xmpp_port" (default 5222).
    static QString SERVER_CHAT_URL();
    static quint16 SERVER_CHAT_PORT();
    static inline const QString SERVER_CHAT_RESOURCE = QStringLiteral("Devices");

    static QString PATH_USER_LOGIN();
    static QString PATH_USER_CHANGE_PASSWORD();
    static QString PATH_FRIEND_LIST();
    static QString PATH_USER_GROUP_LIST();
    static QString PATH_FRIEND_SEARCH();
    static QString PATH_FRIEND_PROFILE();
    static QString PATH_FRIEND_ADD();
    static QString PATH_FRIEND_REMOVE();
    static QString PATH_FRIEND_REPLY_REQUEST();
    static QString PATH_GROUP_CREATE();
    static QString PATH_GROUP_UPDATE();
    static QString PATH_GROUP_LEAVE();
    static QString PATH_GROUP_MEMBERS();
    static QString PATH_GROUP_INVITE_MEMBER();
    static QString PATH_GROUP_INVITE_REPLY();
    static QString PATH_CHAT_UPLOAD_PHOTO();
    static QString PATH_CHAT_UPLOAD_VIDEO();
    static QString PATH_CHAT_UPLOAD_AUDIO();
    static QString PATH_GROUP_LIST();
    static QString PATH_LIST_NOTIFICATION();

    // The endpoint followed by its tail: the segments joined by "/", each percent-encoded so
    // that an id from the server stays one path segment. address(PATH_FRIEND_LIST(), {id, "1"}).
    static QUrl address(const QString& endpoint, const QStringList& tail = {});
};
