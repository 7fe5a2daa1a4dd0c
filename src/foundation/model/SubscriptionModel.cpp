#include "foundation/model/SubscriptionModel.h"

#include "foundation/model/RecordReader.h"
#include "foundation/model/RecordWriter.h"

using namespace Qt::StringLiterals;

SubscriptionModel::SubscriptionModel(const QJsonValue& value)
{
    RecordReader r(value);
    r.text(product_id, "product_id"_L1);
    r.text(service_id, "service_id"_L1);
    r.text(product_name, "product_name"_L1);
    r.text(active_days, "active_days"_L1);
    r.text(product_price, "product_price"_L1);
}

QJsonObject SubscriptionModel::toStored() const
{
    return RecordWriter()
        .put("product_id"_L1, product_id)
        .put("service_id"_L1, service_id)
        .put("product_name"_L1, product_name)
        .put("active_days"_L1, active_days)
        .put("product_price"_L1, product_price)
        .object();
}
