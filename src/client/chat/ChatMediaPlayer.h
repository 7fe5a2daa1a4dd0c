#pragma once

#include "chat/models/ChatMessageItem.h"

#include <QObject>
#include <QPointer>

class NetConnection;
class NetStream;
class VideoSurface;

namespace chat {

// Plays the voice note or video of one conversation row at a time, from the chat server's
// message media, as the players play progressive HTTP media. A tap on the playing row stops
// it; a tap on another row stops the first and plays the second.
class ChatMediaPlayer : public QObject
{
    Q_OBJECT
public:
    explicit ChatMediaPlayer(QObject* parent = nullptr);
    ~ChatMediaPlayer() override;

    // A tap on a row's play mark (rows other than voice notes and videos are ignored).
    void toggle(const ChatMessageItem& item);
    void stop();
    // The body of the message playing, or none.
    const ChatMessageBodyModel* playing() const { return m_playing.get(); }
    bool isPlaying(const ChatMessageItem& item) const;
    // Where videos show; shown while one plays (a tap on it stops it).
    void setVideoSurface(VideoSurface* surface);
    // The stream of what plays, none otherwise.
    NetStream* stream() const;

    // The address of an uploaded file: a name is one segment under the chat server's
    // message media; a full address only http(s) on the chat server's host. Empty when
    // the value is refused.
    static QString mediaAddress(const std::optional<QString>& videoUrl);

Q_SIGNALS:
    // Playing started or stopped (also at its end or a failure).
    void playingChanged();
    // The message could not be played; the text for the user.
    void failed(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onStatus(const QString& code);
    void fail();

    ChatMessageBodyModelPtr m_playing;
    bool m_video = false;
    bool m_stopped = false; // the data ended; what is buffered plays out
    QPointer<NetConnection> m_connection;
    QPointer<NetStream> m_stream;
    QPointer<VideoSurface> m_surface;
};

} // namespace chat
