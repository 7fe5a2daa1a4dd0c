// libFuzzer target: the stream parser and the stanza readers on arbitrary bytes.
#include "xmpp/XmppStanza.h"
#include "xmpp/XmppStreamParser.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks how the rest is split, as a socket would split it.
    const size_t chunk = 1 + data[0] % 64;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    XmppStreamParser parser(16 * 1024);
    for (qsizetype i = 0; i < bytes.size(); i += qsizetype(chunk)) {
        for (const auto& item : parser.feed(bytes.mid(i, qsizetype(chunk)))) {
            if (item.kind != XmppStreamParser::Item::Element)
                continue;
            const XmppStanza s(item.element);
            (void)s.plainChildren();
            (void)s.lastPlainChild();
            (void)s.hasMucUser();
            (void)s.body();
            (void)s.priority();
            (void)s.error();
            (void)s.element().toXml();
        }
    }
    return 0;
}
