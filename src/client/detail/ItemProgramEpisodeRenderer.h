#pragma once

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

#include <functional>

// An entry of the programme pane: one label; the selected row shows play and
// picture-in-picture below it, which hand the row's place in the list to the pane.
class ItemProgramEpisodeRenderer : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using Play = std::function<void(int playListIdx, bool pip)>;
    ItemProgramEpisodeRenderer(Play play, QObject* parent = nullptr)
        : QStyledItemDelegate(parent), m_play(std::move(play))
    {
    }

    QRect playRect(const QRect& row) const;
    QRect pipRect(const QRect& row) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    Play m_play;
    QPersistentModelIndex m_pressedSelected;
};
