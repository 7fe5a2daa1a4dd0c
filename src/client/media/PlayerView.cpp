#include "client/media/PlayerView.h"

#include "foundation/manager/LanguageManager.h"
#include "client/media/PlayerEvent.h"

#include <QPainter>

int PlayerView::modeOf(int channelTypeId)
{
    switch (channelTypeId) {
    case 4:
        return MODE_SOCIALNETWORK;
    case 3:
    case 5:
    case 6:
        return MODE_VOD;
    case 7:
        return MODE_RADIO;
    case 18:
        return MODE_PHOTO_GALLERY;
    default:
        return MODE_LIVE;
    }
}

PlayerView::PlayerView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlayerView::setChannel(ChannelPtr channel)
{
    m_channel = std::move(channel);
    if (m_channel)
        mode = modeOf(m_channel->channel_type_id.value());
}

void PlayerView::setBufferTime(double seconds)
{
    m_bufferTime = seconds <= 0 ? 0.1 : seconds;
}

void PlayerView::report(const QString& code, const QVariantMap& message)
{
    dispatchEvent(PlayerEvent(PlayerEvent::onMediaPlayer, code, message));
}

void PlayerView::play()
{
    const ContentPtr item =
        playListIdx >= 0 && playListIdx < playList.size() ? playList.at(playListIdx) : nullptr;
    // An on-demand item without a length has nothing to play.
    if (!item || (mode == MODE_VOD && item->video_duration.value() == 0)) {
        report(PlayerEvent::FILE_NOT_FOUND,
               {{QStringLiteral("message"),
                 LanguageManager::instance().getTranslation(QStringLiteral("streamnotfound"))}});
        return;
    }
    resList = item->resList.value().value_or(RecordList<Res>());
    const auto playable = [this](int i) {
        return i >= 0 && i < resList.size() && resList.at(i) && resList.at(i)->available == 1;
    };
    if (!playable(resListIdx)) {
        for (int i = int(resList.size()) - 1; i >= 0; --i) {
            if (playable(i)) {
                resListIdx = i;
                break;
            }
        }
    }
    report(PlayerEvent::ONPLAY,
           {{QStringLiteral("mode"), mode},
            {QStringLiteral("title"), item->title.value().toString()},
            {QStringLiteral("duration"), mode == MODE_LIVE ? 0 : item->video_duration.value()}});
}

void PlayerView::stop()
{
    isPause = false;
    report(PlayerEvent::ONSTOP);
}

void PlayerView::pause()
{
    isPause = true;
}

void PlayerView::playResume(double rewindSeconds)
{
    if (rewindSeconds > 0)
        seekTime = qMax(0.0, seekTime - rewindSeconds);
    isPause = false;
}

bool PlayerView::playNext()
{
    ++playListIdx;
    seekTime = 0;
    if (playListIdx < playList.size()) {
        stop();
        play();
        return true;
    }
    playListIdx = 0;
    return false;
}

void PlayerView::playRadio(const QString& title, const QString& url, const QString&)
{
    if (url.isEmpty())
        return;
    mode = MODE_RADIO;
    report(PlayerEvent::ONPLAY, {{QStringLiteral("mode"), mode}, {QStringLiteral("title"), title}});
}

void PlayerView::playGallery(int index)
{
    m_galleryIndex = index;
}

void PlayerView::changeResolution(int index)
{
    if (mode == MODE_RADIO || isPause)
        return;
    resListIdx = index;
    report(PlayerEvent::NS_CHANGERESOLUTION);
}

void PlayerView::seekBarChangeEnd(double seconds)
{
    seekTime = seconds;
    seekBarChangeStart = false;
}

void PlayerView::resizePlayer(int, int, int)
{
    update();
}

void PlayerView::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Qt::black);
}
