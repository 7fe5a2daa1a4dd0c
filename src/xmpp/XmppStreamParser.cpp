/*
 * Turns arriving bytes into stream items by pulling tokens from a QXmlStreamReader. Open elements
 * below the stream header wait on m_stack; an end tag folds the top one into its parent, or emits
 * it when it is the last one open. m_pendingBytes is zeroed at each point between stanzas. After
 * an error or the stream's end, m_failed makes feed() return nothing until reset().
 */
#include "xmpp/XmppStreamParser.h"

#include "xmpp/XmppNamespaces.h"

XmppStreamParser::XmppStreamParser(qsizetype maxStanzaBytes) : m_maxStanzaBytes(maxStanzaBytes)
{
    reset();
}

void XmppStreamParser::reset()
{
    m_reader.clear();
    m_reader.setNamespaceProcessing(true);
    m_pendingBytes = 0;
    m_opened = false;
    m_failed = false;
    m_stack.clear();
}

void XmppStreamParser::fail(QList<Item>& out, const QString& condition, const QString& message)
{
    // Items completed earlier in the same feed() call stay in the list, ahead of the error.
    m_failed = true;
    m_stack.clear();
    m_reader.clear();
    Item item;
    item.kind = Item::Error;
    item.condition = condition;
    item.message = message;
    out.append(item);
}

QList<XmppStreamParser::Item> XmppStreamParser::feed(const QByteArray& data)
{
    QList<Item> out;
    if (m_failed || data.isEmpty())
        return out;
    // Bytes received since the parser was last between stanzas: bounds what the reader
    // and the open elements can hold, however the data is split.
    m_pendingBytes += data.size();
    // The whole chunk is counted before any of it is parsed, so a single call cannot carry more
    // than the cap, however many stanzas it holds.
    if (m_pendingBytes > m_maxStanzaBytes) {
        fail(out, QStringLiteral("policy-violation"),
             QStringLiteral("A stanza exceeds the size limit"));
        return out;
    }
    m_reader.addData(data);
    while (!m_failed) {
        const auto token = m_reader.readNext();
        if (m_reader.hasError()) {
            // The reader recovers from this error once addData() supplies more input, so it is the
            // one error that does not fail the stream.
            if (m_reader.error() == QXmlStreamReader::PrematureEndOfDocumentError)
                break; // wait for more data
            fail(out, QStringLiteral("not-well-formed"), m_reader.errorString());
            break;
        }
        switch (token) {
        case QXmlStreamReader::StartDocument:
        case QXmlStreamReader::NoToken:
            break;
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
        case QXmlStreamReader::EntityReference:
            fail(out, QStringLiteral("restricted-xml"),
                 QStringLiteral("The stream carries restricted XML"));
            break;
        case QXmlStreamReader::StartElement: {
            XmppElement e(m_reader.name().toString(), m_reader.namespaceUri().toString());
            // Qualified names keep their prefix, so xml:lang is stored under that full name.
            for (const auto& a : m_reader.attributes())
                e.setAttribute(a.qualifiedName().toString(), a.value().toString());
            if (!m_opened) {
                if (e.name() != QLatin1String("stream") || e.ns() != XmppNs::Stream) {
                    fail(out, QStringLiteral("invalid-namespace"),
                         QStringLiteral("The stream does not open with a stream header"));
                    break;
                }
                // The header is not pushed on the stack. An empty stack therefore means "between
                // stanzas", and an end tag met there closes the stream.
                m_opened = true;
                m_pendingBytes = 0;
                Item item;
                item.kind = Item::StreamOpen;
                item.element = e;
                out.append(item);
                break;
            }
            // With MaxDepth at 32, a start tag is refused when 32 elements are already open.
            if (m_stack.size() >= MaxDepth) {
                fail(out, QStringLiteral("policy-violation"),
                     QStringLiteral("A stanza is nested too deeply"));
                break;
            }
            m_stack.append(e);
            break;
        }
        case QXmlStreamReader::EndElement:
            if (m_stack.isEmpty()) {
                Item item;
                item.kind = Item::StreamClose;
                out.append(item);
                m_failed = true; // nothing may follow the stream's end
                break;
            }
            if (m_stack.size() == 1) {
                Item item;
                item.kind = Item::Element;
                item.element = m_stack.takeLast();
                out.append(item);
                m_pendingBytes = 0;
            } else {
                // A child is attached when it ends, so its own children and text are complete by
                // then.
                XmppElement done = m_stack.takeLast();
                m_stack.last().appendChild(done);
            }
            break;
        case QXmlStreamReader::Characters:
            if (m_stack.isEmpty()) {
                if (!m_reader.isWhitespace()) {
                    fail(out, QStringLiteral("not-well-formed"),
                         QStringLiteral("Text outside a stanza"));
                    break;
                }
                m_pendingBytes = 0; // white space between stanzas (keep-alives)
            } else {
                m_stack.last().appendText(m_reader.text().toString());
            }
            break;
        case QXmlStreamReader::EndDocument:
        case QXmlStreamReader::Invalid:
            break;
        }
    }
    return out;
}
