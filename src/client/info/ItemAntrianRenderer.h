#pragma once

#include <QStyledItemDelegate>

class ThumbnailStore;

// A tile of the queue board: the entry's picture (300 by 200, through the thumbnail cache
// with the prefix "_300") and two lines, the ride's name and its queue.
class ItemAntrianRenderer : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int EntryRole = Qt::UserRole + 1;
    int thumbnailWidth = 300;
    int thumbnailHeight = 200;

    explicit ItemAntrianRenderer(QAbstractItemView* view);

    // The two lines of an entry.
    static QString firstLine(const QJsonObject& entry);
    static QString secondLine(const QJsonObject& entry);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QAbstractItemView* m_view;
    // One request per address: the tiles' pictures load side by side.
    ThumbnailStore* m_pictures;
};
