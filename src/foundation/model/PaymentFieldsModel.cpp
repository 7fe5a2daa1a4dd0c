#include "foundation/model/PaymentFieldsModel.h"

#include "foundation/model/RecordReader.h"
#include "foundation/model/RecordWriter.h"

using namespace Qt::StringLiterals;

PaymentFieldsModel::PaymentFieldsModel(const QJsonValue& value)
{
    RecordReader r(value);
    r.text(field_name, "field_name"_L1);
    r.text(label, "label"_L1);
    r.text(type, "type"_L1);
    r.text(required, "required"_L1, u"0"_s);
    r.integer(maxlength, "maxlength"_L1, 50);
}

QJsonObject PaymentFieldsModel::toStored() const
{
    return RecordWriter()
        .put("field_name"_L1, field_name)
        .put("label"_L1, label)
        .put("type"_L1, type)
        .put("required"_L1, required)
        .put("maxlength"_L1, maxlength)
        .object();
}
