#pragma once

#include <QStyledItemDelegate>

// The row of the poll's answer list: the answer's text and, only while the row is selected,
// a mark right after it; no hover or selection fill; a thin line under every row.
class ItemSurveyAnswerRenderer : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int OrderNumberRole = Qt::UserRole + 1;

    explicit ItemSurveyAnswerRenderer(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

    // "normal", "hovered" or "selected".
    static QString state(const QStyleOptionViewItem& option);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
