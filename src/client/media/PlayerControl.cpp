/*
 * Builds and runs the bar under the picture: buttons, title, status lines, two seek areas, clock
 * and weather. The constructor builds the widgets first, then ties display fields and clicks to
 * them, then enters stopState. Storing a display field fires a notifier that rewrites the matching
 * label or slider. Entering a state runs placeFor, which picks what shows, and then runEntryRule,
 * which adjusts that for the last viewed channel. Showing, hiding or resizing leads to fitTo,
 * which shrinks the buttons when they no longer fit.
 */
#include "client/media/PlayerControl.h"

#include "client/skins/ChannelButtonSkin.h"
#include "client/skins/ChatButtonSkin.h"
#include "client/skins/PauseButtonSkin.h"
#include "client/skins/PlayButtonSkin.h"
#include "client/skins/ScheduleButtonSkin.h"
#include "client/skins/SearchButtonSkin.h"
#include "client/skins/SettingButtonSkin.h"
#include "client/skins/ShareButtonSkin.h"
#include "client/skins/SkipButtonSkin.h"
#include "client/skins/SliderSkin.h"
#include "client/skins/SliderSkinAds.h"
#include "client/skins/StopButtonSkin.h"
#include "client/skins/Theme.h"
#include "client/skins/UserButtonSkin.h"
#include "client/info/WeatherInfo.h"
#include "foundation/services/AppsServices.h"
#include "foundation/services/ChannelServices.h"
#include "foundation/timing/TimerClock.h"
#include "foundation/user/UserActivity.h"
#include "foundation/util/StringUtil.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QSlider>
#include <QTime>
#include <QTimer>

using Icon = IconButton::Icon;

namespace {
// One filled and one empty square; meterFor joins five of them into the buffer meter.
const QString kFilled = QStringLiteral("\u25A0");
const QString kEmpty = QStringLiteral("\u25A1");

// A label that repaints only when its text really changes.
void setTextIfChanged(QLabel* label, const QString& text)
{
    if (label->text() != text)
        label->setText(text);
}

// A title of the bar: whole where it fits, else cut with "…" and whole in its tool tip,
// fitted again whenever the label changes size. Its length never widens the bar's layout.
class FittedTitle : public QObject
{
public:
    // The helper is a child of its label and so dies with it; the caller keeps no pointer. The
    // Ignored width policy makes the layout disregard the text's length, while the vertical policy
    // stays as it was.
    explicit FittedTitle(QLabel* label) : QObject(label), m_label(label)
    {
        label->setSizePolicy(QSizePolicy::Ignored, label->sizePolicy().verticalPolicy());
        label->installEventFilter(this);
    }
    static void set(QLabel* label, const QString& text)
    {
        if (auto* fitted = label->findChild<FittedTitle*>(QString(), Qt::FindDirectChildrenOnly)) {
            // The full text is kept apart from the label, which may hold only a cut version; a
            // wider label can then show more of it again.
            fitted->m_text = text;
            fitted->fit();
        } else {
            setTextIfChanged(label, text);
        }
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            fit();
        // Returning false lets the label handle the resize itself as well.
        return false;
    }

private:
    void fit()
    {
        // elidedText gives the text back unchanged when it fits, so comparing the two tells
        // whether anything was cut and whether the tool tip is needed.
        const QString shown =
            m_label->fontMetrics().elidedText(m_text, Qt::ElideRight, m_label->contentsRect().width());
        setTextIfChanged(m_label, shown);
        m_label->setToolTip(shown == m_text ? QString() : m_text);
    }

    QLabel* m_label;
    QString m_text;
};
} // namespace

PlayerControl::PlayerControl(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("playerControl"));
    // Qt no longer clears the background for an opaque widget, so paintEvent has to fill the whole
    // area it is asked for.
    setAttribute(Qt::WA_OpaquePaintEvent);
    const AppsPtr apps = AppsServices::getInstance()->apps;
    // 60 is used both when there is no edition record and when its icon size is zero or negative;
    // the layout and fitTo rely on a positive size.
    iconSize = apps ? apps->icon_size.value() : 60;
    if (iconSize <= 0)
        iconSize = 60;
    m_buttonSize = iconSize;
    // The order matters: bindFields and wireButtons need the widgets that buildLayout makes, and
    // the first state shows and hides them. The event filters come before that state, so its
    // changes already refit the bar. The settings button does not exist yet and gets its filter in
    // ensureSettingButton.
    buildLayout();
    bindFields();
    wireButtons();
    for (IconButton* b : buttons())
        b->installEventFilter(this);
    setCurrentState(stopState);
}

