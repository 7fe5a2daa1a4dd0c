#include "model/Customer.h"

Customer::Customer(const QJsonValue& value)
{
    const QJsonObject o = value.toObject();
    customer_id = o.value(QLatin1String("customer_id")).toVariant().toString();
    email = o.value(QLatin1String("email")).toVariant().toString();
    password = o.value(QLatin1String("password")).toVariant().toString();
    if (o.value(QLatin1String("reference_user")).isObject())
        referer_user = std::make_shared<RefererUser>(o.value(QLatin1String("reference_user")));
}

QJsonObject Customer::toStored() const
{
    QJsonObject o{{QStringLiteral("customer_id"), customer_id},
                  {QStringLiteral("email"), email},
                  {QStringLiteral("password"), password}};
    if (referer_user)
        o.insert(QStringLiteral("referer_user"), referer_user->toStored());
    return o;
}
