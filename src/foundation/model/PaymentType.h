#pragma once

#include "foundation/model/RecordList.h"
#include "foundation/model/Text.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QProperty>
#include <memory>

// A payment type of the purchase dialogs.
class PaymentType
{
public:
    // Values of type_id.
    static constexpr int TYPE_CARD = 1;
    static constexpr int TYPE_VOUCHER = 2;

    PaymentType() = default;
    explicit PaymentType(const QJsonValue& value);
    // A copy made through the stored copy, as the construction rule copies records.
    explicit PaymentType(const PaymentType& other) : PaymentType(QJsonValue(other.toStored())) {}
    PaymentType& operator=(const PaymentType&) = delete;

    QJsonObject toStored() const;

    QProperty<int> payment_type_id{};
    QProperty<Text> payment_name;
    QProperty<int> type_id{};
};

using PaymentTypePtr = std::shared_ptr<PaymentType>;
