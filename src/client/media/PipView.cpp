#include "client/media/PipView.h"

#include "client/media/PlayerView.h"
#include "client/skins/Theme.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

PipView::PipView(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("pipComponent"));
    setStyleSheet(QStringLiteral("#pipComponent { background: black; border: 2px solid %1; }")
                      .arg(Theme::css(Theme::border())));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    alertFrame = new QFrame(this);
    auto* alertRow = new QHBoxLayout(alertFrame);
    alertMessage = new QLabel(alertFrame);
    alertMessage->setWordWrap(true);
    alertBtn = new QLabel(QStringLiteral("\u2715"), alertFrame);
    alertBtn->installEventFilter(this);
    alertRow->addWidget(alertMessage, 1);
    alertRow->addWidget(alertBtn);
    alertFrame->hide();
    column->addWidget(alertFrame);
    column->addStretch(1);
    auto* buttons = new QHBoxLayout;
    btnSwitch = new QPushButton(QStringLiteral("\u21c4"), this);
    btnFullscreen = new QPushButton(QStringLiteral("\u26f6"), this);
    btnAudio = new QPushButton(QStringLiteral("\U0001f507"), this);
    btnClose = new QPushButton(QStringLiteral("\u2715"), this);
    for (QPushButton* b : {btnSwitch, btnFullscreen, btnAudio, btnClose})
        buttons->addWidget(b);
    column->addLayout(buttons);
}

void PipView::setChannel(ChannelPtr channel)
{
    m_channel = std::move(channel);
    if (m_channel)
        mode = PlayerView::modeOf(m_channel->channel_type_id.value());
}

void PipView::play()
{
    m_connected = !playList.isEmpty();
}

void PipView::stop()
{
    m_connected = false;
}

void PipView::pause() {}

void PipView::playResume(double) {}

void PipView::volume(double v)
{
    m_volume = v;
    isMuted = v == 0;
}

void PipView::playRadio(const QString&, const QString&, const QString&) {}

void PipView::playGallery(int) {}

bool PipView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == alertBtn && event->type() == QEvent::MouseButtonRelease)
        alertFrame->hide();
    return QFrame::eventFilter(watched, event);
}
