#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// One XML element of the stream: a small tree kept for each received stanza and built for
// each sent one. Text is kept as pieces: adjacent character data is one piece, a child
// element ends a piece.
class XmppElement
{
public:
    XmppElement() = default;
    explicit XmppElement(const QString& name, const QString& ns = QString());

    bool isNull() const { return m_name.isEmpty(); }
    const QString& name() const { return m_name; }
    const QString& ns() const { return m_ns; }

    QString attribute(const QString& name) const;
    bool hasAttribute(const QString& name) const;
    XmppElement& setAttribute(const QString& name, const QString& value);
    const QList<QPair<QString, QString>>& attributes() const { return m_attributes; }

    const QList<XmppElement>& children() const { return m_children; }
    // The first child of that name (and namespace, when one is given), or a null element.
    XmppElement child(const QString& name, const QString& ns = QString()) const;
    bool hasChild(const QString& name, const QString& ns = QString()) const;
    XmppElement& appendChild(const XmppElement& child);

    // All direct text, and the last piece of it.
    QString text() const { return m_texts.join(QString()); }
    QString lastText() const { return m_texts.isEmpty() ? QString() : m_texts.last(); }
    // Text appended right after text joins its piece; after a child it starts a new one.
    XmppElement& appendText(const QString& text);

    // The XML text of the element. The namespace is declared where it differs from the
    // parent's; characters that XML cannot carry are dropped.
    QString toXml(const QString& parentNs = QString()) const;
    static QString escape(const QString& text, bool attribute);

private:
    void write(QString& out, const QString& parentNs) const;

    QString m_name;
    QString m_ns;
    QList<QPair<QString, QString>> m_attributes;
    QList<XmppElement> m_children;
    QStringList m_texts;
    bool m_textOpen = false;
};
