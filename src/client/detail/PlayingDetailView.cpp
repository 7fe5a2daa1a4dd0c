/*
 * Picks the pane for the last viewed channel, loads it and keeps the page in step with the
 * controller. showDetail reads the channel from UserActivity and turns its type into a state;
 * setCurrentState brings that state's pane to the front, and the pane's own method then loads it.
 * Pane pointers are null until their state is first entered, so the state must be set before the
 * pane is used. lastState holds the way back from the guide: showSchedule sets it, showDetail
 * resets it and onBack uses it up.
 */
#include "client/detail/PlayingDetailView.h"

#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/detail/ChannelDetailView.h"
#include "client/detail/ProgramDetailView.h"
#include "client/detail/VideoDetailView.h"
#include "client/skins/Theme.h"
#include "client/guide/ScheduleList.h"
#include "foundation/services/ChannelServices.h"
#include "foundation/user/UserActivity.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>

using namespace Qt::StringLiterals;
using CS = ChannelServices;

PlayingDetailView::PlayingDetailView(QWidget* parent) : PanelFrame(parent)
{
    hide();
    fillHeight();
    setStyleSheet(u"QLabel, QPushButton { color: %1; }"_s.arg(Theme::css(Theme::text())));
    header = new QWidget(this);
    header->setObjectName(u"header"_s);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    btnBack = new QPushButton(u"\u2039"_s, header);
    btnBack->setObjectName(u"btnBack"_s);
    btnBack->setFlat(true);
    btnBack->setFont(Theme::font(Theme::FONT_TITLE, true));
    m_titleLabel = new QLabel(header);
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setFont(Theme::font(Theme::FONT_TITLE, true));
    row->addWidget(btnBack);
    row->addWidget(m_titleLabel, 1);
    header->installEventFilter(this);
    m_titleLabel->installEventFilter(this);
    connect(btnBack, &QPushButton::clicked, this, &PlayingDetailView::onBack);
    content()->addWidget(header);
    m_panes = new QStackedWidget(this);
    // The pane of the "default" state. As the first page added, it is the one the stack shows
    // until another state is entered.
    m_empty = new QWidget(m_panes);
    m_panes->addWidget(m_empty);
    content()->addWidget(m_panes, 1);
    // The label follows title from here on, so other methods only assign the property. The
    // notifier is kept in a member because destroying it ends the subscription.
    m_titleNotifier = title.addNotifier([this] { m_titleLabel->setText(title); });
}

bool PlayingDetailView::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == header || watched == m_titleLabel) && event->type() == QEvent::MouseButtonRelease)
        onBack();
    return PanelFrame::eventFilter(watched, event);
}

// An unknown name changes nothing: paneOf gives null, and both m_state and the visible pane stay
// as they were. m_state is written only once a pane is at hand, so the two agree.
void PlayingDetailView::setCurrentState(const QString& state)
{
    const QString next = state.isEmpty() ? defaultState : state;
    QWidget* pane = next == defaultState ? m_empty : paneOf(next);
    if (!pane)
        return;
    m_state = next;
    pane->show();
    m_panes->setCurrentWidget(pane);
}

QWidget* PlayingDetailView::paneOf(const QString& state)
{
    QWidget* pane = nullptr;
    if (state == contentState)
        pane = videoDetailView;
    else if (state == programState)
        pane = programDetailView;
    else if (state == channelState)
        pane = channelDetailView;
    else if (state == channelStateFTA)
        pane = scheduleView;
    else if (state == channelStateCCTV)
        pane = frameChannelDesc;
    else
        return nullptr;
    // A known state whose pointer is still null has not been entered before, so its pane is made
    // now; createPane stores the pointer, and later calls find it here.
    return pane ? pane : createPane(state);
}

// A pane is made the first time its state is entered and kept for the run.
QWidget* PlayingDetailView::createPane(const QString& state)
{
    QWidget* pane = nullptr;
    if (state == contentState) {
        pane = videoDetailView = new VideoDetailView(m_panes);
    } else if (state == programState) {
        pane = programDetailView = new ProgramDetailView(m_panes);
    } else if (state == channelState) {
        pane = channelDetailView = new ChannelDetailView(m_panes);
    } else if (state == channelStateFTA) {
        pane = scheduleView = new ScheduleList(m_panes);
        // The page's own header and back serve the guide here.
        scheduleView->showHeaderTitle = false;
    } else {
        // Only channelStateCCTV gets here, since paneOf has already turned unknown names away.
        frameChannelDesc = new QScrollArea(m_panes);
        frameChannelDesc->setWidgetResizable(true);
        frameChannelDesc->setFrameShape(QFrame::NoFrame);
        frameChannelDesc->setStyleSheet(
            u"QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"_s);
        // Made without a parent because setWidget below hands it to the scroll area, which then
        // owns it and its labels. The layout is in place before that call, so the area can size
        // the body by it.
        auto* body = new QWidget;
        auto* column = new QVBoxLayout(body);
        channelDescr = new QLabel(body);
        weatherDescr = new QLabel(body);
        for (QLabel* l : {channelDescr, weatherDescr}) {
            l->setTextFormat(Qt::PlainText);
            l->setWordWrap(true);
            l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            column->addWidget(l);
        }
        channelDescr->setFont(Theme::font(Theme::FONT_BODY));
        weatherDescr->setFont(Theme::font(Theme::FONT_BODY, true));
        // Takes up the spare height, so that short texts stay together at the top.
        column->addStretch(1);
        frameChannelDesc->setWidget(body);
        pane = frameChannelDesc;
    }
    m_panes->addWidget(pane);
    return pane;
}

