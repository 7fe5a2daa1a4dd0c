/*
 * Builds the pane and runs its load cycle. getChannelDetail stores the channel and schedule,
 * empties the texts and the list, then sends a request; onAnswer copies the reply into the string
 * members and playList, and showTexts and showPlayList carry those into the labels and the list
 * model. The members are the state of record and the widgets are only written from them, so a
 * changed text or entry appears once the matching show method has run. Each load drops the request
 * before it.
 */
#include "client/detail/ChannelDetailView.h"

#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/detail/ItemChannelPlaylistRenderer.h"
#include "client/detail/TextRowsModel.h"
#include "client/skins/Theme.h"
#include "client/views/DialogParts.h"
#include "client/detail/PlayingDetailView.h"
#include "client/views/ReminderView.h"
#include "foundation/event/HttpUtilEvent.h"
#include "foundation/services/ScheduleServices.h"
#include "foundation/util/StringUtil.h"

#include <QBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QListView>
#include <QPushButton>

using namespace Qt::StringLiterals;

ChannelDetailView::ChannelDetailView(QWidget* parent) : QWidget(parent)
{
    setStyleSheet(u"QLabel, QPushButton { color: %1; }"_s.arg(Theme::css(Theme::text())));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Plain text keeps QLabel from reading markup into texts that come from the service. Each call
    // appends to the column, so the order of the calls below is the order on screen.
    const auto label = [this, column](int size, bool bold) {
        auto* l = new QLabel(this);
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->setFont(Theme::font(size, bold));
        column->addWidget(l);
        return l;
    };
    m_titleProgram = label(Theme::FONT_TITLE, true);
    m_nameProgram = label(Theme::FONT_BODY, false);
    m_descProgram = label(Theme::FONT_SMALL, false);
    // Not kept as a member, since its text is set once. Its own style sheet overrides the colour
    // that the pane's sheet gives to labels.
    auto* caption = label(Theme::FONT_SMALL - 2, true);
    caption->setText(DialogParts::tr(u"nowplaying"_s));
    caption->setStyleSheet(u"color: %1;"_s.arg(Theme::css(Theme::textMuted())));
    m_titleNowPlaying = label(Theme::FONT_BODY, true);
    m_descNowPlaying = label(Theme::FONT_SMALL, false);
    m_rows = new TextRowsModel(this);
    listContent = new QListView(this);
    listContent->setObjectName(u"listContent"_s);
    listContent->setModel(m_rows);
    // A view does not take ownership of its delegate, so the list is passed as the parent that
    // deletes it.
    listContent->setItemDelegate(new ItemChannelPlaylistRenderer(listContent));
    listContent->setFrameShape(QFrame::NoFrame);
    listContent->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Rows take the list's width: no sideways scrolling.
    listContent->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listContent->setStyleSheet(
        u"QListView { background: transparent; }"_s + Theme::thinScrollBarCss());
    // The stretch of 1 gives the list the height that the other widgets leave over.
    column->addWidget(listContent, 1);
    btnViewSchedule = DialogParts::button(u"programmeguide"_s, this);
    btnViewSchedule->setObjectName(u"btnViewSchedule"_s);
    // Its whole caption, in every language.
    btnViewSchedule->setMinimumWidth(
        qMax(btnViewSchedule->minimumWidth(),
             btnViewSchedule->fontMetrics().horizontalAdvance(btnViewSchedule->text()) + 56));
    column->addWidget(btnViewSchedule, 0, Qt::AlignLeft);
    reminder = new ReminderView(this);
    // The empty notice stands for nothing to report; the same call is made when there is nothing
    // to load and when an answer arrives.
    reminder->notice(QString(), ReminderView::INDETERMINATE);
    column->addWidget(reminder);
    connect(btnViewSchedule, &QPushButton::clicked, this, &ChannelDetailView::onBtnViewSchedule);

    // Once, for the run.
    if (MainView* view = MainView::existing(); view && view->controller())
        view->controller()->addEventListener(
            MainController::onScheduleNowUpdated, [this](const Event&) { onScheduleNowUpdated(); },
            this);
}

bool ChannelDetailView::isNow(const QJsonObject& entry)
{
    // onScheduleNowUpdated writes the numbers 1 and 0 under this key, while entries fresh from the
    // service keep the form they came in, so the comparison is made on text.
    return StringUtil::valueText(entry.value("isnow"_L1)) == "1"_L1;
}

