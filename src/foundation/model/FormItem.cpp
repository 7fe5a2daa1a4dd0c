#include "foundation/model/FormItem.h"

#include "foundation/model/RecordReader.h"
#include "foundation/model/RecordWriter.h"

using namespace Qt::StringLiterals;

FormItem::FormItem(const QJsonValue& value)
{
    RecordReader r(value);
    r.text(key, "key"_L1);
    r.text(type, "type"_L1);
    r.text(label, "label"_L1);
    r.raw(this->value, "value"_L1);
    r.text(prompt, "prompt"_L1);
    r.yesNo(display_password, "display_password"_L1);
    r.yesNo(is_email, "is_email"_L1);
    r.text(selected_value, "selected_value"_L1);
    r.raw(restrict_input, "restrict"_L1);
    r.raw(action, "action"_L1);
    r.trueText(mandatory, "mandatory"_L1);
}

QJsonObject FormItem::toStored() const
{
    return RecordWriter()
        .put("key"_L1, key)
        .put("type"_L1, type)
        .put("label"_L1, label)
        .put("value"_L1, value)
        .put("prompt"_L1, prompt)
        .put("display_password"_L1, display_password)
        .put("is_email"_L1, is_email)
        .put("selected_value"_L1, selected_value)
        .put("restrict_input"_L1, restrict_input)
        .put("action"_L1, action)
        .putTrueText("mandatory"_L1, mandatory)
        .object();
}
