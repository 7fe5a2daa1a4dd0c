#pragma once

#include "chat/proxy/core/Proxy.h"

#include <QDomDocument>
#include <QDomElement>

// The base of every chat table class: a row object with XML import and export of rows.
class AbstractProxy : public Proxy
{
public:
    static inline const QString KEY_FIELD_NAMES = QStringLiteral("ABSTRACT_MODEL_FIELD_NAMES");
    static inline const QString KEY_FIELD_VALUES = QStringLiteral("ABSTRACT_MODEL_FIELD_VALUES");

    // Hands each child element of the list to inserRowfromXML.
    void inserRowsfromXML(const QDomElement& list);
    // <table>s holding one <table> element per selected row.
    QDomElement getRowAsXML(const SqlConditions& conditions = {});
    void setValuesFromXML(const QDomElement& element);
    void setValuesFromSQLData(const QVariantMap& row, const QString& prefix = {});
    QDomElement getXMLFromSQLData(const QVariantMap& row, const QString& prefix = {},
                                  const QString& elementName = QStringLiteral("Row"));
    QDomElement getXMLFieldValue(const QString& elementName = QStringLiteral("Row"));
    QVariantMap getPropertyFieldsAndValues(const QString& prefix = {}) const;

protected:
    using Proxy::Proxy;
    virtual void inserRowfromXML(const QDomElement& element) { Q_UNUSED(element) }

private:
    QDomElement textElement(const QString& name, const QString& text);
    QDomDocument m_doc;
};
