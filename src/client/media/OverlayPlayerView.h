#pragma once

#include "foundation/event/EventDispatcher.h"
#include "foundation/model/AdsContent.h"
#include "foundation/model/RecordList.h"

#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class AdsView;
class Event;

// The ads over the main player. With every play it gets the item's ads, the play token and,
// once a second, the main player's position; each ad whose start the position reaches
// becomes a slot, placed by its placement code, and goes when its time is up, when it ends
// by itself or when all ads stop. It relays the start, progress and stop of the ads that
// take over or resize the player under "onAdsPlayingdEvent" (a PlayerEvent). See-through:
// taps on its bare area reach the root container's tap rule.
class OverlayPlayerView : public QWidget, public EventDispatcher
{
    Q_OBJECT
public:
    static constexpr int CHECK_MS = 1000;

    // Where a slot of this ad goes in an overlay of this size, and whether it has a frame.
    struct Placement
    {
        QRect rect;
        bool showBorder = false;
    };
    static Placement placement(const AdsContent& ads, const QSize& overlay);
    static QSize slotSize(const AdsContent& ads, const QSize& overlay);
    static QPoint slotPosition(const AdsContent& ads, const QSize& slot, const QSize& overlay);

    explicit OverlayPlayerView(QWidget* parent = nullptr);
    ~OverlayPlayerView() override;

    // The ads not shown yet. Writing stops every running ad first.
    const RecordList<AdsContent>& adsList() const { return m_adsList; }
    void setAdsList(RecordList<AdsContent> list);

    QString token;
    // The main player's position in whole seconds (a fraction is dropped).
    int curSeekTime() const { return m_curSeekTime; }
    void setCurSeekTime(double seconds);

    // Shows the ads due now and starts the once-a-second check.
    void startAds();
    // Stops and removes every slot without reports, stops the check; the position goes back
    // to 0 and the list keeps its remaining ads.
    void stopAllAds();

    // The part of the overlay that no open side panel covers, in the overlay's coordinates
    // (empty: all of it). Ads in a corner, at a side, in a free zone and full-screen ones are
    // placed inside it, so no panel hides them; resize ads frame the main picture and keep
    // to the whole overlay, as the picture does.
    void setClearArea(const QRect& area);
    QRect clearArea() const;

    // The slots, bottom to top.
    QList<AdsView*> slots() const;
    // The once-a-second check: it shows the ads that came due and takes off those whose
    // time is up.
    QTimer removalCheck;

Q_SIGNALS:
    void curSeekTimeChanged(int seconds);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showDue();
    void createSlot(const AdsContentPtr& ads);
    void check();
    void relay(const Event& event);
    void removeSlot(AdsView* slot, bool stopIt);
    void report(const QString& code, const QVariantMap& message);
    void placeSlot(AdsView* slot);

    RecordList<AdsContent> m_adsList;
    int m_curSeekTime = 0;
    // Ads starting before this second were passed (a resume or a seek) and are not shown.
    int m_windowStart = 0;
    QList<QPointer<AdsView>> m_slots;
    QRect m_clearArea;
};