// Defined here, where QTimer is a complete type; the header only declares it, and the unique_ptr
// that owns the clock needs the full type to delete it.
PlayerControl::~PlayerControl() = default;

QLabel* PlayerControl::makeLabel(QWidget* parent, bool bold, bool muted)
{
    auto* l = new QLabel(parent);
    // Titles and names come from channel and program data; as plain text, any markup in them shows
    // literally.
    l->setTextFormat(Qt::PlainText);
    l->setFont(Theme::font(fontSize, bold));
    l->setStyleSheet(QStringLiteral("color: %1")
                         .arg(Theme::css(muted ? Theme::textMuted() : Theme::text())));
    return l;
}

// Fills the bar from left to right: channel and search, the playback buttons in leftFrame, the
// info area, detail and share, clock over weather, chat, and rightFrame with the user button. The
// settings button joins rightFrame later.
void PlayerControl::buildLayout()
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(24, 12, 24, 12);
    row->setSpacing(10);
    const QSize button(iconSize, iconSize);
    auto toggle = [&](Icon icon) {
        auto* b = new IconButton(icon, true, this);
        b->setFixedSize(button);
        return b;
    };
    auto push = [&](Icon icon) {
        auto* b = new IconButton(icon, false, this);
        b->setFixedSize(button);
        return b;
    };

    btnChannel = toggle(Icon::Menu);
    new ChannelButtonSkin(btnChannel);
    btnSearch = toggle(Icon::Search);
    new SearchButtonSkin(btnSearch);
    row->addWidget(btnChannel);
    row->addWidget(btnSearch);

    leftFrame = new QWidget(this);
    m_leftRow = new QHBoxLayout(leftFrame);
    m_leftRow->setContentsMargins(0, 0, 0, 0);
    m_leftRow->setSpacing(10);
    btnSchedule = toggle(Icon::Guide);
    new ScheduleButtonSkin(btnSchedule);
    btnPlay = push(Icon::Play);
    new PlayButtonSkin(btnPlay);
    btnPause = push(Icon::Pause);
    new PauseButtonSkin(btnPause);
    btnStop = push(Icon::Stop);
    new StopButtonSkin(btnStop);
    btnSkipAds = push(Icon::Skip);
    new SkipButtonSkin(btnSkipAds);
    // One order serves every state: each shows the ones it holds.
    for (IconButton* b : {btnSchedule, btnPlay, btnPause, btnStop, btnSkipAds}) {
        b->setParent(leftFrame);
        m_leftRow->addWidget(b);
    }
    // A fixed width policy holds the frame to the width of its shown buttons, so spare room goes
    // to the info area, the item added with a stretch.
    leftFrame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    row->addWidget(leftFrame);

    row->addWidget(buildInfoArea(), 1);

    btnContentDetail = new IconButton(Icon::Detail, false, this);
    btnContentDetail->setFixedSize(button);
    btnShare = push(Icon::Share);
    new ShareButtonSkin(btnShare);
    // No state rule in placeFor or runEntryRule shows this button again; when it is shown from
    // elsewhere, eventFilter refits the bar.
    btnShare->hide();
    row->addWidget(btnContentDetail);
    row->addWidget(btnShare);

    auto* side = new QVBoxLayout;
    side->setSpacing(2);
    m_clockLabel = makeLabel(this, true, false);
    m_clockLabel->setFont(Theme::font(fontSize + 10, true));
    m_clockLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    weatherInfo = new WeatherInfo(this);
    weatherInfo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    side->addWidget(m_clockLabel);
    side->addWidget(weatherInfo);
    row->addLayout(side);
    // Kept because fitTo subtracts this column's width before it shares out the room for buttons.
    m_side = side;

    btnChat = toggle(Icon::Chat);
    new ChatButtonSkin(btnChat);
    row->addWidget(btnChat);
    rightFrame = new QWidget(this);
    m_rightRow = new QHBoxLayout(rightFrame);
    m_rightRow->setContentsMargins(0, 0, 0, 0);
    m_rightRow->setSpacing(10);
    btnUser = toggle(Icon::User);
    new UserButtonSkin(btnUser);
    btnUser->setParent(rightFrame);
    m_rightRow->addWidget(btnUser);
    rightFrame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    row->addWidget(rightFrame);
}

