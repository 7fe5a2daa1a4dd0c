#include "foundation/model/PaymentProviderModel.h"

#include "foundation/model/RecordReader.h"
#include "foundation/model/RecordWriter.h"

using namespace Qt::StringLiterals;

PaymentProviderModel::PaymentProviderModel(const QJsonValue& value)
{
    RecordReader r(value);
    r.text(payment_id, "payment_id"_L1);
    r.text(payment_name, "payment_name"_L1);
    r.text(payment_code, "payment_code"_L1);
    r.text(payment_provider, "payment_provider"_L1);
    r.text(post_url, "post_url"_L1);
    r.text(post_field, "post_field"_L1);
    r.text(post_url_unsubscribe, "post_url_unsubscribe"_L1);
    r.text(post_option, "post_option"_L1);
}

QJsonObject PaymentProviderModel::toStored() const
{
    return RecordWriter()
        .put("payment_id"_L1, payment_id)
        .put("payment_name"_L1, payment_name)
        .put("payment_code"_L1, payment_code)
        .put("payment_provider"_L1, payment_provider)
        .put("post_url"_L1, post_url)
        .put("post_field"_L1, post_field)
        .put("post_url_unsubscribe"_L1, post_url_unsubscribe)
        .put("post_option"_L1, post_option)
        .object();
}
