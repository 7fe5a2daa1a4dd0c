/*
 * Posts the ads request through one shared instance and passes the parsed answer on to listeners
 * as an event.
 */
#include "services/AdsServices.h"

#include "services/Config.h"

AdsServices* AdsServices::getInstance()
{
    static AdsServices* instance = new AdsServices;
    return instance;
}

void AdsServices::getAdsList(const FieldMap& params)
{
    post(QUrl(Config::BASE_PATH + QStringLiteral("ads/ads_list")), params,
         [this](const QByteArray& body) {
             traceAnswer(body);
             dispatchEvent(HttpUtilEvent(ADS_LIST_COMPLETED, HttpUtil::responseJSON(body)));
         });
    // Sent as soon as post returns.
    dispatchPlain(ADS_LIST_PROCESSING);
}
