#pragma once

#include "foundation/event/EventDispatcher.h"
#include "foundation/model/Channel.h"
#include "foundation/model/Content.h"
#include "foundation/model/Product.h"
#include "foundation/model/Program.h"
#include "foundation/model/Res.h"

#include <QWidget>

// The main player. It reports only through "onMediaPlayer" (a PlayerEvent).
class PlayerView : public QWidget, public EventDispatcher
{
    Q_OBJECT
public:
    static constexpr int MODE_ADS = -1;
    static constexpr int MODE_LIVE = 1;
    static constexpr int MODE_VOD = 2;
    static constexpr int MODE_SOCIALNETWORK = 3;
    static constexpr int MODE_RADIO = 4;
    static constexpr int MODE_PHOTO_GALLERY = 5;

    // The player mode of a channel type id.
    static int modeOf(int channelTypeId);

    explicit PlayerView(QWidget* parent = nullptr);

    ChannelPtr channel() const { return m_channel; }
    // Also sets mode from the channel's type.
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
    int mode = MODE_LIVE;
    bool isPause = false;
    bool isAuto = false;
    bool seekBarChangeStart = false;

    // FILE_NOT_FOUND for an empty list, an index past its end or an on-demand item without
    // a length, otherwise ONPLAY; an unplayable rendition gives way to the last playable one.
    void play();
    // Reports ONSTOP.
    void stop();
    void pause();
    void playResume(double rewindSeconds = 0);
    bool playNext();
    void playRadio(const QString& title, const QString& url, const QString& backgroundUrl);
    void playGallery(int index);
    void startTimerGallery() {}
    void stopTimerGallery() {}
    void changeResolution(int index);
    void autoResToggle(bool on) { isAuto = on; }
    void seekBarChangeEnd(double seconds);
    void volume(double v) { m_volume = v; }
    double currentVolume() const { return m_volume; }
    void resizePlayer(int mode = 0, int widthReduction = 0, int heightReduction = 0);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void report(const QString& code, const QVariantMap& message = {});

    ChannelPtr m_channel;
    double m_bufferTime = 1;
    double m_volume = 1;
    int m_galleryIndex = 0;
};
