#pragma once

#include "foundation/model/RecordList.h"
#include "foundation/model/Text.h"

#include <QJsonObject>
#include <QJsonValue>
#include <memory>

// One input that a payment provider asks for.
// A plain record: changing a field notifies nobody.
class PaymentFieldsModel
{
public:
    PaymentFieldsModel() = default;
    explicit PaymentFieldsModel(const QJsonValue& value);
    // A copy made through the stored copy, as the construction rule copies records.
    explicit PaymentFieldsModel(const PaymentFieldsModel& other)
        : PaymentFieldsModel(QJsonValue(other.toStored()))
    {
    }
    PaymentFieldsModel& operator=(const PaymentFieldsModel&) = delete;

    QJsonObject toStored() const;

    Text field_name;
    Text label;
    Text type;
    Text required;
    int maxlength{};
};

using PaymentFieldsModelPtr = std::shared_ptr<PaymentFieldsModel>;
