/*
 * Draws the guide rows and turns taps on a selected row into actions. actionsFor decides which
 * actions an entry allows and actionRects places them; painting, taps and hover all use this pair,
 * so a button answers exactly where it is drawn. A tap acts when press and release fall on the
 * same row and that row was selected before the press. Playing hands the guide a channel and a
 * programme built from the entry, while recording sends a request and waits for its answer.
 */
#include "client/guide/ItemScheduleRenderer.h"

#include "client/guide/ScheduleEntryModel.h"
#include "client/menu/ThumbnailStore.h"
#include "client/skins/Theme.h"
#include "client/guide/ScheduleList.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/services/ChannelServices.h"
#include "foundation/util/ImageUtil.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

// Relative to the row's top left corner. Its left edge is also where the action buttons start.
const QRect kThumb(10, 11, 96, 54);

// Null for an invalid index or one of another model, such as a proxy, so callers test the result
// before using it.
SchedulePtr entryAt(const QModelIndex& index)
{
    const auto* model = qobject_cast<const ScheduleEntryModel*>(index.model());
    return model ? model->entry(index.row()) : nullptr;
}

// Asks the view's selection model, because the hover path has no style option to read the state
// from. A widget that is not an item view counts as not selected.
bool isSelected(const QWidget* widget, const QModelIndex& index)
{
    const auto* view = qobject_cast<const QAbstractItemView*>(widget);
    return view && view->selectionModel() && view->selectionModel()->isSelected(index);
}

} // namespace

ItemScheduleRenderer::ItemScheduleRenderer(ScheduleList* guide, QObject* parent)
    : QStyledItemDelegate(parent), m_guide(guide)
{
}

ItemScheduleRenderer::Actions ItemScheduleRenderer::actionsFor(const Schedule& entry, int row)
{
    Actions a;
    a.record = entry.enable_record.value() == 1 && row > 0;
    a.remove = entry.enable_remove.value() == 1;
    a.play = entry.enable_play.value() == 1;
    return a;
}

QRgb ItemScheduleRenderer::fontColor(const Schedule& entry)
{
    return entry.isnow.value() == 1 ? ON_AIR : NORMAL;
}

ChannelPtr ItemScheduleRenderer::channelOf(const Schedule& entry)
{
    auto channel = std::make_shared<Channel>();
    channel->channel_id = entry.channel_id.value();
    channel->alias = entry.program_name.value();
    channel->channel_name = entry.program_name.value();
    // An entry with table_ref "epg" gives a VOD channel, and every other value a programme
    // channel.
    channel->channel_type_id = entry.table_ref.value() == "epg"_L1
                                   ? ChannelServices::CHANNEL_VOD_TYPE_ID
                                   : ChannelServices::CHANNEL_PROGRAM_TYPE_ID;
    return channel;
}

ProgramPtr ItemScheduleRenderer::programOf(const Schedule& entry)
{
    auto program = std::make_shared<Program>();
    program->program_id = entry.program_id.value();
    program->program_name = entry.program_name.value();
    program->duration = entry.duration.value();
    return program;
}

// Lays the buttons out from left to right below the entry, each hidden one giving its place to the
// next. For a row at (0, 0) with all actions, top is 76 + 6 = 82 and the side 56 - 12 = 44: record
// covers x 10 to 137, remove 148 to 191, play 202 to 245 and playPip 256 to 299.
ItemScheduleRenderer::ActionRects ItemScheduleRenderer::actionRects(const QRect& row,
                                                                    const Actions& actions)
{
    ActionRects r;
    const int top = row.top() + ROW_HEIGHT + 6;
    const int s = ACTIONS_HEIGHT - 12;
    int x = row.left() + kThumb.left();
    if (actions.record) {
        r.record = QRect(x, top, 128, s);
        // QRect::right() is the last column inside the box, so adding 11 leaves a gap of 10
        // pixels.
        x = r.record.right() + 11;
    }
    if (actions.remove) {
        r.remove = QRect(x, top, s, s);
        x = r.remove.right() + 11;
    }
    if (actions.play) {
        r.play = QRect(x, top, s, s);
        r.playPip = QRect(r.play.right() + 11, top, s, s);
    }
    return r;
}

