#pragma once

#include "foundation/model/Channel.h"
#include "foundation/model/Content.h"
#include "foundation/model/Program.h"

#include <QFrame>

class QLabel;
class QPushButton;

// The picture-in-picture player. It starts muted; its reports have no listener.
class PipView : public QFrame
{
    Q_OBJECT
public:
    explicit PipView(QWidget* parent = nullptr);

    ChannelPtr channel() const { return m_channel; }
    // Also sets mode as the main player does.
    void setChannel(ChannelPtr channel);

    ProgramPtr program;
    int mode = 1;
    QString token;
    double bufferTime = 1;
    RecordList<Content> playList;
    int playListIdx = 0;
    int resListIdx = 0;
    double seekTime = 0;
    bool isMuted = true;

    void play();
    void stop();
    void pause();
    void playResume(double rewindSeconds = 0);
    bool isConnected() const { return m_connected; }
    // Sets the volume; isMuted follows whether it is 0.
    void volume(double v);
    void playRadio(const QString& title, const QString& url, const QString& backgroundUrl);
    void playGallery(int index);
    void startTimerGallery() {}
    void stopTimerGallery() {}

    QFrame* alertFrame;
    QLabel* alertMessage;
    QLabel* alertBtn;
    QPushButton* btnSwitch;
    QPushButton* btnFullscreen;
    QPushButton* btnClose;
    QPushButton* btnAudio;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ChannelPtr m_channel;
    bool m_connected = false;
    double m_volume = 0;
};
