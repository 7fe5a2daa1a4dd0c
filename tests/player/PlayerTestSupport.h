/*
 * Gives player tests a recorder for PlayerEvents and builders for the channels and items they
 * play. The recorder is attached with listen() before playback starts, then queried by code; the
 * builders nest, with rendition objects going into item() and items into a player's play list.
 */
#pragma once

#include "client/media/PlayerEvent.h"
#include "client/media/PlayerView.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

// What a player reported, in order.
struct PlayerReports
{
    // Copies, so they stay readable after the dispatch has ended.
    QList<PlayerEvent> events;

    void listen(EventDispatcher& player, QObject* context)
    {
        // The listener keeps the address of this struct, which must therefore neither move nor die
        // while the player can still report. The cast relies on events of this type being
        // PlayerEvent objects.
        player.addEventListener(
            PlayerEvent::onMediaPlayer,
            [this](const Event& e) { events << static_cast<const PlayerEvent&>(e); }, context);
    }
    QStringList codes() const
    {
        QStringList out;
        for (const PlayerEvent& e : events)
            out << e.code;
        return out;
    }
    int count(const QString& code) const { return int(codes().count(code)); }
    PlayerEvent last(const QString& code) const
    {
        for (auto it = events.crbegin(); it != events.crend(); ++it)
            if (it->code == code)
                return *it;
        // No match gives an event with an empty code, not an error, so check count() first.
        return PlayerEvent(PlayerEvent::onMediaPlayer, QString());
    }
    void clear() { events.clear(); }
};

// A rendition object of a play answer.
inline QJsonObject rendition(const QString& url, const QString& stream, int available = 1,
                             const QString& name = QStringLiteral("360p"), double bwMin = 100)
{
    return {{QStringLiteral("connection_url"), url}, {QStringLiteral("stream_name"), stream},
            {QStringLiteral("available"), available}, {QStringLiteral("res_name"), name},
            {QStringLiteral("bw_min"), bwMin}};
}

// One item with its renditions (and second renditions).
inline ContentPtr item(const QJsonArray& res, int duration = 0, const QJsonArray& resTemp = {},
                       const QString& title = QStringLiteral("News"))
{
    // The id is the same for all items; tests tell them apart by title or renditions.
    return std::make_shared<Content>(QJsonValue(QJsonObject{
        {QStringLiteral("content_id"), QStringLiteral("c1")},
        {QStringLiteral("title"), title},
        {QStringLiteral("video_duration"), duration},
        {QStringLiteral("res_list"), res},
        {QStringLiteral("res_list_temp"), resTemp}}));
}

inline ChannelPtr channelOfType(int type, const QString& id = QStringLiteral("ch7"))
{
    auto c = std::make_shared<Channel>();
    c->channel_id = id;
    c->channel_type_id = type;
    return c;
}
