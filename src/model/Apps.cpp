#include "model/Apps.h"

#include <QJsonArray>
#include <QJsonObject>

Apps::Apps(const QJsonValue& value)
{
    const QJsonObject o = value.toObject();
    apps_id = o.value(QLatin1String("apps_id")).toVariant().toString();
    version = o.value(QLatin1String("version")).toVariant().toString();
    mobile_id = o.value(QLatin1String("mobile_id")).toVariant().toString();
    status = o.value(QLatin1String("status")).toVariant().toInt();
    message = o.value(QLatin1String("message")).toVariant().toString();
    for (const QJsonValue& f : o.value(QLatin1String("feature_list")).toArray())
        featureList.append(f.toObject().value(QLatin1String("feature_id")).toVariant().toString());
}
