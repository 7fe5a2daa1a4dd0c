#pragma once

#include "foundation/services/RequestingService.h"

// The ticker ads of a channel.
class AdsServices : public RequestingService
{
    Q_OBJECT
public:
    static inline const QString ADS_LIST_PROCESSING = QStringLiteral("HTTPAdsListProcessing");
    static inline const QString ADS_LIST_COMPLETED = QStringLiteral("HTTPAdsListCompleted");

    static AdsServices* getInstance();
    explicit AdsServices(QObject* parent = nullptr) : RequestingService(parent) {}

    // Callers send channel_id, the channel last viewed; the answer's "ads_list" holds the ads.
    void getAdsList(const FieldMap& params);
    // The same request tied to its own reply: besides the events, the decoded answer goes to
    // onAnswer, or a transport failure to onFailure; neither runs once context is destroyed.
    void getAdsList(const FieldMap& params, QObject* context,
                    std::function<void(const QJsonValue&)> onAnswer,
                    std::function<void()> onFailure);
};
