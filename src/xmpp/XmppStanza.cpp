/*
 * Wraps one parsed element and answers questions about its content. The constructor collects the
 * plain children once for the generic lookups, while named accessors such as body() search the
 * element on each call. The two paths read text differently: the list keeps lastText(), the named
 * accessors return text().
 */
#include "xmpp/XmppStanza.h"

#include "xmpp/XmppNamespaces.h"

// An empty namespace counts as the client one, so an element built without a namespace matches
// too.
static bool isPlain(const XmppElement& e)
{
    return e.ns().isEmpty() || e.ns() == XmppNs::Client;
}

XmppStanza::XmppStanza(const XmppElement& element) : m_element(element)
{
    for (const auto& c : m_element.children()) {
        if (isPlain(c))
            m_plain.append({c.name(), c.lastText()});
    }
}

std::optional<PlainChild> XmppStanza::lastPlainChild() const
{
    if (m_plain.isEmpty())
        return std::nullopt;
    return m_plain.last();
}

std::optional<QString> XmppStanza::plainText(const QString& name) const
{
    for (const auto& p : m_plain) {
        if (p.name == name)
            return p.text;
    }
    return std::nullopt;
}

static QString firstPlainText(const XmppElement& e, const QString& name)
{
    // The first match in document order wins; without a match the result is a null string, which
    // also counts as empty.
    for (const auto& c : e.children()) {
        if (c.name() == name && isPlain(c))
            return c.text();
    }
    return QString();
}

QString XmppStanza::body() const
{
    return firstPlainText(m_element, QStringLiteral("body"));
}
QString XmppStanza::subject() const
{
    return firstPlainText(m_element, QStringLiteral("subject"));
}
QString XmppStanza::thread() const
{
    return firstPlainText(m_element, QStringLiteral("thread"));
}
QString XmppStanza::show() const
{
    return firstPlainText(m_element, QStringLiteral("show"));
}
QString XmppStanza::status() const
{
    return firstPlainText(m_element, QStringLiteral("status"));
}

int XmppStanza::priority() const
{
    bool ok = false;
    const int p = firstPlainText(m_element, QStringLiteral("priority")).trimmed().toInt(&ok);
    // Text that is no integer gives 0 and other values are clamped: "200" becomes 127, "high"
    // becomes 0.
    return ok ? qBound(-128, p, 127) : 0;
}

bool XmppStanza::hasMucUser() const
{
    return m_element.hasChild(QStringLiteral("x"), XmppNs::MucUser);
}

XmppError XmppStanza::error() const
{
    XmppError err;
    err.kind = XmppError::Stanza;
    const XmppElement e = m_element.child(QStringLiteral("error"));
    if (e.isNull()) {
        err.condition = QStringLiteral("undefined-condition");
        return err;
    }
    err.type = e.attribute(QStringLiteral("type"));
    err.code = e.attribute(QStringLiteral("code")).toInt();
    err.readChildren(e, XmppNs::Stanzas);
    if (err.message.isEmpty())
        err.message = e.text().trimmed();
    return err;
}
