#include "foundation/model/PaymentType.h"

#include "foundation/model/RecordReader.h"
#include "foundation/model/RecordWriter.h"

using namespace Qt::StringLiterals;

PaymentType::PaymentType(const QJsonValue& value)
{
    RecordReader r(value);
    r.integer(payment_type_id, "payment_type_id"_L1);
    r.text(payment_name, "payment_name"_L1);
    r.integer(type_id, "type_id"_L1, 1);
}

QJsonObject PaymentType::toStored() const
{
    return RecordWriter()
        .put("payment_type_id"_L1, payment_type_id)
        .put("payment_name"_L1, payment_name)
        .put("type_id"_L1, type_id)
        .object();
}