// Stacks the title, the info rows and the seek areas. The normal and the ad version of each sit in
// the same column, and placeFor shows at most one of the two.
QWidget* PlayerControl::buildInfoArea()
{
    auto* area = new QWidget(this);
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(8, 0, 8, 0);
    column->setSpacing(4);
    m_title = makeLabel(area, true, false);
    m_title->setFont(Theme::font(fontSize + 4, true));
    new FittedTitle(m_title);
    column->addWidget(m_title);

    // The status with the buffer meter, and the rendition with the throughput on a line of
    // their own, so that both read whole beside the bar's buttons.
    m_infoRow = new QWidget(area);
    auto* lines = new QVBoxLayout(m_infoRow);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);
    auto* info = new QHBoxLayout;
    auto* rates = new QHBoxLayout;
    for (QHBoxLayout* line : {info, rates}) {
        line->setSpacing(16);
        lines->addLayout(line);
    }
    m_status = makeLabel(m_infoRow, false, true);
    // Shows the meter alone in stopState. In the playing states m_playLabel1 shows it behind the
    // rendition's name instead, which is why setBufferlength feeds both labels.
    m_stopLabel = makeLabel(m_infoRow, false, true);
    m_playLabel1 = makeLabel(m_infoRow, false, true);
    m_playLabel2 = makeLabel(m_infoRow, false, true);
    info->addWidget(m_status);
    info->addWidget(m_stopLabel);
    rates->addWidget(m_playLabel1);
    rates->addWidget(m_playLabel2);
    info->addStretch(1);
    rates->addStretch(1);
    column->addWidget(m_infoRow);

    m_adsInfoRow = new QWidget(area);
    auto* adsInfo = new QHBoxLayout(m_adsInfoRow);
    adsInfo->setContentsMargins(0, 0, 0, 0);
    m_adsTitle = makeLabel(m_adsInfoRow, true, false);
    m_adsTitle->setStyleSheet(QStringLiteral("color: #f2b134"));
    new FittedTitle(m_adsTitle);
    adsInfo->addWidget(m_adsTitle, 1);
    column->addWidget(m_adsInfoRow);

    // Must exist before the two buildSeekArea calls, which use it as the parent of their panels.
    seekbarFrame = new QWidget(area);
    auto* holder = new QHBoxLayout(seekbarFrame);
    holder->setContentsMargins(0, 0, 0, 0);
    m_seekArea = buildSeekArea(seekBar, seekBarStart, seekBarEnd, false);
    m_adsSeekArea = buildSeekArea(seekBarAds, AdsSeekBarStart, AdsSeekBarEnd, true);
    holder->addWidget(m_seekArea);
    holder->addWidget(m_adsSeekArea);
    column->addWidget(seekbarFrame);
    column->addStretch(1);
    return area;
}

