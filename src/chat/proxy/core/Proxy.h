#pragma once

#include "chat/manager/SqlCondition.h"
#include "chat/manager/SqlQueryResult.h"
#include "chat/manager/SqlTableScheme.h"

#include <QJsonObject>
#include <QStringList>
#include <optional>

// A row object of one chat table: one public field per column, bound by name so that a
// row can be loaded, saved and copied from a server record. Text fields keep "absent"
// (no value at all) apart from the empty text. Not copyable: the bindings point into it.
class Proxy
{
public:
    using Text = std::optional<QString>;

    virtual ~Proxy() = default;
    Proxy(const Proxy&) = delete;
    Proxy& operator=(const Proxy&) = delete;

    QString table_name;
    SqlTableScheme _table;
    std::optional<QList<QVariantMap>> _data; // the rows of its last own select

    // The first row of `_data` into the fields named like its columns.
    void initializeData();
    SqlQueryResult destroyScheme();
    SqlQueryResult resetScheme(bool dropFirst = false);
    // Text fields named like keys of the record take their values as text; numbers stay.
    void setupValuesFromModel(const QJsonObject& object);
    // Without a key: always a new row. Table classes save by their key.
    virtual SqlQueryResult save();
    SqlQueryResult removeAll(const SqlConditions& conditions = {});
    QStringList getProperties() const;
    QList<SqlValue> getValues() const;

    bool hasField(const QString& name) const;
    // A field's value: QString or int, or an invalid QVariant for an absent text.
    QVariant fieldValue(const QString& name) const;
    // Sets a field from a database or XML value; a null value makes a text field absent.
    void setFieldValue(const QString& name, const QVariant& value);

protected:
    explicit Proxy(const QString& tableName = QStringLiteral("abstract"));
    void bind(const QString& name, Text& field);
    void bind(const QString& name, int& field);
    // The table classes call this once their fields are bound: columns, then the table.
    void setUp();
    // Adds the columns; here every bound field as VARCHAR DEFAULT '' accepting NULL.
    virtual void initializeTable();
    void addColumns(const QStringList& names, const QString& type);

    SqlConditions keyConditions(const QStringList& keys) const;
    SqlQueryResult saveByKeys(const QStringList& keys);
    // Loads the first row whose column holds the value; false when none (or refused).
    bool selectFirst(const QString& column, const QString& value);
    // DELETE of the rows whose columns equal this object's fields.
    SqlQueryResult deleteWhereFields(const QStringList& columns);

private:
    struct Binding
    {
        QString name;
        Text* text = nullptr;
        int* number = nullptr;
    };
    const Binding* binding(const QString& name) const;
    QList<Binding> m_fields;
};

// Binds a public field under its own name.
#define PROXY_FIELD(f) bind(QStringLiteral(#f), f)
