#include "model/Customer.h"

#include <QJsonObject>

Customer::Customer(const QJsonValue& value)
{
    const QJsonObject o = value.toObject();
    customer_id = o.value(QLatin1String("customer_id")).toVariant().toString();
    email = o.value(QLatin1String("email")).toVariant().toString();
    password = o.value(QLatin1String("password")).toVariant().toString();
}
