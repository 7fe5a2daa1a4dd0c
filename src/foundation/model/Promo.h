#pragma once

#include "foundation/model/RecordList.h"
#include "foundation/model/Text.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QProperty>
#include <memory>

// The customer's promo code.
class Promo
{
public:
    Promo() = default;
    explicit Promo(const QJsonValue& value);
    // A copy made through the stored copy, as the construction rule copies records.
    explicit Promo(const Promo& other) : Promo(QJsonValue(other.toStored())) {}
    Promo& operator=(const Promo&) = delete;

    QJsonObject toStored() const;

    QProperty<Text> id;
    QProperty<Text> customer_id;
    QProperty<Text> promo_code;
    QProperty<Text> title;
    QProperty<Text> start_date;
    QProperty<Text> end_date;
    QProperty<Text> start_time;
    QProperty<Text> end_time;
    QProperty<Text> generated_date;
};

using PromoPtr = std::shared_ptr<Promo>;