// Makes one seek area and stores its slider and labels through the reference parameters, so the
// same code fills both the item's members and the ad's members.
QWidget* PlayerControl::buildSeekArea(QSlider*& slider, QLabel*& start, QLabel*& end, bool ads)
{
    // The seek area lies on a background panel of its own.
    auto* panel = new QFrame(seekbarFrame);
    panel->setObjectName(ads ? QStringLiteral("adsSeekArea") : QStringLiteral("seekArea"));
    // The selector with the object name keeps the background and the round corners on the panel,
    // away from the labels and slider inside it. The name must therefore be set first.
    panel->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: 6px; }")
                             .arg(panel->objectName(), Theme::css(QColor(0, 0, 0, 110))));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(10, 2, 10, 2);
    row->setSpacing(10);
    start = makeLabel(panel, false, false);
    end = makeLabel(panel, false, true);
    slider = new QSlider(Qt::Horizontal, panel);
    if (ads) {
        new SliderSkinAds(slider);
        // Display only: nothing is tied to the ad bar.
        slider->setAttribute(Qt::WA_TransparentForMouseEvents);
    } else {
        auto* skin = new SliderSkin(slider);
        // The slider counts milliseconds and positionText takes seconds: 65000 becomes "01:05".
        skin->dataTipText = [](int ms) { return positionText(ms / 1000.0); };
    }
    // Seeking is by dragging: the arrows pass over the bar to the buttons beside it.
    slider->setFocusPolicy(Qt::NoFocus);
    // The slider cannot move until updateSeekBar or updateAdsBar sets a maximum from a duration.
    slider->setRange(0, 0);
    row->addWidget(start);
    row->addWidget(slider, 1);
    row->addWidget(end);
    panel->hide();
    return panel;
}

// A QPropertyNotifier ends its subscription when destroyed, so each one is kept in m_notifiers for
// the life of the bar. Dropping one would silently stop its label from updating.
void PlayerControl::bindFields()
{
    m_notifiers.push_back(title.addNotifier([this] { FittedTitle::set(m_title, title.value()); }));
    m_notifiers.push_back(status.addNotifier([this] { setTextIfChanged(m_status, status.value()); }));
    for (QProperty<double>* p : {&bytepersec, &totalpacketdata})
        m_notifiers.push_back(p->addNotifier([this] { updateThroughput(); }));
    for (QProperty<double>* p : {&seekTime, &seekTimeMax})
        m_notifiers.push_back(p->addNotifier([this] { updateSeekBar(); }));
    for (QProperty<double>* p : {&seekTimeAds, &seekTimeAdsMax})
        m_notifiers.push_back(p->addNotifier([this] { updateAdsBar(); }));
    m_notifiers.push_back(
        adsTitle.addNotifier([this] { FittedTitle::set(m_adsTitle, adsTitle.value()); }));
    // sliderMoved comes from dragging, not from the setValue calls in updateSeekBar. While the
    // thumb is held, updateSeekBar leaves the start label alone, and this handler makes it follow
    // the thumb.
    connect(seekBar, &QSlider::sliderMoved, this, [this](int ms) {
        setTextIfChanged(seekBarStart, positionText(ms / 1000.0));
    });
    // addNotifier does not call its function at once, so these calls put the first "00:00" texts
    // in place.
    updateSeekBar();
    updateAdsBar();
}

void PlayerControl::setResName(const QString& name)
{
    // A name such as "720p" is stored as "720".
    m_resName = name.size() > RES_NAME_LENGTH ? name.left(RES_NAME_LENGTH) : name;
    updateThroughput();
}

void PlayerControl::setBufferlength(double percent)
{
    m_bufferlength = percent;
    // The meter must be renewed before updateThroughput, which reads m_meter.
    m_meter = meterFor(percent);
    setTextIfChanged(m_stopLabel, m_meter);
    updateThroughput();
}

QString PlayerControl::positionText(double seconds)
{
    // Negative values and NaN fail the comparison and give 0, and the cap keeps huge or infinite
    // values within what qint64 can hold. For 7384 seconds: 7384 / 60 = 123, minute 3 of the hour,
    // second 4, and 2 whole hours in front, so "2:03:04". Hours are not padded.
    const qint64 whole = seconds > 0 ? qint64(qMin(seconds, 1e12)) : 0;
    const QString ms = QStringLiteral("%1:%2")
                           .arg((whole / 60) % 60, 2, 10, QLatin1Char('0'))
                           .arg(whole % 60, 2, 10, QLatin1Char('0'));
    return whole < 3600 ? ms : QString::number(whole / 3600) + QLatin1Char(':') + ms;
}

QString PlayerControl::meterFor(double v)
{
    int filled = 5; // above 80, or not a number
    // Each upper bound belongs to its own step: 40 fills two squares, 40.5 fills three. Zero and
    // negative values still fill one, so the meter is never without a filled square.
    if (v <= 20)
        filled = 1;
    else if (v <= 40)
        filled = 2;
    else if (v <= 60)
        filled = 3;
    else if (v <= 80)
        filled = 4;
    return kFilled.repeated(filled) + kEmpty.repeated(5 - filled);
}

