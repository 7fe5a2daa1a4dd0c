#pragma once

#include "foundation/event/EventDispatcher.h"
#include "foundation/model/AdsContent.h"

#include <QProperty>
#include <QWidget>

class Event;
class PlayerView;
class QLabel;

// A report's message names its ad under this key (an AdsContentPtr), beside copies of the
// fields the controller reads: "ads_mode", "ads_title" and "video_duration".
inline const QString ADS_CONTENT_KEY = QStringLiteral("adsContent");
Q_DECLARE_METATYPE(AdsContentPtr)

// One ad inside the ad overlay: a video played on a media-server connection of its own
// (the main player's engine, in a player of the slot's own), a picture banner, or a text.
// It reports under "onAdsPlayer": the engine's connection and stream reports, its own
// start, progress and stop, and FILE_NOT_FOUND when there is nothing to play.
class AdsView : public QWidget, public EventDispatcher
{
    Q_OBJECT
public:
    static constexpr int MODE_VIDEO = 1;
    static constexpr int MODE_BANNER = 2;
    static constexpr int MODE_TEXT = 3;
    static constexpr int MODE_MOTION_PICT = 4;
    static constexpr int MODE_GALLERY = 5;

    // The mode of a content type.
    static int modeOf(const QString& contentType);
    // The message of a report that carries the ad, and the ad a message carries.
    static QVariantMap adsMessage(const AdsContentPtr& ads);
    static AdsContentPtr adsOf(const QVariantMap& message);
    // Whether the placement code takes over or resizes the main player.
    static bool takesOver(int adsMode);
    // A picture address with "&w=" and width appended when it has none yet.
    static QString withWidth(const QString& address, int width);
    // The thumbnail's address with its own width cut off and width appended.
    static QString thumbnailWithWidth(const QString& address, int width);

    explicit AdsView(QWidget* parent = nullptr);
    ~AdsView() override;

    AdsContentPtr adsContent() const { return m_ads; }
    // Keeps the record; with its content present it also sets enableSkip and mode.
    void setAdsContent(AdsContentPtr ads);

    QProperty<bool> enableSkip{false};
    QProperty<bool> showBorder{false};
    QString token;
    int resListIdx = 0;
    bool isAuto = true;
    double bufferTime = 0.1;
    int mode = 0;
    bool isStopped() const { return m_stopped; }
    // The rendition list the ad plays from (the content's temporary list first).
    RecordList<Res> resList;

    void play();
    // Ends the ad and reports its stop.
    void stop();

    // Parts.
    QWidget* videoPlaceHolder;
    PlayerView* videoPlayer;
    QWidget* galleryPlaceHolder;
    QLabel* photoHolder;
    QLabel* photoHolderSide;
    QLabel* photoHolderBottom;
    QLabel* leftArrow;
    QLabel* rightArrow;
    QLabel* textDisplay;
    QList<QLabel*> closeImages;
    // The frame, drawn over the ad's pictures and video while showBorder is on.
    QWidget* frame;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void report(const QString& code, const QVariantMap& message = {});
    void reportStart(int duration);
    void onEngineReport(const Event& event);
    void showPictures();
    void showPicture(QLabel* holder, const QString& address);
    void layoutParts();
    // Opens the ad's target with the system's web handler; false when there is none to open.
    bool openTarget();

    AdsContentPtr m_ads;
    bool m_stopped = true;
    QPropertyNotifier m_skipNotifier;
    QPropertyNotifier m_borderNotifier;
};
