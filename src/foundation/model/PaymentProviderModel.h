#pragma once

#include "foundation/model/RecordList.h"
#include "foundation/model/Text.h"

#include <QJsonObject>
#include <QJsonValue>
#include <memory>

// A payment provider of the subscription wizard.
// A plain record: changing a field notifies nobody.
class PaymentProviderModel
{
public:
    PaymentProviderModel() = default;
    explicit PaymentProviderModel(const QJsonValue& value);
    // A copy made through the stored copy, as the construction rule copies records.
    explicit PaymentProviderModel(const PaymentProviderModel& other)
        : PaymentProviderModel(QJsonValue(other.toStored()))
    {
    }
    PaymentProviderModel& operator=(const PaymentProviderModel&) = delete;

    QJsonObject toStored() const;

    Text payment_id;
    Text payment_name;
    Text payment_code;
    Text payment_provider;
    Text post_url;
    Text post_field;
    Text post_url_unsubscribe;
    Text post_option;
};

using PaymentProviderModelPtr = std::shared_ptr<PaymentProviderModel>;
