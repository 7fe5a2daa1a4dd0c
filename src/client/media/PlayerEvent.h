#pragma once

#include "foundation/event/Event.h"

#include <QVariantMap>

// A player's or the ad overlay's report: a code ("mp." ...) and a free message object.
class PlayerEvent : public Event
{
public:
    // Event types.
    static inline const QString onMediaPlayer = QStringLiteral("onMediaPlayer");
    static inline const QString onAdsPlayer = QStringLiteral("onAdsPlayer");
    static inline const QString onAdsPlayingdEvent = QStringLiteral("onAdsPlayingdEvent");

    // Codes.
    static inline const QString FILE_NOT_FOUND = QStringLiteral("mp.filenotfound");
    static inline const QString NC_CONNECTING = QStringLiteral("mp.ncconnecting");
    static inline const QString NC_CONNECTED = QStringLiteral("mp.ncconnected");
    static inline const QString NC_CONNECTED_AND_PLAY = QStringLiteral("mp.ncconnectedandplay");
    static inline const QString NC_CLOSED = QStringLiteral("mp.ncclosed");
    static inline const QString NC_FAILED = QStringLiteral("mp.ncfailed");
    static inline const QString NC_SHUTDOWN = QStringLiteral("mp.ncshutdown");
    static inline const QString NC_INVAPP = QStringLiteral("mp.ncinvapp");
    static inline const QString NC_NETWORKCHANGE = QStringLiteral("mp.ncnetworkchange");
    static inline const QString NC_CHECKINGBW = QStringLiteral("mp.nccheckingbw");
    static inline const QString NC_CHECKINGBWDONE = QStringLiteral("mp.nccheckingbwdone");
    static inline const QString NS_STREAMNOTFOUND = QStringLiteral("mp.nsnetworkchange");
    static inline const QString NS_BUFFERFULL = QStringLiteral("mp.nsbufferfull");
    static inline const QString NS_BUFFEREMPTY = QStringLiteral("mp.nsbufferempty");
    static inline const QString NS_START = QStringLiteral("mp.nsstart");
    static inline const QString NS_BADSIGNAL = QStringLiteral("mp.nsbadsignal");
    static inline const QString NS_STOP = QStringLiteral("mp.nsstop");
    static inline const QString NS_ONMETADATA = QStringLiteral("mp.nsmetadata");
    static inline const QString NS_CHANGERESOLUTION = QStringLiteral("mp.nsonchangeresolution");
    static inline const QString NS_PAUSE = QStringLiteral("mp.nspause");
    static inline const QString NS_UNPAUSE = QStringLiteral("mp.nsunpause");
    static inline const QString NS_AUTOUPRES = QStringLiteral("mp.nsautoupres");
    static inline const QString NS_AUTODOWNRES = QStringLiteral("mp.nsautodownres");
    static inline const QString ONPLAY = QStringLiteral("mp.onplay");
    static inline const QString ONPLAYING = QStringLiteral("mp.onplaying");
    static inline const QString ONSTOP = QStringLiteral("mp.onstop");
    static inline const QString ONPLAY_ADS = QStringLiteral("mp.onplay.ads");
    static inline const QString ONPLAYING_ADS = QStringLiteral("mp.onplaying.ads");
    static inline const QString ONSTOP_ADS = QStringLiteral("mp.onstop.ads");
    static inline const QString ONRECONNECTING = QStringLiteral("mp.onreconnecting");
    static inline const QString ONRECONNECTING_SUCCESS = QStringLiteral("mp.onreconnectingsuccess");
    static inline const QString ONRECONNECTING_FAILED = QStringLiteral("mp.onreconectingfailed");
    static inline const QString ONRECONNECTING_STOP = QStringLiteral("mp.onreconectingstop");
    static inline const QString ONPLAYINGMOTIONJPEG = QStringLiteral("mp.onplayingmotionjpeg");
    static inline const QString ONPLAYINGMOTIONJPEGERROR =
        QStringLiteral("mp.onplayingmotionjpegerror");
    static inline const QString ONGALLERY_ENDOFPHOTO = QStringLiteral("mp.onGalleryEndOfPhoto");

    PlayerEvent(const QString& type, QString code, QVariantMap message = {})
        : Event(type), code(std::move(code)), message(std::move(message))
    {
    }

    QString code;
    QVariantMap message;
};
