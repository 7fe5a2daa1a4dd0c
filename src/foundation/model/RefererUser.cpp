/*
 * Fills the record's properties from members of the same names and writes them back. Copying goes
 * through toStored and then the constructor, so a field must stand in both lists, under one key,
 * or a copy loses it.
 */
#include "foundation/model/RefererUser.h"

#include "foundation/model/RecordReader.h"
#include "foundation/model/RecordWriter.h"

using namespace Qt::StringLiterals;

RefererUser::RefererUser(const QJsonValue& value)
{
    RecordReader r(value);
    r.text(mobile_id, "mobile_id"_L1);
    r.text(customer_id, "customer_id"_L1);
    r.integer(id_type, "id_type"_L1);
    r.text(id_number, "id_number"_L1);
    // The fallback serves a missing member or an object or array; a null or empty text does not
    // bring it in.
    r.text(bank_code, "bank_code"_L1, u"014"_s);
    r.text(bank_account_number, "bank_account_number"_L1);
    r.text(bank_account_name, "bank_account_name"_L1);
    r.text(reference_number, "reference_number"_L1);
    r.integer(status, "status"_L1);
}

QJsonObject RefererUser::toStored() const
{
    return RecordWriter()
        .put("mobile_id"_L1, mobile_id)
        .put("customer_id"_L1, customer_id)
        .put("id_type"_L1, id_type)
        .put("id_number"_L1, id_number)
        .put("bank_code"_L1, bank_code)
        .put("bank_account_number"_L1, bank_account_number)
        .put("bank_account_name"_L1, bank_account_name)
        .put("reference_number"_L1, reference_number)
        .put("status"_L1, status)
        .object();
}