void PlayingDetailView::showDetail()
{
    UserActivity* ua = UserActivity::getInstance();
    const ChannelPtr channel = ua->getLastViewed();
    if (!channel || !isVisible())
        return;
    // Once for the run; a second listener of the controller does not keep the page deaf.
    if (!m_subscribed)
        if (MainView* view = MainView::existing(); view && view->controller()) {
            // Set only when a controller was found, so a call made before there is one leaves the
            // subscription to the next call.
            m_subscribed = true;
            view->controller()->addEventListener(
                MainController::onChannelChanged, [this](const Event&) { onChannelChanged(); },
                this);
        }
    // A newly chosen pane cancels the way back from an earlier guide, so onBack closes the page.
    lastState = defaultState;
    const QString alias = channel->alias.value().toString();
    switch (channel->channel_type_id.value()) {
    case CS::CHANNEL_VOD_TYPE_ID:
    case CS::CHANNEL_GALLERY_TYPE_ID: {
        // Entering the state comes first, as it creates the pane that the lines below call. The
        // same holds for the other cases.
        setCurrentState(contentState);
        const ProgramPtr program = ua->getLastProgram();
        if (!program) {
            // Nothing to ask for: the pane says so.
            title = alias;
            videoDetailView->clearProduct();
            break;
        }
        title = program->program_name.value().toString();
        videoDetailView->getProductDetail(
            {{u"product_id"_s, program->program_id.value().toString()}});
        break;
    }
    case CS::CHANNEL_PROGRAM_TYPE_ID: {
        setCurrentState(programState);
        const ProgramPtr program = ua->getLastProgram();
        // Without a programme the title falls back to the channel's alias, and the null pointer is
        // passed on to the pane.
        title = program ? program->program_name.value().toString() : alias;
        programDetailView->getProgramDetail(channel, program);
        break;
    }
    case CS::CHANNEL_TVOD_TYPE_ID:
        break;
    case CS::CHANNEL_MOTION_JPEG_TYPE_ID:
    case CS::CHANNEL_RADIO_TYPE_ID:
    case CS::CHANNEL_FIDS_TYPE_ID:
    case CS::CHANNEL_INFO_TYPE_ID:
    case CS::CHANNEL_LAPOR_TYPE_ID:
    case CS::CHANNEL_TABLE_TYPE_ID:
    case CS::CHANNEL_KARTU_TYPE_ID:
    case CS::CHANNEL_FORM_TYPE_ID:
        setCurrentState(channelStateCCTV);
        title = alias;
        showDescription(channel);
        break;
    // Here the guide is the channel's own pane. lastState is "default", so back closes the page,
    // unlike a guide opened through showSchedule from the channel pane.
    case CS::CHANNEL_LIVE:
        setCurrentState(channelStateFTA);
        title = alias;
        scheduleView->getScheduleList(channel, 0);
        break;
    default:
        // Takes the channel types not named above. The schedule may be null, in which case the
        // pane stays empty.
        setCurrentState(channelState);
        title = alias;
        channelDetailView->getChannelDetail(channel, ua->getScheduleNow());
        break;
    }
}

// Needs frameChannelDesc and its labels, so channelStateCCTV must have been entered. The pane is
// reused from channel to channel, hence the scroll back to the top.
void PlayingDetailView::showDescription(const ChannelPtr& channel)
{
    frameChannelDesc->verticalScrollBar()->setValue(0);
    channelDescr->setText(channel->channel_descr.value().toString());
    const WeatherPtr weather = UserActivity::getInstance()->getLastWeather();
    const QString text = weather ? weather->weather_text.value().toString() : QString();
    weatherDescr->setText(text);
    // A hidden label takes no place in the column.
    weatherDescr->setVisible(!text.isEmpty());
}

void PlayingDetailView::showSchedule(ChannelPtr channel)
{
    // Read before setCurrentState, which overwrites m_state with the guide's state. The title is
    // left alone, so the header keeps the name it had.
    lastState = m_state;
    setCurrentState(channelStateFTA);
    scheduleView->getScheduleList(std::move(channel), 0);
}

void PlayingDetailView::onBack()
{
    // Read before the reset, so the way back serves once: from a guide opened on the channel pane,
    // the first back shows that pane again without reloading it, and the second closes the page.
    const bool toChannel = lastState == channelState;
    lastState = defaultState;
    if (toChannel)
        setCurrentState(channelState);
    else if (MainView* view = MainView::existing())
        view->setCurrentState(QString());
}

void PlayingDetailView::onChannelChanged()
{
    UserActivity* ua = UserActivity::getInstance();
    const ChannelPtr channel = ua->getLastViewed();
    if (!channel)
        return;
    // The title is set here as well because showDetail returns early while the page is hidden, and
    // the header would otherwise keep the old name. On a visible page showDetail may replace it,
    // for example with the alias for a live channel.
    const ProgramPtr program = ua->getLastProgram();
    title = program ? program->program_name.value().toString() : channel->alias.value().toString();
    showDetail();
}
