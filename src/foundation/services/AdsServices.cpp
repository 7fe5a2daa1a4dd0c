#include "foundation/services/AdsServices.h"

#include "foundation/services/Config.h"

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
