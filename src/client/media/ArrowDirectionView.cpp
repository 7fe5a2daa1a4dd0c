/*
 * Shows the direction labels as a see-through list of arrows over the player. A new list enters
 * through setDirectionList, which keeps it for the delegate to paint from and passes it to the
 * model, which tells the list view how many rows there are. Both must hold the same rows, since
 * the delegate uses the model's row number as an index into the view's list. The overlay cache is
 * invalidated after each change so the new rows get drawn.
 */
#include "client/media/ArrowDirectionView.h"

#include "client/components/OverlayCache.h"

#include <QAbstractListModel>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

class ArrowDirectionModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    void setList(const RecordList<ArrowDirection>& list)
    {
        beginResetModel();
        m_list = list;
        endResetModel();
    }
    ArrowDirectionPtr at(int row) const
    {
        // An invalid index has row -1, so it yields null here and an empty QVariant in data.
        return row >= 0 && row < m_list.size() ? m_list.at(row) : nullptr;
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_list.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const ArrowDirectionPtr d = at(index.row());
        if (!d)
            return {};
        if (role == Qt::DisplayRole)
            return d->direction_name.value().toString();
        if (role == Qt::UserRole)
            return d->direction_degrees.value();
        return {};
    }

private:
    RecordList<ArrowDirection> m_list;
};

ArrowDirectionView::ArrowDirectionView(QWidget* parent) : QWidget(parent)
{
    // Mouse events pass through to the widget below, over the child list as well.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    listDirection = new QListView(this);
    listDirection->setFrameShape(QFrame::NoFrame);
    listDirection->setStyleSheet(QStringLiteral("background: transparent;"));
    listDirection->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listDirection->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listDirection->setSelectionMode(QAbstractItemView::NoSelection);
    // Neither setModel nor setItemDelegate takes ownership, so the model and the delegate get this
    // view as parent.
    m_model = new ArrowDirectionModel(this);
    listDirection->setModel(m_model);
    listDirection->setItemDelegate(new ArrowDirectionViewInnerClass0(this));
    layout->addWidget(listDirection);
    setVisible(false);
    // Over the moving picture: drawn once, blended with each frame.
    m_cache = OverlayCache::attach(this);
}

void ArrowDirectionView::setDirectionList(const RecordList<ArrowDirection>& list)
{
    if (list == m_directionList)
        return;
    // Set before the model's reset, since the reset makes the list view lay out and paint rows
    // again from m_directionList.
    m_directionList = list;
    m_model->setList(list);
    m_cache->invalidate();
    setVisible(!list.isEmpty());
    Q_EMIT directionListChanged();
}

ArrowDirectionViewInnerClass0::ArrowDirectionViewInnerClass0(ArrowDirectionView* outer)
    : QStyledItemDelegate(outer), outerDocument(outer)
{
}

ArrowDirectionViewInnerClass0::Row
ArrowDirectionViewInnerClass0::rowAt(const QModelIndex& index) const
{
    // A row out of range or with a null record keeps the defaults: no turn, curIndex -1 and an
    // empty label.
    Row row;
    const RecordList<ArrowDirection>& data = outerDocument->directionList();
    row.lengthData = int(data.size());
    if (index.row() >= 0 && index.row() < data.size() && data.at(index.row())) {
        const ArrowDirectionPtr& d = data.at(index.row());
        row.curIndex = index.row();
        row.degrees = d->direction_degrees.value();
        row.label = d->direction_name.value().isEmpty() ? d->title.value().toString()
                                                        : d->direction_name.value().toString();
    }
    return row;
}

void ArrowDirectionViewInnerClass0::paint(QPainter* p, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    const Row row = rowAt(index);
    const QRect r = option.rect;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->fillRect(r, QColor(0, 0, 0, 150));

    // The arrow points up at 0 degrees and turns about its centre.
    const int side = r.height() - 12;
    // With a row 40 high, side is 28, so the arrow's box starts 6 px from the left edge and its
    // centre lies 20 px in.
    const QPointF centre(r.left() + 6 + side / 2.0, r.center().y() + 0.5);
    // Moving the origin first makes the turn pivot on the arrow's centre; at 90 degrees the tip
    // points right.
    p->translate(centre);
    p->rotate(row.degrees);
    QPainterPath arrow;
    const double s = side / 2.0;
    arrow.moveTo(0, -s);
    arrow.lineTo(s * 0.7, 0);
    arrow.lineTo(s * 0.25, 0);
    arrow.lineTo(s * 0.25, s);
    arrow.lineTo(-s * 0.25, s);
    arrow.lineTo(-s * 0.25, 0);
    arrow.lineTo(-s * 0.7, 0);
    arrow.closeSubpath();
    p->fillPath(arrow, QColor(0xff, 0xc8, 0x3c));
    // The text and the separator use the row's own coordinates, so the arrow's shift and turn must
    // be gone by now.
    p->resetTransform();

    p->setPen(Qt::white);
    // For side 28 the text starts 46 px in and stops 6 px short of the right edge; the elided
    // width, r.width() - 52, matches that.
    p->drawText(r.adjusted(side + 18, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft,
                option.fontMetrics.elidedText(row.label, Qt::ElideRight, r.width() - side - 24));
    if (row.curIndex < row.lengthData - 1) {
        p->setPen(QColor(255, 255, 255, 90));
        p->drawLine(r.left() + 6, r.bottom(), r.right() - 6, r.bottom());
    }
    p->restore();
}

QSize ArrowDirectionViewInnerClass0::sizeHint(const QStyleOptionViewItem& option,
                                              const QModelIndex&) const
{
    return {option.rect.width(), 40};
}
