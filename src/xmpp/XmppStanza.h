#pragma once

#include "xmpp/XmppElement.h"
#include "xmpp/XmppError.h"

#include <QList>
#include <QString>
#include <optional>

// A child element of a stanza with no namespace of its own, read as its local name and
// the last piece of its text.
struct PlainChild
{
    QString name;
    QString text;
    bool operator==(const PlainChild&) const = default;
};

// A received (or built) message, presence or iq, with the accessors the chat reads.
class XmppStanza
{
public:
    XmppStanza() = default;
    explicit XmppStanza(const XmppElement& element);

    const XmppElement& element() const { return m_element; }
    // "message", "presence" or "iq".
    QString kind() const { return m_element.name(); }
    bool isMessage() const { return kind() == QLatin1String("message"); }
    bool isPresence() const { return kind() == QLatin1String("presence"); }
    bool isIq() const { return kind() == QLatin1String("iq"); }

    QString from() const { return m_element.attribute(QStringLiteral("from")); }
    QString to() const { return m_element.attribute(QStringLiteral("to")); }
    QString id() const { return m_element.attribute(QStringLiteral("id")); }
    QString type() const { return m_element.attribute(QStringLiteral("type")); }

    // Children in the client namespace, standard ones included, in document order.
    const QList<PlainChild>& plainChildren() const { return m_plain; }
    std::optional<PlainChild> lastPlainChild() const;
    // The text of the first plain child of that name, absent when there is none.
    std::optional<QString> plainText(const QString& name) const;

    // Message and presence content.
    QString body() const;
    bool hasBody() const { return !body().isEmpty(); }
    QString subject() const;
    QString thread() const;
    QString show() const;
    QString status() const;
    int priority() const;

    // True when the stanza carries <x xmlns="http://jabber.org/protocol/muc#user">.
    bool hasMucUser() const;

    bool isError() const { return type() == QLatin1String("error"); }
    // The <error/> child read into a report (condition, text, type, code).
    XmppError error() const;

private:
    XmppElement m_element;
    QList<PlainChild> m_plain;
};