void PlayerControl::updateThroughput()
{
    const QString& res = m_resName;
    // Without a rendition name the meter stands alone, with no leading spaces.
    setTextIfChanged(m_playLabel1, res.isEmpty() ? m_meter : res + QStringLiteral("  ") + m_meter);
    // The rate is turned from bytes into units of 1024, while the total is printed as stored:
    // 153600 and 12.34 give "150 kB/s  12.3 MB".
    const QString rate = QStringLiteral("%1 kB/s  %2 MB")
                             .arg(qRound(bytepersec.value() / 1024.0))
                             .arg(totalpacketdata.value(), 0, 'f', 1);
    setTextIfChanged(m_playLabel2, rate);
}

namespace {
int toMs(double seconds)
{
    // Written as a negation so that NaN is caught along with zero and negative values.
    if (!(seconds > 0))
        return 0;
    // A slider holds an int, so 12.5 seconds become 12500, and anything above about 24.8 days
    // stops at the largest int instead of overflowing.
    return int(qMin(seconds * 1000.0, double(std::numeric_limits<int>::max())));
}
} // namespace

void PlayerControl::updateSeekBar()
{
    // The maximum goes first because a slider clamps its value to its range. If a position arrives
    // before its duration, it is clamped for the moment, and the duration's own notifier runs this
    // method again and sets it right.
    seekBar->setMaximum(toMs(seekTimeMax.value()));
    // A held thumb stays where the user holds it.
    if (!seekBar->isSliderDown()) {
        seekBar->setValue(toMs(seekTime.value()));
        setTextIfChanged(seekBarStart, positionText(qMax(0.0, seekTime.value())));
    }
    setTextIfChanged(seekBarEnd, positionText(qMax(0.0, seekTimeMax.value())));
}

void PlayerControl::updateAdsBar()
{
    // Needs no check for a held thumb, since the ad slider takes neither mouse nor focus.
    seekBarAds->setMaximum(toMs(seekTimeAdsMax.value()));
    seekBarAds->setValue(toMs(seekTimeAds.value()));
    setTextIfChanged(AdsSeekBarStart, positionText(qMax(0.0, seekTimeAds.value())));
    setTextIfChanged(AdsSeekBarEnd,
                     positionText(qMax(0.0, seekTimeAdsMax.value())));
}

QList<IconButton*> PlayerControl::panelToggles() const
{
    // The list is built on each call because the settings button may be created between two calls;
    // a stored copy could lack it.
    QList<IconButton*> out{btnChannel, btnSchedule, btnChat, btnUser};
    if (btnSetting)
        out.append(btnSetting);
    return out;
}

// Creates the settings button on first need; later calls return at once, and placeFor only shows
// or hides it.
void PlayerControl::ensureSettingButton()
{
    if (btnSetting)
        return;
    btnSetting = new IconButton(Icon::Settings, true, rightFrame);
    // Takes the current size, not iconSize, because fitTo may already have shrunk the other
    // buttons.
    btnSetting->setFixedSize(m_buttonSize, m_buttonSize);
    btnSetting->installEventFilter(this);
    new SettingButtonSkin(btnSetting);
    m_rightRow->addWidget(btnSetting);
    // clicked is not emitted when code merely sets the checked flag, so only a click that switches
    // the button on reaches toggleTapped.
    connect(btnSetting, &QAbstractButton::clicked, this, [this](bool on) {
        if (on)
            toggleTapped(btnSetting);
    });
    // Emitted last, so a listener receives a button that is already sized, placed and connected.
    Q_EMIT settingButtonCreated(btnSetting);
}

void PlayerControl::setCurrentState(const QString& state)
{
    static const QStringList known{stopState, liveState, vodState, pauseState, radioState, adsState};
    if (!known.contains(state))
        return;
    // There is no early return for an unchanged state: entering stopState again picks up a newly
    // viewed channel and its title. runEntryRule must follow placeFor, because it overrides the
    // visibility that placeFor sets.
    m_state = state;
    placeFor(state);
    runEntryRule(state);
}

