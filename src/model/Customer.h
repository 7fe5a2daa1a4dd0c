#pragma once

#include <QJsonValue>
#include <QString>

#include <memory>

// The signed-in customer. (Foundation form; the record issue completes it.)
class Customer
{
public:
    Customer() = default;
    explicit Customer(const QJsonValue& value);

    QString customer_id;
    QString email;
    QString password;
};

using CustomerPtr = std::shared_ptr<Customer>;
