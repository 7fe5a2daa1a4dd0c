#pragma once

#include "foundation/event/EventDispatcher.h"
#include "foundation/model/Channel.h"
#include "foundation/model/Content.h"
#include "foundation/model/Product.h"
#include "foundation/model/Program.h"
#include "foundation/model/Res.h"
#include "rtmp/NetConnectionClient.h"
#include "rtmp/NetStreamClient.h"

#include <QPointer>
#include <QProperty>
#include <QWidget>

class ArrowDirectionView;
class CameraPoller;
class GalleryStepper;
class NetConnection;
class NetStatusEvent;
class NetStream;
class QLabel;
class RepeatTimer;
class VideoSurface;

// The main player. It reports only through "onMediaPlayer" (a PlayerEvent). Every play
// makes a new media-server connection; the main stream shows on the surface in
// videoHolder, a second stream on the one in videoHolderTemp while a rendition change
// hands over. The files of the class: PlayerView.cpp (parts, state, geometry, sound),
// PlayerViewConnection.cpp (play, renditions, connecting, reconnection, server calls),
// PlayerViewStream.cpp (the main stream, status tick, pause, seek, stop, end of item),
// PlayerViewResolution.cpp (rendition changes and the automatic bitrate),
// PlayerViewRadio.cpp (radio and camera frames), PlayerViewGallery.cpp (photos).
class PlayerView : public QWidget,
                   public EventDispatcher,
                   public NetConnectionClient,
                   public NetStreamClient
{
    Q_OBJECT
public:
    static constexpr int MODE_ADS = -1;
    static constexpr int MODE_LIVE = 1;
    static constexpr int MODE_VOD = 2;
    static constexpr int MODE_SOCIALNETWORK = 3;
    static constexpr int MODE_RADIO = 4;
    static constexpr int MODE_PHOTO_GALLERY = 5;

    static constexpr int STATUS_TICK_MS = 1000;
    static constexpr int RECONNECT_MS = 5000;
    static constexpr int END_OF_ITEM_EXTRA_MS = 200;

    // The player mode of a channel type id.
    static int modeOf(int channelTypeId);

    explicit PlayerView(QWidget* parent = nullptr);
    ~PlayerView() override;

    ChannelPtr channel() const { return m_channel; }
    // A record other than the current one sets mode and the channel mode from its type and
    // refreshes the direction overlay; the very same record again changes nothing.
    void setChannel(ChannelPtr channel);
    double bufferTime() const { return m_bufferTime; }
    // 0 or less becomes 0.1.
    void setBufferTime(double seconds);

    ProgramPtr program;
    QString token;
    RecordList<Content> playList;
    int playListIdx = 0;
    RecordList<Product> relatedPlayList;
    RecordList<Res> resList;
    int resListIdx = 0;
    double seekTime = 0;
    int mode = 0;
    bool isAuto = true;
    bool seekBarChangeStart = false;
    bool isPause = false;
    bool isStop() const { return m_isStop; }

    // Plays item playListIdx of playList on a new connection (FILE_NOT_FOUND when there is
    // none, it has no renditions, or an on-demand item has no length).
    void play();
    // Stops everything and reports ONSTOP.
    void stop();
    void pause();
    // Resumes, after seeking back rewindSeconds when above 0; without a live connection
    // the item plays again from seekTime.
    void playResume(int rewindSeconds = 0);
    // The next item of the play list; false (index and position back to 0) after the last.
    bool playNext();
    void playRadio(const QString& title, const QString& url, const QString& backgroundUrl);
    // Shows photo index of the channel's product list, with its arrows.
    void playGallery(int index);
    void playNextGallery();
    void playPrevGallery();
    // The 5 s slide show (only with more than one photo).
    void startTimerGallery();
    void stopTimerGallery();
    // A horizontal swipe in gallery mode: -1 towards the left (next), +1 (previous).
    void swipe(int offsetX);
    // Plays rendition index of resList (not while paused, in radio mode or out of range).
    void changeResolution(int index);
    void autoResToggle(bool on) { isAuto = on; }
    void seekBarChangeEnd(double seconds);
    // Sound level 0 to 1 for every stream, now and later.
    void volume(double v);
    double currentVolume() const { return m_volume; }
    // Kind 1: the picture box at the top, dx from the left; kind 2: dx from the right;
    // otherwise centred. dx and dy shrink the area for kinds 1 and 2.
    void resizePlayer(int kind = 0, int dx = 0, int dy = 0);
    // Entry playListIdx of playList, or none.
    ContentPtr getContent() const;
    // The bandwidth probe: steps up a rendition when the measured speed allows.
    void checkbw();

    // The seven connect arguments after the address, and the twelve values of
    // getPlayingInfo (empty without an item or rendition); shared with the small player.
    static QVariantList connectArguments(const ChannelPtr& channel, const QString& token);
    static QVariantList playingInfo(const ChannelPtr& channel, const QString& token,
                                    const ContentPtr& item, const ResPtr& res);

    // NetConnectionClient: the server's calls.
    QString getMobileId() override;
    QVariantList getPlayingInfo() override;
    // NetStreamClient of the main stream.
    void onMetaData(const QVariantMap& info) override;

    // Parts.
    QWidget* videoHolder;
    QWidget* videoHolderTemp;
    VideoSurface* videoSurface;
    VideoSurface* videoSurfaceTemp;
    QWidget* imagePlaceHolder;
    QLabel* imageHolder;
    QLabel* imageHolder2;
    QWidget* galleryPlaceHolder;
    QLabel* photoHolder;
    QLabel* leftArrow;
    QLabel* rightArrow;
    QLabel* radioImageBg;
    ArrowDirectionView* arrowView;

    // For tests and the benchmark.
    NetConnection* connection() const;
    NetStream* mainStream() const;
    NetStream* tempStream() const;
    bool isReconnecting() const { return m_isReconnecting; }
    bool reconnectTimerActive() const;
    double totalPacketData() const { return m_totalPacketData; }
    int downloadSpeed() const { return m_downloadSpeed; }
    bool cameraPolling() const;
    bool slideShowRunning() const;
    NetStream* radioSound() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void report(const QString& code, const QVariantMap& message = {});
    void reportText(const QString& code, const QString& key);
    static QString text(const QString& key);
    QVariantList connectArgs() const;

    // Connection (PlayerViewConnection.cpp).
    void chooseRendition();
    void connectStream();
    void dropConnection();
    void onConnectionStatus(const NetStatusEvent& event);
    void startReconnectTimerIfDown();
    void onReconnectTick();

    // Streams (PlayerViewStream.cpp).
    void openMainStream();
    void closeMainStream();
    void closeStream(QPointer<NetStream>& stream);
    void onMainStreamStatus(const NetStatusEvent& event);
    void onStatusTick();
    void endOfItem();
    void clearRadio();
    void putSurfacesBack();

    // Radio and camera frames (PlayerViewRadio.cpp).
    static bool isWebMediaAddress(const QString& address);
    void loadRadioPicture(const QString& address);
    void playStreamedAudio();
    void connectRadio();
    void onRadioConnectionStatus(const NetStatusEvent& event);
    void onRadioStreamStatus(const NetStatusEvent& event);
    void startCameraPolling();
    void stopCameraPolling();
    void showCameraFrame(const QImage& frame, qsizetype bytes);

    // Rendition changes (PlayerViewResolution.cpp).
    void openTempStream();
    void closeTempStream();
    void onTempStreamStatus(const NetStatusEvent& event);
    void handOver();
    void checkMainStream(int tick);
    void switchBack();
    void switchTransition();
    void stepDownCheck();

    ChannelPtr m_channel;
    QPropertyNotifier m_directionNotifier;
    int m_lastMode = 0;
    double m_bufferTime = 0.1;
    double m_volume = 1;

    QPointer<NetConnection> m_connection;
    QPointer<NetStream> m_mainStream;
    QPointer<NetStream> m_tempStream;
    QString m_connectionUrl;
    QString m_streamName;
    RecordList<Res> m_resListTemp;

    int m_bufferLength = 0;
    double m_bytePerSec = 0;
    double m_totalPacketData = 0;
    int m_lowBwCount = 0;
    int m_downloadSpeed = 0;
    qint64 m_lastMarkSecond = -1; // the clock second whose marks were acted on

    bool m_isStop = true;
    bool m_isReconnecting = false;
    bool m_switchingRes = false;
    bool m_surfacesOut = false;
    int m_boxKind = 0, m_boxDx = 0, m_boxDy = 0; // the last resizePlayer

    // Radio, camera and gallery.
    QPointer<NetConnection> m_radioConnection; // of the streamed audio
    QPointer<NetStream> m_radioSound;
    bool m_radioSoundStarted = false;
    quint64 m_radioPictureRequest = 0;
    bool m_swapFirstHolder = true;
    QPoint m_pressAt;
    CameraPoller* m_camera;
    GalleryStepper* m_gallery;

    RepeatTimer* m_statusTimer;
    RepeatTimer* m_reconnectTimer;
    RepeatTimer* m_stopVideoTimer;
    RepeatTimer* m_stopMainStreamTimer;
    RepeatTimer* m_startMainStreamTimer;
    RepeatTimer* m_muteMainStreamTimer;
    RepeatTimer* m_muteTempStreamTimer;
};
