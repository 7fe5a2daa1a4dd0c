#pragma once

#include "foundation/event/EventDispatcher.h"
#include "foundation/model/AdsContent.h"
#include "foundation/model/Channel.h"
#include "foundation/model/Content.h"
#include "foundation/model/Product.h"
#include "foundation/model/Program.h"
#include "foundation/model/Weather.h"

#include <QObject>
#include <optional>

// The play request for one item. The caller sets channel, program (and vcodec for the small
// player), listens for the events below and calls getStream; each request is a new object.
class StreamItem : public QObject, public EventDispatcher
{
    Q_OBJECT
public:
    static inline const QString getStreamProcessing = QStringLiteral("getStreamProcessing");
    static inline const QString getStreamCompleted = QStringLiteral("getStreamCompleted");
    static inline const QString getStreamError = QStringLiteral("getStreamError");

    explicit StreamItem(QObject* parent = nullptr) : QObject(parent) {}

    // Resets bufferTime and the ads and reports getStreamProcessing; a social-network
    // channel (type 4) reports nothing after that.
    void getStream();

    ChannelPtr channel;
    ProgramPtr program;
    std::optional<QString> vcodec; // "flv" for the picture-in-picture player

    int rcode = 0;
    QString rmessage;
    QString token;
    double bufferTime = 1;
    RecordList<Content> playList;
    RecordList<Product> relatedList;
    RecordList<AdsContent> adsList;
    WeatherPtr weather;
};
