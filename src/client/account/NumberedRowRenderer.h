#pragma once

#include <QStyledItemDelegate>

// A row of the cart and promo-code lists: its number in the list, a title, lines of
// detail under it, an optional tag at the right (such as "EXPIRED") and a thin rule.
class NumberedRowRenderer : public QStyledItemDelegate
{
    Q_OBJECT
public:
    enum Role
    {
        TitleRole = Qt::UserRole + 1,
        LinesRole, // QStringList
        TagRole    // empty: no tag, and it takes no room
    };

    explicit NumberedRowRenderer(int lines, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int m_lines;
};
