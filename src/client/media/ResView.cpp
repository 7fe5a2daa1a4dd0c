/*
 * Shows the renditions of a channel as a list to choose from, with the current throughput and a
 * switch for automatic choice below it. The list handed in goes to a small model, which tells the
 * view the names and which rows may be picked, and a delegate draws the rows from that. Clicks
 * leave as signals, and nothing here changes the stream itself. Values set from code update the
 * display without sending those signals, so a caller can mirror the player's state without setting
 * off a new choice.
 */
#include "client/media/ResView.h"

#include "client/skins/Theme.h"
#include "foundation/manager/LanguageManager.h"

#include <QAbstractListModel>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <cmath>

// Read-only model over its own list. The flags it gives decide both what can be clicked and how
// ItemResRenderer colours a row.
class ResListModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    void setList(const RecordList<Res>& list)
    {
        // The reset makes the view drop its current row and selection, so the selection has to be
        // set again after each new list.
        beginResetModel();
        m_list = list;
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A flat list: rows have no children, so a valid parent has none.
        return parent.isValid() ? 0 : int(m_list.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const ResPtr r = index.row() < m_list.size() ? m_list.at(index.row()) : nullptr;
        if (role == Qt::DisplayRole && r)
            return r->res_name.value().toString();
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        const ResPtr r = index.row() < m_list.size() ? m_list.at(index.row()) : nullptr;
        // Only a rendition that may be chosen can be.
        if (r && r->available == 1)
            return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        return Qt::NoItemFlags;
    }

private:
    RecordList<Res> m_list;
};

ResView::ResView(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("resView"));
    setStyleSheet(QStringLiteral("#resView { background: %1; border-radius: 14px; }")
                      .arg(Theme::css(Theme::surface())));
    auto* column = new QVBoxLayout(this);
    resOption = new QListView(this);
    resOption->setFrameShape(QFrame::NoFrame);
    resOption->setStyleSheet(QStringLiteral("background: transparent;"));
    resOption->setSelectionMode(QAbstractItemView::SingleSelection);
    m_model = new ResListModel(this);
    resOption->setModel(m_model);
    // The view doesn't take ownership of a delegate, so the parent passed here is what deletes it.
    resOption->setItemDelegate(new ItemResRenderer(resOption));
    txtKbps = new QLabel(this);
    txtKbps->setFont(Theme::font(Theme::FONT_BODY));
    txtKbps->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::textMuted())));
    autoLabel = new QLabel(this);
    autoLabel->setFont(Theme::font(Theme::FONT_BODY, true));
    // A QLabel has no click signal, so its mouse events are caught in eventFilter().
    autoLabel->installEventFilter(this);
    column->addWidget(resOption, 1);
    column->addWidget(txtKbps);
    column->addWidget(autoLabel);
    // Only the user's click chooses; a selection set from code does not.
    connect(resOption, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index.flags() & Qt::ItemIsEnabled)
            Q_EMIT resolutionChosen(index.row());
    });
    showAuto();
}

// Sets the state and redraws the label but sends no signal; autoToggled comes from eventFilter()
// alone.
void ResView::setAuto(bool on)
{
    m_auto = on;
    showAuto();
}

void ResView::showAuto()
{
    const QString text =
        LanguageManager::instance().getTranslation(QStringLiteral("autoresolution"));
    autoLabel->setText(m_auto ? QString(text + QStringLiteral(" \u2713")) : text);
    autoLabel->setStyleSheet(QStringLiteral("color: %1;").arg(
        m_auto ? Theme::css(Theme::text()) : Theme::css(Theme::textMuted())));
}

// A release on the label flips the state first and then signals the new value. The event is still
// passed on to the base class.
bool ResView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == autoLabel && event->type() == QEvent::MouseButtonRelease) {
        setAuto(!m_auto);
        Q_EMIT autoToggled(m_auto);
    }
    return QFrame::eventFilter(watched, event);
}

void ResView::setResList(RecordList<Res> list)
{
    m_resList = std::move(list);
    m_model->setList(m_resList);
}

// In Qt the current row and the selected row are separate things, so both are checked. The result
// is -1 when there is no current row or it isn't selected.
int ResView::selectedIndex() const
{
    const QModelIndex current = resOption->currentIndex();
    return current.isValid() && resOption->selectionModel()->isSelected(current) ? current.row()
                                                                                 : -1;
}

// An index outside the list, such as -1, gives an invalid model index, and the call then clears
// the selection.
void ResView::setSelectedIndex(int index)
{
    const QModelIndex i = m_model->index(index, 0);
    resOption->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
}

// Gives an empty text for zero, negative values and NaN, Kbps below 1024 and Mbps with two
// decimals from there on. 100000 bytes per second are 781.25 kbit and show as "781Kbps".
QString ResView::throughputText(double bytesPerSecond)
{
    if (!(bytesPerSecond > 0))
        return QString();
    const qint64 k = qint64(std::floor(bytesPerSecond * 8 / 1024 + 0.5));
    // Compared after rounding, so 1023.6 counts as 1024 and shows as "1.00Mbps", not "1024Kbps".
    if (k < 1024)
        return QString::number(k) + QStringLiteral("Kbps");
    // Hundredths of the exact quotient, a tie going up.
    const qint64 hundredths = (k * 100 * 2 + 1024) / (1024 * 2);
    // The second part is padded to two digits. For k = 1076 the integer division gives 105
    // hundredths, shown as "1.05Mbps"; without the padding it would read "1.5Mbps".
    return QStringLiteral("%1.%2Mbps")
        .arg(hundredths / 100)
        .arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

void ResView::setBytepersec(double value)
{
    m_bytepersec = value;
    txtKbps->setText(throughputText(value));
}

void ItemResRenderer::paint(QPainter* p, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const
{
    const bool enabled = index.flags() & Qt::ItemIsEnabled;
    const bool selected = option.state & QStyle::State_Selected;
    // The painter is shared by all rows, so pen and font are put back at the end.
    p->save();
    QColor colour = selected ? QColor(0xff, 0x00, 0x00) : Theme::text();
    // Checked after the selection, so a row that can't be chosen stays muted even when selected.
    if (!enabled)
        colour = Theme::textMuted();
    p->setPen(colour);
    p->setFont(Theme::font(Theme::FONT_BODY, selected));
    // The text area ends one pixel early, leaving the bottom row of pixels to the separator line.
    p->drawText(option.rect.adjusted(12, 0, -12, -1), Qt::AlignVCenter | Qt::AlignLeft,
                index.data().toString());
    p->setPen(QColor(255, 255, 255, 40));
    p->drawLine(option.rect.left() + 8, option.rect.bottom(), option.rect.right() - 8,
                option.rect.bottom());
    p->restore();
}

QSize ItemResRenderer::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), 40};
}
