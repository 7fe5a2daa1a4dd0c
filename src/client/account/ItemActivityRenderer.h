#pragma once

#include <QStyledItemDelegate>

// A viewing-history row: its number, the title, resolution, time and device lines, a thin
// rule under it, and the play and picture-in-picture buttons while the row is hovered or
// selected.
class ItemActivityRenderer : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // The data roles of a row.
    enum Role
    {
        TitleRole = Qt::UserRole + 1,
        ResolutionRole,
        TimeRole,
        DeviceRole
    };

    explicit ItemActivityRenderer(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where the row's two buttons lie.
    static QRect playRect(const QRect& row);
    static QRect pipRect(const QRect& row);

Q_SIGNALS:
    void playClicked(int row);
    void pipClicked(int row);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};
