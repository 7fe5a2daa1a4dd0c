#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QProperty>
#include <QString>
#include <functional>
#include <optional>

using OptText = std::optional<QString>;

// Base of the chat's records: fills the public fields from an object by name.
class AbstractModel
{
public:
    virtual ~AbstractModel() = default;

    // Every field in turn takes the value of its name: an absent or null value empties it,
    // numbers and flags become text; a value that does not fit leaves the field as it was
    // and is traced as "Error:" and the reason.
    void setViewValuesFromObject(const QJsonObject& object);
    // The fields by name; an empty field is null.
    QJsonObject toObject() const;

protected:
    struct Field
    {
        QString name;
        std::function<QJsonValue()> read;
        // Assigns the value; returns the reason when it does not fit.
        std::function<std::optional<QString>(const QJsonValue&)> write;
    };
    // The public fields, in their order.
    virtual QList<Field> fields() = 0;

    static Field textField(const QString& name, OptText& field);
    static Field textField(const QString& name, QProperty<OptText>& field);
    // The text a value reads as; the reason when it has none.
    static std::optional<QString> toText(const QJsonValue& value, OptText& out);
};
