#pragma once

#include <QStyledItemDelegate>

// A tab of the referral page: its title in a bordered box, the box fuller while selected.
class ItemReferralTabRenderer : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // Background alpha of the box by state; a hovered box keeps the fill's own alpha.
    static constexpr double NORMAL_ALPHA = 0.3;
    static constexpr double SELECTED_ALPHA = 0.6;
    static constexpr int WIDTH = 210;
    static constexpr int HEIGHT = 44;

    explicit ItemReferralTabRenderer(QObject* parent = nullptr);

    // The box's fill for a row in this state.
    static QColor fill(QStyle::State state);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
