#pragma once

#include "chat/models/AbstractModel.h"

#include <QDomElement>
#include <QString>
#include <memory>

class ChatMessageBodyModel;
using ChatMessageBodyModelPtr = std::shared_ptr<ChatMessageBodyModel>;

// The content of one chat message: the XML document carried as a message's body text.
// Every field is absent until set.
class ChatMessageBodyModel
{
public:
    OptText message_type;
    OptText message_id;
    OptText duration;
    OptText emoticon_id;
    OptText image_thumb;
    OptText image_url;
    OptText location_latitude;
    OptText location_longitude;
    OptText location_location;
    OptText read_message_id;
    OptText sticker_package_id;
    OptText sticker_id;
    OptText sticker_url;
    OptText text; // Base64 of the UTF-8 bytes
    OptText video_thumb;
    OptText video_url;

    // One child element per field with a value, its text escaped as character data.
    QString toXML(const QString& rootName = QStringLiteral("body")) const;
    // Each child of the root named like a field sets that field (a later one wins);
    // other elements are ignored and fields without an element keep their value.
    void setBody(const QDomElement& root);
    // Reads a body text; false (and nothing set) when it is not well-formed XML.
    bool setBody(const QString& xmlText);

    // The message text of a TEXT body, decoded; empty when there is none.
    QString decodedText() const;
    static QString encodeText(const QString& plain);

    // Bodies of the kinds this client sends.
    static ChatMessageBodyModelPtr makeText(const QString& messageId, const QString& plain);
    static ChatMessageBodyModelPtr makeImage(const QString& messageId, const QString& imageId);
    static ChatMessageBodyModelPtr makeAudio(const QString& messageId, const QString& videoId,
                                             double seconds);

private:
    OptText* field(const QString& name);
};
