#include "foundation/model/Customer.h"

#include "foundation/model/RecordReader.h"
#include "foundation/model/RecordWriter.h"

using namespace Qt::StringLiterals;

Customer::Customer(const QJsonValue& value)
{
    RecordReader r(value);
    r.text(customer_id, "customer_id"_L1);
    r.text(mobile_id, "mobile_id"_L1);
    r.text(email, "email"_L1);
    r.text(user_id, "user_id"_L1);
    r.text(password, "password"_L1);
    r.text(first_name, "first_name"_L1);
    r.text(last_name, "last_name"_L1);
    r.text(display_name, "display_name"_L1);
    r.integer(status, "status"_L1);
    r.integer(allow_survey, "allow_survey"_L1);
    r.text(mobile_no, "mobile_no"_L1);
    r.text(bod, "bod"_L1);
    r.text(gender, "gender"_L1);
    // A text or a number there is no membership.
    if (r.member("reference_user"_L1).isObject())
        r.record(referer_user, "reference_user"_L1);
}

QJsonObject Customer::toStored() const
{
    return RecordWriter()
        .put("customer_id"_L1, customer_id)
        .put("mobile_id"_L1, mobile_id)
        .put("email"_L1, email)
        .put("user_id"_L1, user_id)
        .put("password"_L1, password)
        .put("first_name"_L1, first_name)
        .put("last_name"_L1, last_name)
        .put("display_name"_L1, display_name)
        .put("status"_L1, status)
        .put("allow_survey"_L1, allow_survey)
        .put("mobile_no"_L1, mobile_no)
        .put("bod"_L1, bod)
        .put("gender"_L1, gender)
        .putRecord("referer_user"_L1, referer_user)
        .object();
}
