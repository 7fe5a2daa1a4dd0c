#pragma once

#include "client/chat/ChatRowRenderer.h"

#include <QImage>

class ThumbnailStore;

namespace chat {

// A chat room of the history: its picture and name. Pictures load for the rows drawn, once
// per address.
class ChatRoomHistoryItemRenderer : public ChatRowRenderer
{
    Q_OBJECT
public:
    explicit ChatRoomHistoryItemRenderer(IndexView* panel, QObject* parent = nullptr);

    QString summary(const QVariantMap& record) const override;
    // The picture shown for the record, null while none is there.
    QImage thumbnail(const QVariantMap& record) const;

protected:
    void paintExtra(QPainter* painter, const QRect& summaryRect,
                    const QVariantMap& record) const override;
    int leadingWidth() const override;

private:
    ThumbnailStore* m_pictures; // one request per address: the pictures load side by side
};

} // namespace chat
