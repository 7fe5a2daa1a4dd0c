#pragma once

#include <QString>

// The kinds of chat message: the text that travels as message_type and is stored as
// chat_type. Lower-case words, as the other clients of the chat server write them.
namespace ChatMessageType {
inline const QString TEXT = QStringLiteral("text");
inline const QString IMAGE = QStringLiteral("image");
inline const QString VIDEO = QStringLiteral("video");
inline const QString AUDIO = QStringLiteral("audio");
} // namespace ChatMessageType