// The height depends on the selection: 76 normally, and 76 + 56 = 132 for a selected row with at
// least one action. The view therefore has to lay out its rows again when the selection changes.
QSize ItemScheduleRenderer::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const SchedulePtr entry = entryAt(index);
    const int width = option.rect.width() > 0 ? option.rect.width() : 320;
    if (!entry || !isSelected(option.widget, index))
        return {width, ROW_HEIGHT};
    const Actions a = actionsFor(*entry, index.row());
    return {width, ROW_HEIGHT + (a.record || a.remove || a.play ? ACTIONS_HEIGHT : 0)};
}

QImage ItemScheduleRenderer::actionImage(const QString& key) const
{
    if (auto it = m_images.constFind(key); it != m_images.constEnd())
        return *it;
    // The translated text itself names the embedded picture, so a language can bring its own
    // buttons.
    const std::optional<QString> path =
        ImageUtil::embeddedPath(LanguageManager::instance().getTranslation(key));
    const QImage image = path ? QImage(*path) : QImage();
    // A null image is stored too, so a key without a picture is not looked up again at each
    // repaint.
    m_images.insert(key, image);
    return image;
}

void ItemScheduleRenderer::paint(QPainter* p, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    const SchedulePtr entry = entryAt(index);
    if (!entry)
        return;
    const QRect row = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    if (selected) {
        p->fillRect(row, Theme::surfaceRaised());
        p->fillRect(QRect(row.left(), row.top(), 4, row.height()), Theme::accent());
    }
    const QRect thumb = kThumb.translated(row.topLeft());
    ThumbnailStore::paint(p, thumb, index.data(ScheduleEntryModel::PictureRole).value<QImage>());
    // fromRgb ignores the alpha byte, which is 0 in ON_AIR and NORMAL. Read with fromRgba, the
    // text would be fully transparent.
    const QColor color = QColor::fromRgb(fontColor(*entry));
    // For a row at x 0 the thumbnail ends at column 105, so text starts at 117. The time takes
    // rows 9 to 34 below the row's top and the name 36 to 67, both within the 76 pixels of the
    // plain entry.
    const int textLeft = thumb.right() + 12;
    const QRect time(textLeft, row.top() + 9, row.right() - textLeft - 8, 26);
    const QRect name(textLeft, time.bottom() + 2, time.width(), 32);
    p->setPen(color);
    p->setFont(Theme::font(Theme::FONT_SMALL - 2, entry->isnow.value() == 1));
    p->drawText(time, Qt::AlignLeft | Qt::AlignVCenter, entry->start_time_text.value().toString());
    // Set before the name is elided, since fontMetrics measures with the painter's current font.
    p->setFont(Theme::font(Theme::FONT_SMALL + 2, true));
    p->drawText(name, Qt::AlignLeft | Qt::AlignVCenter,
                p->fontMetrics().elidedText(entry->program_name.value().toString(), Qt::ElideRight,
                                            name.width()));
    if (selected)
        paintActions(p, row, *entry, index.row());
    p->setPen(QPen(Theme::border(), 1));
    p->drawLine(row.left() + 8, row.bottom(), row.right() - 8, row.bottom());
    p->restore();
}

