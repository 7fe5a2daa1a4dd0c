#include "client/media/PlayerControl.h"

#include "client/skins/Theme.h"
#include "client/views/WeatherInfo.h"

#include <QBoxLayout>
#include <QDateTime>
#include <QLabel>
#include <QPainter>
#include <QTimer>

using Icon = IconButton::Icon;

PlayerControl::PlayerControl(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("playerControl"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(32, 14, 32, 14);
    row->setSpacing(14);

    btnPlay = new IconButton(Icon::Play, false, this);
    btnStop = new IconButton(Icon::Stop, false, this);
    btnPause = new IconButton(Icon::Pause, false, this);
    btnSkipAds = new IconButton(Icon::Skip, false, this);
    for (IconButton* b : {btnPlay, btnStop, btnPause, btnSkipAds})
        row->addWidget(b);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = new QLabel(this);
    m_title->setFont(Theme::font(Theme::FONT_BODY, true));
    m_status = new QLabel(this);
    m_status->setFont(Theme::font(Theme::FONT_SMALL));
    m_title->setStyleSheet(QStringLiteral("color: %1").arg(Theme::css(Theme::text())));
    m_status->setStyleSheet(QStringLiteral("color: %1").arg(Theme::css(Theme::textMuted())));
    texts->addWidget(m_title);
    texts->addWidget(m_status);
    row->addLayout(texts, 1);

    weatherInfo = new WeatherInfo(this);
    row->addWidget(weatherInfo);
    btnDetail = new IconButton(Icon::Detail, false, this);
    btnShare = new IconButton(Icon::Share, false, this);
    btnShare->hide();
    row->addWidget(btnDetail);
    row->addWidget(btnShare);
    row->addSpacing(12);

    btnChannel = new IconButton(Icon::Menu, true, this);
    btnSchedule = new IconButton(Icon::Guide, true, this);
    btnChat = new IconButton(Icon::Chat, true, this);
    btnSearch = new IconButton(Icon::Search, true, this);
    btnUser = new IconButton(Icon::User, true, this);
    btnSetting = new IconButton(Icon::Settings, true, this);
    for (IconButton* b : {btnChannel, btnSchedule, btnChat, btnSearch, btnUser, btnSetting}) {
        row->addWidget(b);
        connect(b, &QAbstractButton::clicked, this, [this, b](bool on) {
            if (on)
                userSelected(b);
        });
    }
    row->addSpacing(12);
    m_clockLabel = new QLabel(this);
    m_clockLabel->setFont(Theme::font(Theme::FONT_TITLE, true));
    m_clockLabel->setStyleSheet(QStringLiteral("color: %1").arg(Theme::css(Theme::text())));
    row->addWidget(m_clockLabel);

    m_titleNotifier = title.addNotifier([this] { m_title->setText(title.value()); });
    m_statusNotifier = status.addNotifier([this] { m_status->setText(status.value()); });
    setCurrentState(stopState);
}

PlayerControl::~PlayerControl() = default;

QList<IconButton*> PlayerControl::panelToggles() const
{
    return {btnChannel, btnSchedule, btnChat, btnSetting, btnUser};
}

void PlayerControl::userSelected(IconButton* toggle)
{
    for (IconButton* b : {btnChannel, btnSchedule, btnChat, btnSetting, btnUser, btnSearch})
        if (b != toggle)
            b->setChecked(false);
}

void PlayerControl::setCurrentState(const QString& state)
{
    m_state = state;
    const bool seekable = state == vodState || state == pauseState;
    btnStop->setVisible(state == liveState || seekable || state == radioState);
    btnPause->setVisible(state == vodState);
    btnPlay->setVisible(state == stopState || state == pauseState);
    btnSkipAds->setVisible(state == adsState);
    btnSetting->setVisible(state != stopState && state != radioState);
}

void PlayerControl::startCurrTime()
{
    updateClock();
    if (m_clock)
        return;
    m_clock = std::make_unique<QTimer>();
    m_clock->setInterval(60000);
    connect(m_clock.get(), &QTimer::timeout, this, &PlayerControl::updateClock);
    m_clock->start();
}

void PlayerControl::stopCurrTime()
{
    m_clock.reset();
}

QString PlayerControl::clockText() const
{
    return m_clockLabel->text();
}

void PlayerControl::updateClock()
{
    m_clockLabel->setText(QDateTime::currentDateTime().toString(QStringLiteral("HH:mm")));
}

void PlayerControl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    QColor top = Theme::background();
    top.setAlpha(0);
    QColor bottom = Theme::background();
    bottom.setAlpha(235);
    g.setColorAt(0, top);
    g.setColorAt(0.35, bottom);
    g.setColorAt(1, bottom);
    p.fillRect(rect(), g);
}
