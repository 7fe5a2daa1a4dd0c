#pragma once

#include "foundation/model/Product.h"

#include <QStyledItemDelegate>

// A tile of a full-screen row's strip: the product's picture with two labels; the selected
// tile offers play and picture-in-picture.
class ItemMenuFullscreenVodRenderer : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int LABELS_HEIGHT = 56;

    explicit ItemMenuFullscreenVodRenderer(QObject* parent = nullptr);

    // The picture size: 200 x 200 unless the view holding the list offers its own.
    int thumbnailWidth = 200;
    int thumbnailHeight = 200;
    // Whether an item without a picture address shows the placeholder (else nothing).
    bool placeholderForNone = false;
    // Takes thumbnailWidth and thumbnailHeight from the holder when it has them.
    void takeSizeFrom(const QObject* holder);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    QRect playRect(const QRect& tile) const;
    QRect pipRect(const QRect& tile) const;

    // What the buttons do: a photo gallery from the tile's place over the strip, else the
    // product through the controller.
    static void play(int index, const RecordList<Product>& strip, bool pip);

protected:
    // A tap on a button of the selected tile; the strip's tiles play through play().
    virtual void activate(int index, const RecordList<Product>& strip, bool pip);

private:
    QPersistentModelIndex m_pressedSelected;
};
