/*
 * Converts table rows between SQL results, XML elements and the object's bound fields. Elements
 * and columns are matched by name, and names without a bound field are skipped, so a row's id is
 * dropped unless a field is bound to it. Outgoing elements are created by m_doc but not attached
 * to it; the caller places them.
 */
#include "chat/proxy/core/AbstractProxy.h"

#include "chat/manager/SqlDataManager.h"

void AbstractProxy::inserRowsfromXML(const QDomElement& list)
{
    for (QDomElement e = list.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        inserRowfromXML(e);
}

QDomElement AbstractProxy::getRowAsXML(const SqlConditions& conditions)
{
    // A table named friend gives a friends element holding friend elements. A refused select
    // brings no rows, which leaves the element empty.
    QDomElement rows = m_doc.createElement(table_name + QLatin1Char('s'));
    const SqlQueryResult r = SqlDataManager::instance()->select(table_name, conditions);
    for (const QVariantMap& row : r.rows)
        rows.appendChild(getXMLFromSQLData(row, {}, table_name));
    return rows;
}

void AbstractProxy::setValuesFromXML(const QDomElement& element)
{
    for (QDomElement e = element.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString name = e.localName().isEmpty() ? e.tagName() : e.localName();
        if (hasField(name))
            setFieldValue(name, e.text());
    }
}

void AbstractProxy::setValuesFromSQLData(const QVariantMap& row, const QString& prefix)
{
    for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
        // The prefix is cut by length and not compared, so the keys must carry it: with prefix c_,
        // c_name becomes name.
        const QString name = it.key().mid(prefix.size());
        if (hasField(name))
            setFieldValue(name, it.value());
    }
}

QDomElement AbstractProxy::textElement(const QString& name, const QString& text)
{
    QDomElement e = m_doc.createElement(name);
    e.appendChild(m_doc.createTextNode(text));
    return e;
}

QDomElement AbstractProxy::getXMLFromSQLData(const QVariantMap& row, const QString& prefix,
                                             const QString& elementName)
{
    QDomElement element = m_doc.createElement(elementName);
    // QVariantMap iterates in key order, so the elements come out sorted by column name and not in
    // table order. A NULL column becomes an empty element.
    for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
        const QString name = it.key().mid(prefix.size());
        if (hasField(name))
            element.appendChild(textElement(name, it.value().toString()));
    }
    return element;
}

QDomElement AbstractProxy::getXMLFieldValue(const QString& elementName)
{
    QDomElement element = m_doc.createElement(elementName);
    // Follows the order of the bindings; absent and empty texts look alike in the XML.
    for (const QString& name : getProperties())
        element.appendChild(textElement(name, fieldValue(name).toString()));
    return element;
}

QVariantMap AbstractProxy::getPropertyFieldsAndValues(const QString& prefix) const
{
    QStringList names;
    QVariantList values;
    // The lists run in parallel: an absent field still adds an invalid value, so the same position
    // in both means the same field.
    for (const QString& name : getProperties()) {
        names << prefix + name;
        values << fieldValue(name);
    }
    return {{KEY_FIELD_NAMES, names}, {KEY_FIELD_VALUES, values}};
}
