#pragma once

#include "foundation/model/RecordList.h"
#include "foundation/model/Text.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QProperty>
#include <memory>

// A member of the referral programme: the payout account of a customer who recruits others.
class RefererUser
{
public:
    RefererUser() = default;
    explicit RefererUser(const QJsonValue& value);
    // A copy made through the stored copy, as the construction rule copies records.
    explicit RefererUser(const RefererUser& other) : RefererUser(QJsonValue(other.toStored())) {}
    RefererUser& operator=(const RefererUser&) = delete;

    QJsonObject toStored() const;

    QProperty<Text> mobile_id;
    QProperty<Text> customer_id;
    QProperty<int> id_type{};
    QProperty<Text> id_number;
    QProperty<Text> bank_code;
    QProperty<Text> bank_account_number;
    QProperty<Text> bank_account_name;
    QProperty<Text> reference_number;
    QProperty<int> status{};
};

using RefererUserPtr = std::shared_ptr<RefererUser>;
