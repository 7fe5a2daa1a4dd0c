#pragma once

#include "xmpp/XmppElement.h"

#include <QByteArray>
#include <QList>
#include <QXmlStreamReader>

// Incremental reader of one XMPP stream: bytes go in as they arrive, the stream header,
// each complete top-level element and the stream's end come out. Restricted XML (DTDs,
// comments, processing instructions, unknown entities), a stanza over the byte cap or
// nested too deep is an error, after which the parser reports nothing more.
class XmppStreamParser
{
public:
    struct Item
    {
        enum Kind
        {
            StreamOpen,
            Element,
            StreamClose,
            Error
        };
        Kind kind = Error;
        // StreamOpen: the header (attributes only); Element: the whole element.
        XmppElement element;
        // Error: an XMPP stream error condition and a message.
        QString condition;
        QString message;
    };

    static constexpr qsizetype DefaultMaxStanzaBytes = 512 * 1024;
    static constexpr int MaxDepth = 32;

    explicit XmppStreamParser(qsizetype maxStanzaBytes = DefaultMaxStanzaBytes);

    QList<Item> feed(const QByteArray& data);
    // Starts over for a new stream (after STARTTLS or SASL success).
    void reset();

    bool failed() const { return m_failed; }
    // True while a top-level element has begun and not yet ended.
    bool insideStanza() const { return !m_stack.isEmpty(); }

private:
    void fail(QList<Item>& out, const QString& condition, const QString& message);

    QXmlStreamReader m_reader;
    qsizetype m_maxStanzaBytes;
    qsizetype m_pendingBytes = 0;
    bool m_opened = false;
    bool m_failed = false;
    QList<XmppElement> m_stack;
};
