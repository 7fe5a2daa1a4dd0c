/*
 * Moves values between JSON objects and a record's members through the Field list that fields()
 * builds. Each Field pairs a name with a reader and a writer that refer to the member, so the two
 * loops here need not know the concrete record. A Field must not outlive the record it points
 * into.
 */
#include "chat/models/AbstractModel.h"

#include "foundation/util/Trace.h"

#include <QLocale>

// Returns nullopt on success, also for null and undefined, which empty out; a list or an object
// returns the reason and leaves out untouched. The number 3 reads as "3" and 0.5 as "0.5".
std::optional<QString> AbstractModel::toText(const QJsonValue& value, OptText& out)
{
    switch (value.type()) {
    case QJsonValue::Undefined:
    case QJsonValue::Null:
        out.reset();
        return std::nullopt;
    case QJsonValue::String:
        out = value.toString();
        return std::nullopt;
    case QJsonValue::Double:
        out = QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        return std::nullopt;
    case QJsonValue::Bool:
        out = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        return std::nullopt;
    case QJsonValue::Array:
        return QStringLiteral("a list is not a text");
    case QJsonValue::Object:
        return QStringLiteral("an object is not a text");
    }
    return QStringLiteral("unknown value");
}

AbstractModel::Field AbstractModel::textField(const QString& name, OptText& field)
{
    return {name, [&field]() { return field ? QJsonValue(*field) : QJsonValue(QJsonValue::Null); },
            [&field](const QJsonValue& v) {
                OptText t;
                const auto error = toText(v, t);
                if (!error)
                    field = t;
                return error;
            }};
}

AbstractModel::Field AbstractModel::textField(const QString& name, QProperty<OptText>& field)
{
    return {name,
            [&field]() {
                const OptText t = field.value();
                return t ? QJsonValue(*t) : QJsonValue(QJsonValue::Null);
            },
            [&field](const QJsonValue& v) {
                // toText needs a plain OptText to fill; the assignment below then goes through the
                // property, which notifies its observers.
                OptText t;
                const auto error = toText(v, t);
                if (!error)
                    field = t;
                return error;
            }};
}

void AbstractModel::setViewValuesFromObject(const QJsonObject& object)
{
    // A refusal is traced and the loop goes on, so one bad value does not cost the other fields.
    for (const Field& f : fields()) {
        if (const auto error = f.write(object.value(f.name)))
            qCWarning(lcTrace).noquote()
                << QStringLiteral("Error:") + f.name + QStringLiteral(": ") + *error;
    }
}

QJsonObject AbstractModel::toObject() const
{
    QJsonObject out;
    // fields() is not const because its writers change the record; only the readers run here.
    for (const Field& f : const_cast<AbstractModel*>(this)->fields())
        out.insert(f.name, f.read());
    return out;
}
