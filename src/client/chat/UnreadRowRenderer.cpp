/*
 * Turns a record into a row's name, unread badge and control captions, steered by the field names
 * and caption keys given at construction, so different kinds of entry can share it.
 */
#include "client/chat/UnreadRowRenderer.h"

namespace chat {

UnreadRowRenderer::UnreadRowRenderer(IndexView* panel, QObject* parent, QStringList nameFields,
                                     QStringList captionKeys)
    : ChatRowRenderer(panel, parent), m_nameFields(std::move(nameFields)),
      m_captionKeys(std::move(captionKeys))
{
}

QString UnreadRowRenderer::unreadBadge(const QVariantMap& record)
{
    bool whole = false;
    // Goes through text, so the number 3 and the string "3" both give "3"; "0", "-1", "2.5", a
    // missing field or a number too large for int give no badge.
    const int count = record.value(QStringLiteral("count_unread")).toString().toInt(&whole);
    return whole && count > 0 ? QString::number(count) : QString();
}

QString UnreadRowRenderer::summary(const QVariantMap& record) const
{
    // The order of the fields is their priority.
    for (const QString& field : m_nameFields) {
        const QString name = record.value(field).toString();
        if (!name.isEmpty())
            return name;
    }
    return {};
}

QStringList UnreadRowRenderer::actionCaptions(const QVariantMap&) const
{
    QStringList out;
    for (const QString& key : m_captionKeys)
        out << translated(key);
    return out;
}

} // namespace chat
