// Fuzzes the chat message body: any text read as a body either is refused whole or sets
// fields whose XML reads again; from there the XML is stable (a first pass may turn a
// carriage return of a field into a line feed, as XML reading does).
#include "chat/models/ChatMessageBodyModel.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    ChatMessageBodyModel body;
    if (!body.setBody(text)) {
        if (body.toXML() != ChatMessageBodyModel().toXML())
            std::abort();
        return 0;
    }
    (void)body.decodedText();
    ChatMessageBodyModel again;
    if (!again.setBody(body.toXML()))
        std::abort();
    const QString xml = again.toXML();
    ChatMessageBodyModel third;
    if (!third.setBody(xml) || third.toXML() != xml)
        std::abort();
    (void)ChatMessageBodyModel::encodeText(text);
    return 0;
}