// Either pointer may be null. The pane is emptied before anything is asked for, so the previous
// programme is not shown during the wait, nor after a failure, whose handler only posts a notice.
void ChannelDetailView::getChannelDetail(ChannelPtr channelIn, SchedulePtr scheduleNow)
{
    channel = std::move(channelIn);
    schedule = std::move(scheduleNow);
    // Takes a pointer to the member so that one null check serves every id: without a schedule
    // each id is an empty string. It reads the schedule member, which must therefore be assigned
    // first.
    const auto id = [this](const QProperty<Text> Schedule::*field) {
        return schedule ? ((*schedule).*field).value().toString() : QString();
    };
    const QString scheduleId = id(&Schedule::schedule_id);
    const QString programId = id(&Schedule::program_id);
    titleProgram = nameProgram = descProgram = titleNowPlaying = descNowPlaying = QString();
    playList.clear();
    showTexts();
    showPlayList();
    // Each call expects its own answer: an earlier one still on its way is dropped.
    m_request.drop();
    // One of the two ids is enough to ask with. With neither, the pane stays empty, and since the
    // drop has already run, an answer for the previous channel cannot fill it.
    if (scheduleId.isEmpty() && programId.isEmpty()) {
        reminder->notice(QString(), ReminderView::INDETERMINATE);
        return;
    }
    m_request
        .start<ScheduleServices>(
            ScheduleServices::SCHEDULE_DETAIL_COMPLETED,
            [this](ScheduleServices&, const Event& e) {
                reminder->notice(QString(), ReminderView::INDETERMINATE);
                // An event of another type makes the cast null, and onAnswer then gets an empty
                // object, which adds no entries and leaves the now-playing texts empty.
                const auto* answer = dynamic_cast<const HttpUtilEvent*>(&e);
                onAnswer(answer ? answer->response.toObject() : QJsonObject());
            },
            [this] {
                reminder->notice(DialogParts::tr(u"httprequesterror"_s),
                                 ReminderView::TIMEOUT_DEFAULT);
            })
        ->getScheduleDetail({{u"schedule_id"_s, scheduleId},
                             {u"program_id"_s, programId},
                             {u"content_id"_s, id(&Schedule::content_id)},
                             {u"channel_id"_s, channel ? channel->channel_id.value().toString()
                                                       : QString()},
                             {u"channel_type_id"_s, channel ? channel->channel_type_id.value() : 0}});
    reminder->notice(DialogParts::tr(u"pleasewait"_s), ReminderView::INDETERMINATE);
}

// Relies on getChannelDetail having emptied the members: entries are appended to playList, and the
// now-playing texts are touched only when "now_playing" is an object.
void ChannelDetailView::onAnswer(const QJsonObject& answer)
{
    titleProgram = StringUtil::valueText(answer.value("schedule_title"_L1));
    nameProgram = StringUtil::valueText(answer.value("program_name"_L1));
    descProgram = StringUtil::valueText(answer.value("description"_L1));
    for (const QJsonValue& v : answer.value("playlist"_L1).toArray())
        playList.append(v.toObject());
    if (const QJsonValue now = answer.value("now_playing"_L1); now.isObject()) {
        // A missing title and a null one both show as " - ", so the line under the caption is not
        // blank; the description has no such placeholder.
        const QJsonValue title = now.toObject().value("title"_L1);
        const QJsonValue description = now.toObject().value("description"_L1);
        titleNowPlaying =
            title.isUndefined() || title.isNull() ? u" - "_s : StringUtil::valueText(title);
        descNowPlaying = StringUtil::valueText(description);
    }
    showTexts();
    showPlayList();
}

void ChannelDetailView::showTexts()
{
    m_titleProgram->setText(titleProgram);
    m_nameProgram->setText(nameProgram);
    m_descProgram->setText(descProgram);
    m_titleNowPlaying->setText(titleNowPlaying);
    m_descNowPlaying->setText(descNowPlaying);
}

void ChannelDetailView::showPlayList()
{
    // The rows are rebuilt in full from playList, so a changed mark needs no search for its row.
    // The flag after the two texts is what picks the row's colour.
    QList<TextRowsModel::Row> rows;
    for (const QJsonObject& entry : playList)
        rows.append({{StringUtil::valueText(entry.value("title"_L1)),
                      StringUtil::valueText(entry.value("description"_L1))},
                     isNow(entry)});
    m_rows->setRows(rows);
}

void ChannelDetailView::onBtnViewSchedule()
{
    MainView* view = MainView::existing();
    // Does nothing before a channel has been loaded. The page notes its current state before it
    // shows the guide, so its back control can return to this pane.
    if (channel && view && view->playingDetailView)
        view->playingDetailView->showSchedule(channel);
}
