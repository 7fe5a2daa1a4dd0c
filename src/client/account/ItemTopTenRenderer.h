#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

class QListView;
class ThumbnailStore;

// A top-ten entry of the referral programme: its picture, its rank, name and figure, and a
// rule under the row; the viewer's own entry (one carrying "selected") is highlighted.
class ItemTopTenRenderer : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // The entry as the server sent it (a QJsonObject).
    static constexpr int EntryRole = Qt::UserRole + 1;
    static constexpr int thumbnailWidth = 100;
    static constexpr int HEIGHT = 76;
    static constexpr double CURRENT_USER_ALPHA = 0.5;

    explicit ItemTopTenRenderer(QListView* list);

    // "current_user" for an entry with a key "selected" (whatever its value), else "default".
    static QString stateOf(const QModelIndex& index);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QPointer<QListView> m_list;
    ThumbnailStore* m_pictures;
};
