#pragma once

#include "model/RefererUser.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <memory>

// The signed-in customer. (Foundation form; the record issue completes it.)
class Customer
{
public:
    Customer() = default;
    explicit Customer(const QJsonValue& value);

    // The stored copy: public fields under their names.
    QJsonObject toStored() const;

    QString customer_id;
    QString email;
    QString password;
    RefererUserPtr referer_user;
};

using CustomerPtr = std::shared_ptr<Customer>;