// Shows what the state holds and hides the rest. For example, vodState has pause, stop, settings
// and the seek bar; pauseState swaps pause for play; radioState keeps only stop from the playback
// buttons.
void PlayerControl::placeFor(const QString& state)
{
    const bool seek = state == vodState || state == pauseState;
    const bool ads = state == adsState;
    const bool playing = state == liveState || seek;
    btnPlay->setVisible(state == stopState || state == pauseState);
    btnPause->setVisible(state == vodState);
    btnStop->setVisible(playing || state == radioState);
    btnSkipAds->setVisible(ads);
    // The button has to exist before its visibility is set. Until a playing or ad state is
    // entered, btnSetting stays null and is skipped.
    if (playing || ads)
        ensureSettingButton();
    if (btnSetting)
        btnSetting->setVisible(playing || ads);

    m_infoRow->setVisible(!ads);
    m_adsInfoRow->setVisible(ads);
    m_stopLabel->setVisible(state == stopState);
    m_playLabel1->setVisible(playing);
    m_playLabel2->setVisible(playing);
    m_seekArea->setVisible(seek);
    m_adsSeekArea->setVisible(ads);
    seekbarFrame->setVisible(seek || ads);
    // Runs after the visibility changes, since fitTo counts the buttons that are not hidden.
    fitTo(width());
    // Lay the rows out now, so the bar never shows a frame of the previous state.
    m_leftRow->activate();
    m_rightRow->activate();
    layout()->activate();
}

// Applies what depends on the last viewed channel. A radio channel gets no detail button, and
// pauseState leaves that button as the previous state had it.
void PlayerControl::runEntryRule(const QString& state)
{
    const ChannelPtr channel = UserActivity::getInstance()->getLastViewed();
    const bool radio = channel && channel->channel_type_id.value() == ChannelServices::CHANNEL_RADIO_TYPE_ID;
    if (state == stopState) {
        // With no channel there is nothing to play or describe; the title keeps its last text.
        if (!channel) {
            btnPlay->hide();
            btnContentDetail->hide();
            return;
        }
        btnPlay->show();
        btnContentDetail->setVisible(!radio);
        const int type = channel->channel_type_id.value();
        // These channel types are titled by the channel's alias. Other types show the last
        // program's name and fall back to the alias when there is no program or it has no name.
        const bool byAlias = type == ChannelServices::CHANNEL_LINEAR ||
                             type == ChannelServices::CHANNEL_LIVE ||
                             type == ChannelServices::CHANNEL_RADIO_TYPE_ID ||
                             type == ChannelServices::CHANNEL_MOTION_JPEG_TYPE_ID;
        const ProgramPtr program = byAlias ? nullptr : UserActivity::getInstance()->getLastProgram();
        if (program && program->program_name.value().isPresent())
            title = program->program_name.value().toString();
        else
            title = channel->alias.value().toString();
    } else if (state == pauseState) {
        if (btnPlay->isHidden())
            btnPlay->show();
    } else {
        btnContentDetail->setVisible(channel && !radio);
    }
}

namespace {
// Until just after the next turn of the minute.
int msToNextMinute()
{
    const QTime t = TimerClock::now().time();
    // At 12:34:56.250 this gives 60000 - 56250 + 20 = 3770 ms. The extra 20 ms put the refresh
    // inside the new minute, where "HH:mm" already reads 12:35.
    return PlayerControl::CLOCK_MS - (t.second() * 1000 + t.msec()) + 20;
}
} // namespace

void PlayerControl::startCurrTime()
{
    // With a running timer a repeated call only refreshes the text and sets the wait anew, so a
    // second timer never appears.
    if (!m_clock || !m_clock->isActive()) {
        m_clock = std::make_unique<QTimer>();
        m_clock->setTimerType(Qt::PreciseTimer); // a coarse minute may end seconds early
        connect(m_clock.get(), &QTimer::timeout, this, &PlayerControl::updateClock);
    }
    // Shows the time at once and also starts the timer, so m_clock must be set before this call.
    updateClock();
}

