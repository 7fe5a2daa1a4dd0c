#pragma once

#include "foundation/model/ArrowDirection.h"
#include "foundation/model/RecordList.h"

#include <QStyledItemDelegate>
#include <QWidget>

class QListView;
class ArrowDirectionModel;
class OverlayCache;

// The direction overlay over the main player: one row per direction label of the channel,
// each with an arrow turned by its degrees (clockwise for positive values).
class ArrowDirectionView : public QWidget
{
    Q_OBJECT
public:
    explicit ArrowDirectionView(QWidget* parent = nullptr);

    const RecordList<ArrowDirection>& directionList() const { return m_directionList; }
    // A list other than the current one replaces the rows; the same list does nothing.
    void setDirectionList(const RecordList<ArrowDirection>& list);

    QListView* listDirection;

Q_SIGNALS:
    void directionListChanged();

private:
    RecordList<ArrowDirection> m_directionList;
    ArrowDirectionModel* m_model;
    OverlayCache* m_cache;
};

// The row renderer: the arrow picture turned by direction_degrees, the direction's name,
// and a separator under every row but the last.
class ArrowDirectionViewInnerClass0 : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ArrowDirectionViewInnerClass0(ArrowDirectionView* outerDocument);

    // The turn, position and row count the row at index is drawn with.
    struct Row
    {
        int degrees = 0;
        int curIndex = -1;
        int lengthData = 0;
        QString label;
    };
    Row rowAt(const QModelIndex& index) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    ArrowDirectionView* outerDocument;
};
