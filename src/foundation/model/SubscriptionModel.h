#pragma once

#include "foundation/model/RecordList.h"
#include "foundation/model/Text.h"

#include <QJsonObject>
#include <QJsonValue>
#include <memory>

// A subscription plan.
// A plain record: changing a field notifies nobody.
class SubscriptionModel
{
public:
    SubscriptionModel() = default;
    explicit SubscriptionModel(const QJsonValue& value);
    // A copy made through the stored copy, as the construction rule copies records.
    explicit SubscriptionModel(const SubscriptionModel& other)
        : SubscriptionModel(QJsonValue(other.toStored()))
    {
    }
    SubscriptionModel& operator=(const SubscriptionModel&) = delete;

    QJsonObject toStored() const;

    Text product_id;
    Text service_id;
    Text product_name;
    Text active_days;
    Text product_price;
};

using SubscriptionModelPtr = std::shared_ptr<SubscriptionModel>;