void PlayerControl::stopCurrTime()
{
    if (!m_clock)
        return;
    m_clock->stop();
    m_clock->disconnect(this);
    // An empty m_clock is what makes isClockRunning false and keeps updateClock from starting the
    // wait again.
    m_clock.reset();
}

QString PlayerControl::clockText() const
{
    return m_clockLabel->text();
}

void PlayerControl::updateClock()
{
    // Starting a running timer replaces its interval, so the wait is worked out afresh at each
    // refresh and delays do not add up.
    setTextIfChanged(m_clockLabel, StringUtil::getCurrentDateTime(QStringLiteral("HH:mm")));
    // Each refresh comes at the turn of the minute: a minute counted from the start left the
    // text up to a minute behind the time.
    if (m_clock)
        m_clock->start(TimerClock::delay(msToNextMinute()));
}

void PlayerControl::paintEvent(QPaintEvent* event)
{
    // Opaque, so that the moving picture under the bar does not repaint it with every frame.
    QPainter p(this);
    const QColor base = Theme::background();
    p.fillRect(event->rect(), base);
    // A one-pixel line along the top edge sets the bar off from what is above it.
    p.fillRect(QRect(0, 0, width(), 1), Theme::border());
}

// fitTo counts and resizes exactly this list, and the constructor takes its event filters from it.
// A new button left out here would keep its first size and be missing from the width sum.
QList<IconButton*> PlayerControl::buttons() const
{
    QList<IconButton*> out{btnChannel, btnSearch, btnSchedule,      btnPlay,
                           btnPause,   btnStop,   btnSkipAds,       btnContentDetail,
                           btnShare,   btnChat,   btnUser};
    if (btnSetting)
        out.append(btnSetting);
    return out;
}

void PlayerControl::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    fitTo(width());
}

bool PlayerControl::eventFilter(QObject* watched, QEvent* event)
{
    // A button shown or hidden from outside (the share button) changes what must fit.
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        fitTo(width());
    return QFrame::eventFilter(watched, event);
}

// Works from iconSize each time, not from the present size, so buttons that were shrunk grow back
// when the bar widens or fewer of them show.
void PlayerControl::fitTo(int width)
{
    // Resizing the buttons can resize the bar and lead back here; the flag stops that recursion.
    // Without a layout there are no margins or spacing to work with.
    if (m_fitting || !layout())
        return;
    m_fitting = true;
    constexpr int kSpacing = 10;
    constexpr int kTightSpacing = 2;
    constexpr int kSmallest = 21;
    const QList<IconButton*> all = buttons();
    int shown = 0;
    for (IconButton* b : all)
        shown += !b->isHidden();
    // Room for the clock column and a readable title beside the buttons.
    const QMargins margins = layout()->contentsMargins();
    // A quarter of the width is reserved for the title and status.
    const int info = width / 4;
    const int room = width - margins.left() - margins.right() - m_side->sizeHint().width() - info;
    // Gaps: one beside every button and the info area, the clock column and the two rows.
    const int gaps = shown + 3;
    int spacing = kSpacing;
    int size = iconSize;
    // With a width of 800, a clock column of 100, icons of 60 and 8 buttons shown, room is 800 -
    // 48 - 100 - 200 = 452. The full size needs 8 * 60 + 11 * 10 = 590, so spacing drops to 2 and
    // the side becomes (452 - 22) / 8 = 53. On very narrow bars the side stops at 21, even if the
    // row then exceeds the room.
    if (shown > 0 && width > 0 && shown * size + gaps * spacing > room) {
        spacing = kTightSpacing;
        size = qBound(kSmallest, (room - gaps * spacing) / shown, iconSize);
    }
    // Skips needless layout work when nothing changed. Hidden buttons are resized too, so one
    // shown later already matches the others.
    if (size != m_buttonSize || spacing != layout()->spacing()) {
        m_buttonSize = size;
        for (IconButton* b : all)
            b->setFixedSize(size, size);
        layout()->setSpacing(spacing);
        m_leftRow->setSpacing(spacing);
        m_rightRow->setSpacing(spacing);
    }
    m_fitting = false;
}
