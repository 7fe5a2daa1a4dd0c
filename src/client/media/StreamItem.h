#pragma once

#include "foundation/model/AdsContent.h"
#include "foundation/model/Channel.h"
#include "foundation/model/Content.h"
#include "foundation/model/Product.h"
#include "foundation/model/Program.h"
#include "foundation/model/Weather.h"
#include "foundation/services/RequestingService.h"

#include <QJsonObject>
#include <optional>

// The play request for one item. The caller sets channel, program (and vcodec for the small
// player), listens for the events below and calls getStream; each request is a new object.
class StreamItem : public RequestingService
{
    Q_OBJECT
public:
    static inline const QString getStreamProcessing = QStringLiteral("getStreamProcessing");
    static inline const QString getStreamCompleted = QStringLiteral("getStreamCompleted");
    static inline const QString getStreamError = QStringLiteral("getStreamError");

    static inline const QString NEED_LOGIN = QStringLiteral("Need login to access this content");
    static inline const QString NEED_PURCHASE =
        QStringLiteral("Need subscribe/buy to access this content");

    explicit StreamItem(QObject* parent = nullptr) : RequestingService(parent) {}

    // Resets bufferTime and the ads, then sends the request that fits the channel's type and
    // reports getStreamProcessing. A social-network channel (type 4), and a programme,
    // on-demand or catch-up channel without a program, send nothing and report nothing.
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
    std::shared_ptr<AdsContent> ads_content;
    RecordList<AdsContent> adsList;
    WeatherPtr weather;

private:
    enum class Kind
    {
        Live,
        Vod,
        TVod,
        Program
    };
    void onAnswer(Kind kind, const QByteArray& body);
    void readVodList(const QJsonObject& answer);
    void readLive(const QJsonObject& answer);
    void correctChannel(const QJsonObject& answer);

    quint64 m_request = 0; // the request whose answer counts
};
