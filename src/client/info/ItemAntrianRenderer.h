#pragma once

#include <QHash>
#include <QImage>
#include <QSet>
#include <QStyledItemDelegate>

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
    QImage picture(const QString& address) const;

    QAbstractItemView* m_view;
    mutable QHash<QString, QImage> m_pictures;
    mutable QSet<QString> m_loading;
};
