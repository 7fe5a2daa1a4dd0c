/*
 * Converts a message body between its optional text members and XML. One table pairs element names
 * with members; toXML walks it to write and setBody looks names up in it to read, so both
 * directions stay in step. The make functions fill new bodies, and message text is kept in Base64,
 * which encodeText applies and decodedText undoes.
 */
#include "chat/models/ChatMessageBodyModel.h"

#include "chat/models/ChatMessageType.h"

#include <QDomDocument>
#include <QLocale>
#include <QXmlStreamWriter>
#include <array>

namespace {
struct FieldName
{
    const char* name;
    OptText ChatMessageBodyModel::*member;
};

// The member's own name becomes the element name, so renaming a member changes the XML.
#define BODY_FIELD(f) FieldName{#f, &ChatMessageBodyModel::f}
// The order here is the order of elements in toXML. A member left out is neither written nor read,
// and the size must match the number of entries, since a spare slot would hold null pointers.
const std::array<FieldName, 16> Fields = {
    BODY_FIELD(message_type),       BODY_FIELD(message_id),         BODY_FIELD(duration),
    BODY_FIELD(emoticon_id),        BODY_FIELD(image_thumb),        BODY_FIELD(image_url),
    BODY_FIELD(location_latitude),  BODY_FIELD(location_longitude), BODY_FIELD(location_location),
    BODY_FIELD(read_message_id),    BODY_FIELD(sticker_package_id), BODY_FIELD(sticker_id),
    BODY_FIELD(sticker_url),        BODY_FIELD(text),               BODY_FIELD(video_thumb),
    BODY_FIELD(video_url),
};
#undef BODY_FIELD
} // namespace

QString ChatMessageBodyModel::toXML(const QString& rootName) const
{
    QString out;
    QXmlStreamWriter w(&out);
    w.writeStartElement(rootName);
    for (const FieldName& f : Fields) {
        const OptText& value = this->*f.member;
        // An empty text still gets an element; only an absent one is skipped.
        if (value)
            w.writeTextElement(QLatin1String(f.name), *value);
    }
    w.writeEndElement();
    return out;
}

OptText* ChatMessageBodyModel::field(const QString& name)
{
    for (const FieldName& f : Fields) {
        if (name == QLatin1String(f.name))
            return &(this->*f.member);
    }
    return nullptr;
}

void ChatMessageBodyModel::setBody(const QDomElement& root)
{
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        // localName() is empty for nodes built without namespace support, so the full tag name
        // stands in.
        const QString name = e.localName().isEmpty() ? e.tagName() : e.localName();
        if (OptText* f = field(name))
            *f = e.text();
    }
}

bool ChatMessageBodyModel::setBody(const QString& xmlText)
{
    QDomDocument doc;
    // The flag turns on namespace processing, so a prefixed child is matched by its local name.
    if (!doc.setContent(xmlText, true))
        return false;
    setBody(doc.documentElement());
    return true;
}

QString ChatMessageBodyModel::decodedText() const
{
    if (!text)
        return {};
    return QString::fromUtf8(QByteArray::fromBase64(text->toLatin1()));
}

QString ChatMessageBodyModel::encodeText(const QString& plain)
{
    // Hi becomes SGk=; Base64 is plain ASCII, so Latin-1 loses nothing.
    return QString::fromLatin1(plain.toUtf8().toBase64());
}

ChatMessageBodyModelPtr ChatMessageBodyModel::makeText(const QString& messageId,
                                                       const QString& plain)
{
    auto b = std::make_shared<ChatMessageBodyModel>();
    b->message_id = messageId;
    b->message_type = ChatMessageType::TEXT;
    b->text = encodeText(plain);
    return b;
}

ChatMessageBodyModelPtr ChatMessageBodyModel::makeImage(const QString& messageId,
                                                        const QString& imageId)
{
    auto b = std::make_shared<ChatMessageBodyModel>();
    b->message_id = messageId;
    b->message_type = ChatMessageType::IMAGE;
    b->image_thumb = imageId;
    b->image_url = imageId;
    return b;
}

// Audio carries its id in the video members. 3.0 seconds give "3" and 2.5 give "2.5"; the f format
// never switches to an exponent.
ChatMessageBodyModelPtr ChatMessageBodyModel::makeAudio(const QString& messageId,
                                                        const QString& videoId, double seconds)
{
    auto b = std::make_shared<ChatMessageBodyModel>();
    b->message_id = messageId;
    b->message_type = ChatMessageType::AUDIO;
    b->video_thumb = videoId;
    b->video_url = videoId;
    // The shortest decimal text: a whole number has no fraction.
    b->duration = QString::number(seconds, 'f', QLocale::FloatingPointShortest);
    return b;
}
