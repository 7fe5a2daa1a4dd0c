#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

class QListView;
class ThumbnailStore;

// A grand prize of the referral programme: its picture, its title, a rule under the row;
// the selected prize also shows its description under the title.
class ItemGrandPrizeRenderer : public QStyledItemDelegate
{
    Q_OBJECT
public:
    enum Role
    {
        TitleRole = Qt::UserRole + 1,
        DescriptionRole,
        ThumbnailRole // the server's address as given
    };
    static constexpr int thumbnailWidth = 200;
    static constexpr int THUMBNAIL_HEIGHT = 120;

    // Paints into list, whose pictures it loads for the rows it paints.
    explicit ItemGrandPrizeRenderer(QListView* list);

    // A row picture's address: the server's with "&w=<width>" unless it names a width.
    static QString pictureAddress(const QString& thumbnail, int width);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QRect textArea(const QRect& row) const;
    QPointer<QListView> m_list;
    ThumbnailStore* m_pictures;
};
