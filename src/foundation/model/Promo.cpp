#include "foundation/model/Promo.h"

#include "foundation/model/RecordReader.h"
#include "foundation/model/RecordWriter.h"

using namespace Qt::StringLiterals;

Promo::Promo(const QJsonValue& value)
{
    RecordReader r(value);
    r.text(id, "id"_L1);
    r.text(customer_id, "customer_id"_L1);
    r.text(promo_code, "promocode"_L1);
    r.text(title, "title"_L1);
    r.text(start_date, "start_date"_L1);
    r.text(end_date, "end_date"_L1);
    r.text(start_time, "start_time"_L1);
    r.text(end_time, "end_time"_L1);
    r.text(generated_date, "generated_date"_L1);
}

QJsonObject Promo::toStored() const
{
    return RecordWriter()
        .put("id"_L1, id)
        .put("customer_id"_L1, customer_id)
        .put("promo_code"_L1, promo_code)
        .put("title"_L1, title)
        .put("start_date"_L1, start_date)
        .put("end_date"_L1, end_date)
        .put("start_time"_L1, start_time)
        .put("end_time"_L1, end_time)
        .put("generated_date"_L1, generated_date)
        .object();
}
