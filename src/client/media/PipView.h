#pragma once

#include "foundation/event/EventDispatcher.h"
#include "foundation/model/Channel.h"
#include "foundation/model/Content.h"
#include "foundation/model/Program.h"
#include "rtmp/NetConnectionClient.h"

#include <QFrame>
#include <QPointer>
#include <QProperty>

class CameraPoller;
class GalleryStepper;
class NetConnection;
class NetStatusEvent;
class NetStream;
class QLabel;
class QPushButton;
class RepeatTimer;
class VideoSurface;

// The picture-in-picture player: a reduced main player. It starts muted, walks down to an
// available rendition with an address, never reconnects or changes rendition, goes to the
// next on-demand item as soon as one stops, and plays every radio address through the
// connection-less stream first. Camera frames stack up (at most 59) and the gallery hides
// the sound button. Its reports have no listener.
class PipView : public QFrame, public EventDispatcher, public NetConnectionClient
{
    Q_OBJECT
public:
    static constexpr int STATUS_TICK_MS = 1000;

    explicit PipView(QWidget* parent = nullptr);
    ~PipView() override;

    ChannelPtr channel() const { return m_channel; }
    // Also sets mode as the main player does.
    void setChannel(ChannelPtr channel);
    ProgramPtr program;
    int mode = 0;
    QString token;
    // Used as given; the protocol layer never sends a negative buffer length.
    double bufferTime = 1;
    RecordList<Content> playList;
    int playListIdx = 0;
    RecordList<Res> resList;
    int resListIdx = 0;
    double seekTime = 0;
    bool isMuted = true;
    bool isPause = false;

    // Plays item playListIdx (nothing without one).
    void play();
    // Stops everything; reports nothing.
    void stop();
    void pause();
    void playResume(double rewindSeconds = 0);
    // playListIdx + 1 from position 0; past the last item nothing plays.
    void playNext();
    // A connection that is up with a stream.
    bool isConnected() const;
    // Sets the volume; isMuted follows whether it is 0.
    void volume(double v);
    void playRadio(const QString& title, const QString& url, const QString& backgroundUrl);
    // Shows photo index of the channel's product list; the sound button leaves the row.
    void playGallery(int index);
    void playNextGallery();
    void playPrevGallery();
    // The 5 s slide show (only with more than one photo).
    void startTimerGallery();
    void stopTimerGallery();
    bool slideShowRunning() const;
    bool cameraPolling() const;
    // Pictures in the camera frame area.
    int cameraFrameCount() const;
    // Whether the control row shows; a tap on the picture toggles it.
    QProperty<bool> showControl{true};

    // NetConnectionClient.
    QString getMobileId() override;
    QVariantList getPlayingInfo() override;

    QWidget* groupPlayer;
    QWidget* groupPlayerControl;
    QWidget* videoHolder;
    VideoSurface* videoSurface;
    QWidget* imagePlaceHolder;
    QWidget* galleryPlaceHolder;
    QLabel* photoHolder;
    QLabel* leftArrow;
    QLabel* rightArrow;
    QLabel* radioImageBg;
    QFrame* alertFrame;
    QLabel* alertMessage;
    QLabel* alertBtn;
    QPushButton* btnSwitch;
    QPushButton* btnFullscreen;
    QPushButton* btnClose;
    QPushButton* btnAudio;

    NetConnection* connection() const;
    NetStream* stream() const;
    NetStream* radioSound() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void report(const QString& code, const QVariantMap& message = {});
    void dropConnection();
    void closeStream(QPointer<NetStream>& stream);
    void openStream();
    void onConnectionStatus(const NetStatusEvent& event);
    void onStreamStatus(const NetStatusEvent& event);
    void onRadioConnectionStatus(const NetStatusEvent& event);
    void onRadioStreamStatus(const NetStatusEvent& event);
    void playStreamedSound();
    bool isCamera() const;
    void startCameraPolling();
    void stopCameraPolling();
    void addCameraFrame(const QImage& frame);
    void clearCameraFrames();
    // What every play, radio and stop does first.
    void endPlaying();

    ChannelPtr m_channel;
    QPointer<NetConnection> m_connection;
    QPointer<NetStream> m_stream;
    QPointer<NetConnection> m_soundConnection;
    QPointer<NetStream> m_sound;
    bool m_soundStarted = false;
    QString m_url;
    double m_volume = 0;
    RepeatTimer* m_statusTimer;
    CameraPoller* m_camera;
    GalleryStepper* m_gallery;
    QPropertyNotifier m_showControlNotifier;
    QPoint m_pressAt;
};
