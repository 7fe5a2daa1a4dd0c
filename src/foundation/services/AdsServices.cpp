/*
 * Requests the ticker ads and announces progress as events. Both overloads post to the same
 * address; the second also calls back the requester, whose lifetime it watches.
 */
#include "foundation/services/AdsServices.h"

#include "foundation/services/Config.h"

#include <QPointer>

AdsServices* AdsServices::getInstance()
{
    static AdsServices* instance = new AdsServices;
    return instance;
}

void AdsServices::getAdsList(const FieldMap& params)
{
    post(QUrl(Config::BASE_PATH + QStringLiteral("ads/ads_list")), params,
         carrying(ADS_LIST_COMPLETED));
    dispatchPlain(ADS_LIST_PROCESSING);
}

void AdsServices::getAdsList(const FieldMap& params, QObject* context,
                             std::function<void(const QJsonValue&)> onAnswer,
                             std::function<void()> onFailure)
{
    // QPointer turns null when context is destroyed; with a null context from the start, neither
    // callback runs.
    const QPointer<QObject> waiting(context);
    post(
        QUrl(Config::BASE_PATH + QStringLiteral("ads/ads_list")), params,
        [this, waiting, onAnswer](const QByteArray& body) {
            traceAnswer(body);
            const QJsonValue answer = HttpUtil::responseJSON(body);
            dispatchEvent(HttpUtilEvent(ADS_LIST_COMPLETED, answer));
            // Tested after the event, since a listener may have destroyed context.
            if (waiting && onAnswer)
                onAnswer(answer);
        },
        false,
        [waiting, onFailure](const HttpFailure&) {
            if (waiting && onFailure)
                onFailure();
        });
    dispatchPlain(ADS_LIST_PROCESSING);
}