void ItemScheduleRenderer::paintActions(QPainter* p, const QRect& row, const Schedule& entry,
                                        int rowIndex) const
{
    const ActionRects r = actionRects(row, actionsFor(entry, rowIndex));
    if (!r.record.isEmpty()) {
        const bool done = m_guide && m_guide->isRecorded(entry);
        const bool hover = m_hoverRecord.isValid() && m_hoverRecord.row() == rowIndex;
        // A recorded entry looks disabled even under the pointer. Its box still takes the tap, but
        // record then returns without a request.
        p->setOpacity(done ? RECORD_DISABLED_OPACITY : hover ? RECORD_HOVER_OPACITY : RECORD_OPACITY);
        p->setPen(QPen(Theme::text(), 2));
        p->setBrush(Qt::NoBrush);
        // The pen is 2 wide and centred on the outline, so an inset of 1 keeps the frame inside
        // the box.
        p->drawRoundedRect(QRectF(r.record).adjusted(1, 1, -1, -1), 6, 6);
        p->setBrush(QColor(ON_AIR));
        p->setPen(Qt::NoPen);
        p->drawEllipse(QRect(r.record.left() + 12, r.record.center().y() - 7, 14, 14));
        p->setPen(Theme::text());
        p->setFont(Theme::font(Theme::FONT_SMALL - 2, true));
        // The dot covers columns 12 to 25 of the box, so the caption area starts at 32 to stay
        // clear of it.
        p->drawText(r.record.adjusted(32, 0, -6, 0), Qt::AlignCenter,
                    LanguageManager::instance().getTranslation(u"record"_s));
        // Restored here because the icons below use the same painter and would otherwise be drawn
        // faded.
        p->setOpacity(1);
    }
    // An empty box means the action is hidden. Without a picture a filled circle marks the place,
    // so that an action which answers taps is also visible.
    const auto icon = [&](const QRect& box, const char* key) {
        if (box.isEmpty())
            return;
        const QImage image = actionImage(QString::fromLatin1(key));
        if (!image.isNull()) {
            p->drawImage(box, image.scaled(box.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
            return;
        }
        p->setPen(Qt::NoPen);
        p->setBrush(Theme::accent());
        p->drawEllipse(box);
    };
    icon(r.remove, "schedule.btnRemoveFav");
    icon(r.play, "schedule.btnPlay");
    icon(r.playPip, "schedule.btnPlayPip");
}

bool ItemScheduleRenderer::editorEvent(QEvent* event, QAbstractItemModel*,
                                       const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const bool selected = isSelected(option.widget, index);
    if (event->type() == QEvent::MouseButtonPress) {
        // The actions answer only on a row that was selected before the tap.
        m_pressedSelected = selected ? QPersistentModelIndex(index) : QPersistentModelIndex();
        // Not consumed, so the view goes on to select the pressed row.
        return false;
    }
    const SchedulePtr entry = entryAt(index);
    // A model reset makes the persistent index invalid, so a release after the entries were
    // replaced matches no row and does nothing.
    if (event->type() != QEvent::MouseButtonRelease || !entry || !selected ||
        m_pressedSelected != index)
        return false;
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    // Hidden actions have null rectangles, which contain no point, so they need no test of their
    // own below.
    const ActionRects r = actionRects(option.rect, actionsFor(*entry, index.row()));
    if (r.record.contains(at))
        record(entry);
    else if (r.remove.contains(at))
        remove(entry);
    else if (r.play.contains(at))
        play(entry);
    else if (r.playPip.contains(at))
        playPip(entry);
    else
        return false;
    return true;
}

void ItemScheduleRenderer::trackHover(QAbstractItemView* view)
{
    // Without tracking, moves arrive only while a button is held down. The filter goes on the
    // viewport because that widget receives the mouse events of an item view.
    view->setMouseTracking(true);
    view->viewport()->installEventFilter(this);
}

bool ItemScheduleRenderer::eventFilter(QObject* watched, QEvent* event)
{
    auto* viewport = qobject_cast<QWidget*>(watched);
    auto* view = viewport ? qobject_cast<QAbstractItemView*>(viewport->parentWidget()) : nullptr;
    if (!view || (event->type() != QEvent::MouseMove && event->type() != QEvent::Leave))
        return false;
    // Stays invalid on Leave and wherever the pointer is not over a visible record box, which ends
    // the hover.
    QPersistentModelIndex over;
    if (event->type() == QEvent::MouseMove) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        const QModelIndex index = view->indexAt(at);
        const SchedulePtr entry = entryAt(index);
        // visualRect and the event position are both in viewport coordinates, so they compare
        // directly.
        if (entry && isSelected(view, index) &&
            actionRects(view->visualRect(index), actionsFor(*entry, index.row())).record.contains(at))
            over = index;
    }
    // Repaints when the hovered row changes, not on each move within the same box.
    if (over != m_hoverRecord) {
        m_hoverRecord = over;
        viewport->update();
    }
    // The event is only watched: the view must still receive it.
    return false;
}

void ItemScheduleRenderer::play(const SchedulePtr& entry)
{
    // m_guide turns null when the guide is destroyed, so a late call does nothing.
    if (entry && m_guide)
        m_guide->play(channelOf(*entry), programOf(*entry));
}

void ItemScheduleRenderer::playPip(const SchedulePtr& entry)
{
    if (entry && m_guide)
        m_guide->playPip(channelOf(*entry), programOf(*entry));
}
