#pragma once

#include "foundation/model/RecordList.h"
#include "foundation/model/Text.h"

#include <QJsonObject>
#include <QJsonValue>
#include <memory>

// One ticker ad; the ticker scrolls its message.
// A plain record: changing a field notifies nobody.
class Ads
{
public:
    Ads() = default;
    explicit Ads(const QJsonValue& value);
    // A copy made through the stored copy, as the construction rule copies records.
    explicit Ads(const Ads& other) : Ads(QJsonValue(other.toStored())) {}
    Ads& operator=(const Ads&) = delete;

    QJsonObject toStored() const;

    Text ads_schedule_id;
    Text apps_id;
    Text channel_id;
    Text publish_date;
    int duration{};
    Text server_time;
    Text ads_id;
    Text ads_title;
    Text thumbnail;
    Text message;
};

using AdsPtr = std::shared_ptr<Ads>;
