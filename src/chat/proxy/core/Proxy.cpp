/*
 * Maps a table row onto members of the object. bind() records where each named text or number
 * lives, setUp() turns those bindings into columns and creates the table, and the accessors move
 * values through the bindings. Saving and deleting read the members and pass them to the shared
 * SqlDataManager; loading goes through _data, whose first row initializeData() copies back. Bind
 * first, then call setUp() once, before rows are read or written.
 */
#include "chat/proxy/core/Proxy.h"

#include "chat/manager/SqlDataManager.h"
#include "chat/manager/SqlFieldType.h"
#include "foundation/util/Trace.h"

#include <QJsonArray>
#include <QJsonDocument>

Proxy::Proxy(const QString& tableName) : table_name(tableName), _table(tableName) {}

// Keeps the member's address, so the member must live as long as the binding. Just one of the two
// pointers is set, which is how later code tells a text from a number.
void Proxy::bind(const QString& name, Text& field)
{
    m_fields.append({name, &field, nullptr});
}

void Proxy::bind(const QString& name, int& field)
{
    m_fields.append({name, nullptr, &field});
}

void Proxy::setUp()
{
    // Appends the bound columns to _table, so a second call would list each of them twice.
    initializeTable();
    const SqlQueryResult r = SqlDataManager::instance()->createTable(_table);
    if (!r.ok)
        qCWarning(lcTrace).noquote()
            << "Chat database: cannot create" << table_name << ":" << r.errorText;
}

void Proxy::initializeTable()
{
    // Number fields get a VARCHAR column too; setFieldValue turns the stored text back into an
    // int.
    for (const Binding& b : m_fields)
        _table.addField(b.name, SqlFieldType::VARCHAR, QStringLiteral(""), true);
}

// Adds columns without binding a field, so getProperties() and the saves leave them out unless one
// is bound separately. Call it before setUp() for its create statement to include them.
void Proxy::addColumns(const QStringList& names, const QString& type)
{
    for (const QString& name : names)
        _table.addField(name, type, std::nullopt, true);
}

const Proxy::Binding* Proxy::binding(const QString& name) const
{
    for (const Binding& b : m_fields) {
        if (b.name == name)
            return &b;
    }
    return nullptr;
}

bool Proxy::hasField(const QString& name) const
{
    return binding(name) != nullptr;
}

// An unknown name and an absent text both give an invalid QVariant, which callers test with
// isValid(); a number is always valid.
QVariant Proxy::fieldValue(const QString& name) const
{
    const Binding* b = binding(name);
    if (!b)
        return {};
    if (b->number)
        return *b->number;
    return *b->text ? QVariant(**b->text) : QVariant();
}

void Proxy::setFieldValue(const QString& name, const QVariant& value)
{
    const Binding* b = binding(name);
    if (!b)
        return;
    // An int cannot be absent: a null or unreadable value becomes 0, while a null empties a text.
    if (b->number)
        *b->number = value.toInt();
    else if (!value.isValid() || value.isNull())
        b->text->reset();
    else
        *b->text = value.toString();
}

void Proxy::initializeData()
{
    if (!_data || _data->isEmpty())
        return;
    const QVariantMap& row = _data->first();
    // Only table columns present in the row are copied, so a field missing from it keeps its old
    // value. The row id is skipped even when bound.
    for (const QString& column : _table.fields()) {
        if (column != QLatin1String("id") && hasField(column) && row.contains(column))
            setFieldValue(column, row.value(column));
    }
}

SqlQueryResult Proxy::destroyScheme()
{
    return SqlDataManager::instance()->dropTable(table_name);
}

// Reuses the columns already collected in _table, so setUp() has to run first.
SqlQueryResult Proxy::resetScheme(bool dropFirst)
{
    return SqlDataManager::instance()->createTable(_table, dropFirst);
}

void Proxy::setupValuesFromModel(const QJsonObject& object)
{
    for (const Binding& b : m_fields) {
        // Number fields are skipped, and a text whose name is missing from the object keeps its
        // value.
        if (!b.text || !object.contains(b.name))
            continue;
        const QJsonValue v = object.value(b.name);
        switch (v.type()) {
        case QJsonValue::String:
            *b.text = v.toString();
            break;
        // A JSON null becomes the text null here, whereas setFieldValue empties the field for a
        // null.
        case QJsonValue::Null:
            *b.text = QStringLiteral("null");
            break;
        case QJsonValue::Bool:
            *b.text = v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
            break;
        case QJsonValue::Double:
            *b.text = v.toVariant().toString();
            break;
        case QJsonValue::Object:
            *b.text = QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
            break;
        case QJsonValue::Array:
            *b.text = QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
            break;
        case QJsonValue::Undefined:
            break;
        }
    }
}

SqlQueryResult Proxy::save()
{
    return SqlDataManager::instance()->save(table_name, getProperties(), getValues());
}

SqlQueryResult Proxy::removeAll(const SqlConditions& conditions)
{
    return SqlDataManager::instance()->clearData(table_name, conditions);
}

QStringList Proxy::getProperties() const
{
    QStringList names;
    for (const Binding& b : m_fields)
        names << b.name;
    return names;
}

QList<SqlValue> Proxy::getValues() const
{
    QList<SqlValue> values;
    for (const Binding& b : m_fields) {
        // An absent text still takes a place, since these values are paired by position with the
        // names from getProperties().
        if (b.number)
            values << SqlValue(QVariant(*b.number));
        else if (*b.text)
            values << SqlValue(QVariant(**b.text));
        else
            values << SqlValue();
    }
    return values;
}

SqlConditions Proxy::keyConditions(const QStringList& keys) const
{
    SqlConditions conditions;
    for (const QString& key : keys) {
        const QVariant v = fieldValue(key);
        // An absent key keeps its condition, without a value, so the set of compared columns is
        // never silently shortened.
        conditions.append({key, QStringLiteral("="), v.isValid() ? SqlValue(v) : SqlValue()});
    }
    return conditions;
}

// Key fields serve twice, in the values written and in the conditions that find the row: with key
// account_id holding 7, the condition is account_id = 7.
SqlQueryResult Proxy::saveByKeys(const QStringList& keys)
{
    return SqlDataManager::instance()->save(table_name, getProperties(), getValues(),
                                            keyConditions(keys));
}

bool Proxy::selectFirst(const QString& column, const QString& value)
{
    const SqlQueryResult r = SqlDataManager::instance()->select(
        table_name, {{column, QStringLiteral("="), QVariant(value)}});
    // With no match or a refusal, _data and the fields keep their former contents.
    if (!r.ok || r.rows.isEmpty())
        return false;
    // All matching rows go to _data, but only the first reaches the fields.
    _data = r.rows;
    initializeData();
    return true;
}

SqlQueryResult Proxy::deleteWhereFields(const QStringList& columns)
{
    // Columns a and b of table t give DELETE from t WHERE a=? AND b=?, with the values bound in
    // that order. The list must name at least one column, since WHERE needs a term after it.
    QStringList terms;
    QList<SqlValue> bound;
    for (const QString& column : columns) {
        terms << column + QLatin1String("=?");
        const QVariant v = fieldValue(column);
        // Always compared as text, like the quoted literal it stands for.
        bound << (v.isValid() ? SqlValue(QVariant(v.toString())) : SqlValue());
    }
    return SqlDataManager::instance()->doRawQuery(QLatin1String("DELETE from ") + table_name +
                                                      QLatin1String(" WHERE ") +
                                                      terms.join(QLatin1String(" AND ")),
                                                  bound);
}
