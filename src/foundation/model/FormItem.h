#pragma once

#include "foundation/model/RecordList.h"
#include "foundation/model/Text.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QProperty>
#include <memory>

// One field of a server-described form.
class FormItem
{
public:
    FormItem() = default;
    explicit FormItem(const QJsonValue& value);
    // A copy made through the stored copy, as the construction rule copies records.
    explicit FormItem(const FormItem& other) : FormItem(QJsonValue(other.toStored())) {}
    FormItem& operator=(const FormItem&) = delete;

    QJsonObject toStored() const;

    QProperty<Text> key;
    QProperty<Text> type;
    QProperty<Text> label;
    QProperty<QJsonValue> value{QJsonValue::Undefined};
    QProperty<Text> prompt;
    QProperty<bool> display_password{};
    QProperty<bool> is_email{};
    QProperty<Text> selected_value;
    QProperty<QJsonValue> restrict_input{QJsonValue::Undefined};
    QProperty<QJsonValue> action{QJsonValue::Undefined};
    QProperty<bool> mandatory{};
};

using FormItemPtr = std::shared_ptr<FormItem>;
