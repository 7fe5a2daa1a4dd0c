#include "xmpp/XmppElement.h"

XmppElement::XmppElement(const QString& name, const QString& ns) : m_name(name), m_ns(ns) {}

QString XmppElement::attribute(const QString& name) const
{
    for (const auto& a : m_attributes) {
        if (a.first == name)
            return a.second;
    }
    return QString();
}

bool XmppElement::hasAttribute(const QString& name) const
{
    for (const auto& a : m_attributes) {
        if (a.first == name)
            return true;
    }
    return false;
}

XmppElement& XmppElement::setAttribute(const QString& name, const QString& value)
{
    for (auto& a : m_attributes) {
        if (a.first == name) {
            a.second = value;
            return *this;
        }
    }
    m_attributes.append({name, value});
    return *this;
}

XmppElement XmppElement::child(const QString& name, const QString& ns) const
{
    for (const auto& c : m_children) {
        if (c.m_name == name && (ns.isNull() || c.m_ns == ns))
            return c;
    }
    return XmppElement();
}

bool XmppElement::hasChild(const QString& name, const QString& ns) const
{
    for (const auto& c : m_children) {
        if (c.m_name == name && (ns.isNull() || c.m_ns == ns))
            return true;
    }
    return false;
}

XmppElement& XmppElement::appendChild(const XmppElement& child)
{
    m_textOpen = false;
    m_children.append(child);
    return *this;
}

XmppElement& XmppElement::appendText(const QString& text)
{
    if (m_textOpen && !m_texts.isEmpty())
        m_texts.last().append(text);
    else
        m_texts.append(text);
    m_textOpen = true;
    return *this;
}

static bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

QString XmppElement::escape(const QString& text, bool attribute)
{
    QString out;
    out.reserve(text.size());
    for (char32_t c : text.toUcs4()) {
        if (!isXmlChar(c))
            continue;
        switch (c) {
        case U'&':
            out += QLatin1String("&amp;");
            break;
        case U'<':
            out += QLatin1String("&lt;");
            break;
        case U'>':
            out += QLatin1String("&gt;");
            break;
        case U'"':
            out += attribute ? QLatin1String("&quot;") : QLatin1String("\"");
            break;
        case U'\'':
            out += attribute ? QLatin1String("&apos;") : QLatin1String("'");
            break;
        default:
            out += QString::fromUcs4(&c, 1);
        }
    }
    return out;
}

QString XmppElement::toXml(const QString& parentNs) const
{
    QString out;
    write(out, parentNs);
    return out;
}

void XmppElement::write(QString& out, const QString& parentNs) const
{
    out += QLatin1Char('<') + m_name;
    if (m_ns != parentNs)
        out += QLatin1String(" xmlns=\"") + escape(m_ns, true) + QLatin1Char('"');
    for (const auto& a : m_attributes)
        out += QLatin1Char(' ') + a.first + QLatin1String("=\"") + escape(a.second, true) +
               QLatin1Char('"');
    if (m_children.isEmpty() && m_texts.isEmpty()) {
        out += QLatin1String("/>");
        return;
    }
    out += QLatin1Char('>');
    // Exact for the trees the client builds (text only in leaves); mixed content keeps
    // its pieces and children but not their exact interleaving.
    const qsizetype n = qMax(m_texts.size(), m_children.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (i < m_texts.size())
            out += escape(m_texts.at(i), false);
        if (i < m_children.size())
            m_children.at(i).write(out, m_ns);
    }
    out += QLatin1String("</") + m_name + QLatin1Char('>');
}
