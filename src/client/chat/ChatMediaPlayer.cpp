/*
 * Plays one message's audio or video over a connection and a stream that are made anew each time.
 * A tap enters through toggle, which stops what runs and connects; the stream is made only when
 * that connection reports success, and its status codes then reach onStatus. m_playing marks what
 * plays, and each way of ending, from a second tap to a failure, goes through stop, which clears
 * it and announces the change.
 */
#include "client/chat/ChatMediaPlayer.h"

#include "chat/config/APIService.h"
#include "chat/models/ChatMessageType.h"
#include "client/chat/ChatMessageListItemRenderer.h"
#include "client/media/VideoSurface.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/util/Trace.h"
#include "mediadecode/MediaPlayback.h"
#include "rtmp/NetConnection.h"
#include "rtmp/NetStatusEvent.h"
#include "rtmp/NetStream.h"

#include <QEvent>

namespace chat {

namespace {
constexpr double BufferSeconds = 0.5;
}

ChatMediaPlayer::ChatMediaPlayer(QObject* parent) : QObject(parent) {}

ChatMediaPlayer::~ChatMediaPlayer()
{
    // Quietly: nobody is left to tell.
    blockSignals(true);
    stop();
}

QString ChatMediaPlayer::mediaAddress(const std::optional<QString>& videoUrl)
{
    if (!videoUrl || videoUrl->isEmpty())
        return {};
    return ChatMessageListItemRenderer::messageMediaURL(APIService::PATH_MEDIA_MESSAGE_VIDEO_URL(),
                                                        *videoUrl);
}

NetStream* ChatMediaPlayer::stream() const
{
    return m_stream;
}

bool ChatMediaPlayer::isPlaying(const ChatMessageItem& item) const
{
    // Compares the body pointers, not their content. The first test keeps a row without a body
    // from matching while nothing plays.
    return m_playing && item.chatMessageBody == m_playing;
}

void ChatMediaPlayer::setVideoSurface(VideoSurface* surface)
{
    if (m_surface)
        m_surface->removeEventFilter(this);
    m_surface = surface;
    if (surface) {
        surface->hide();
        surface->installEventFilter(this);
    }
}

void ChatMediaPlayer::toggle(const ChatMessageItem& item)
{
    const ChatMessageBodyModelPtr body = item.chatMessageBody;
    const QString type = body && body->message_type ? *body->message_type : QString();
    if (type != ChatMessageType::AUDIO && type != ChatMessageType::VIDEO)
        return;
    // Taken before stop(), which clears m_playing; compared afterwards, a tap on the playing row
    // would start it again.
    const bool same = body == m_playing;
    stop();
    if (same)
        return;
    const QString address = mediaAddress(body->video_url);
    if (address.isEmpty()) {
        qCWarning(lcTrace) << "Chat: a message's media address is refused";
        Q_EMIT failed(LanguageManager::instance().getTranslation(QStringLiteral("unabletoplaymessage")));
        return;
    }
    m_playing = body;
    m_video = type == ChatMessageType::VIDEO;
    m_stopped = false;
    // A connection without a server plays the address itself once it is up.
    auto* nc = new NetConnection(this);
    m_connection = nc;
    nc->addEventListener(
        NetStatusEvent::NET_STATUS,
        [this, nc, address](const Event& e) {
            // A success from a connection that was stopped or replaced meanwhile is dropped, since
            // m_connection no longer equals nc.
            if (static_cast<const NetStatusEvent&>(e).code() != NetStatusEvent::CONNECT_SUCCESS ||
                nc != m_connection)
                return;
            auto* ns = new NetStream(nc, this);
            m_stream = ns;
            ns->setBufferTime(BufferSeconds);
            ns->addEventListener(
                NetStatusEvent::NET_STATUS,
                [this, ns](const Event& s) {
                    if (ns == m_stream)
                        onStatus(static_cast<const NetStatusEvent&>(s).code());
                },
                this);
            if (m_video && m_surface) {
                ns->attachVideo(m_surface);
                m_surface->show();
                m_surface->raise();
            }
            ns->play(address);
        },
        this);
    nc->connect(nullptr);
    Q_EMIT playingChanged();
}

void ChatMediaPlayer::onStatus(const QString& code)
{
    if (code == NetStream::PLAY_STREAMNOTFOUND || code == NetStream::PLAY_FAILED) {
        fail();
    } else if (code == NetStream::PLAY_STOP) {
        // Only a mark: buffered data is still playing. An empty buffer before this point is a
        // stall and is ignored; after it, it means the end.
        m_stopped = true;
    } else if (code == MediaPlayback::BufferEmpty && m_stopped) {
        // Played to its end.
        stop();
    }
}

void ChatMediaPlayer::fail()
{
    stop();
    Q_EMIT failed(LanguageManager::instance().getTranslation(QStringLiteral("unabletoplaymessage")));
}

void ChatMediaPlayer::stop()
{
    const bool was = m_playing != nullptr;
    m_playing.reset();
    if (NetStream* ns = m_stream) {
        // The member is cleared before close(), so a status raised while closing fails the ns ==
        // m_stream test. Deletion is deferred because stop() can run inside this stream's own
        // status callback, by way of onStatus.
        m_stream = nullptr;
        ns->removeAllListenersOf(this);
        ns->close();
        ns->deleteLater();
    }
    if (NetConnection* nc = m_connection) {
        m_connection = nullptr;
        nc->removeAllListenersOf(this);
        nc->close();
        nc->deleteLater();
    }
    if (m_surface) {
        m_surface->clearFrame();
        m_surface->hide();
    }
    // Last, so listeners find everything already torn down, and only if something played, so a
    // repeated stop() stays silent.
    if (was)
        Q_EMIT playingChanged();
}

bool ChatMediaPlayer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_surface && event->type() == QEvent::MouseButtonRelease) {
        stop();
        // The release is consumed here and does not reach the surface itself.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace chat
