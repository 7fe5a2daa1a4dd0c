#pragma once

#include "foundation/model/Channel.h"
#include "foundation/model/Program.h"
#include "foundation/model/Schedule.h"

#include <QHash>
#include <QImage>
#include <QJsonValue>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>

class ScheduleList;
class ScheduleServices;

// One guide entry: start time, programme name and thumbnail, drawn red while on air. The
// selected row offers the actions its entry allows: record (a framed box), remove, play and
// play in picture-in-picture.
class ItemScheduleRenderer : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int ROW_HEIGHT = 76;
    static constexpr int ACTIONS_HEIGHT = 56;
    static constexpr QRgb ON_AIR = 0xFF0000;
    static constexpr QRgb NORMAL = 0xFFFFFF;
    // Opacity of the record box, and with the pointer over it.
    static constexpr double RECORD_OPACITY = 0.8;
    static constexpr double RECORD_HOVER_OPACITY = 1.0;
    static constexpr double RECORD_DISABLED_OPACITY = 0.35;

    // The actions a selected row shows.
    struct Actions
    {
        bool record = false;
        bool remove = false;
        bool play = false; // play and play in picture-in-picture, together
    };
    // The first row of a list never offers recording.
    static Actions actionsFor(const Schedule& entry, int row);
    // The colour the entry's start time and name are drawn in.
    static QRgb fontColor(const Schedule& entry);
    // What play and play in picture-in-picture hand to the guide.
    static ChannelPtr channelOf(const Schedule& entry);
    static ProgramPtr programOf(const Schedule& entry);

    // Where the visible actions of a selected row lie (hidden ones are empty and take no room).
    struct ActionRects
    {
        QRect record, remove, play, playPip;
    };
    static ActionRects actionRects(const QRect& row, const Actions& actions);

    explicit ItemScheduleRenderer(ScheduleList* guide, QObject* parent = nullptr);

    // The schedule screen that owns the list.
    ScheduleList* parentView() const { return m_guide; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // The actions of a row: recording asks the guide service for a signed-in customer.
    void record(const SchedulePtr& entry);
    void play(const SchedulePtr& entry);
    void playPip(const SchedulePtr& entry);
    // No removal request exists: the button shows, the tap does nothing.
    void remove(const SchedulePtr&) {}
    // The answer to the row's record request: only rcode 1 disables the box; a refusal shows
    // the server's message on the guide's notice line.
    void onRecordFinished(const SchedulePtr& entry, const QJsonValue& answer);
    // Whether a record request of the entry waits for its answer.
    bool isWaiting(const Schedule& entry) const;

    // The picture a "schedule.btn..." key names, or a null image.
    QImage actionImage(const QString& key) const;
    // Follows the pointer over the view's rows, for the record box's hover look.
    void trackHover(class QAbstractItemView* view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    // A row's look changed (hover, a record answer): the view repaints.
    void rowsChanged();

private:
    void finishRecord(const QString& key);
    void paintActions(QPainter* p, const QRect& row, const Schedule& entry, int rowIndex) const;

    QPointer<ScheduleList> m_guide;
    QHash<QString, QPointer<ScheduleServices>> m_waiting; // by record key
    mutable QHash<QString, QImage> m_images;             // by translation key
    QPersistentModelIndex m_pressedSelected;
    QPersistentModelIndex m_hoverRecord;
};
