/*
 * Shows timed ads as child widgets over the main player. The owner sets the list, feeds the
 * position through setCurSeekTime and calls startAds; from then on a repeating check moves due ads
 * from the list into slots and takes off those whose time is up. An ad is due when its start lies
 * between the window start and the current position, so seeks move that window. Slots report
 * through relay, which passes chosen events on under another event name. Geometry comes from the
 * static size and position functions, and placeSlot then adapts it to the area left clear.
 */
#include "client/media/OverlayPlayerView.h"

#include "client/media/AdsView.h"
#include "client/media/PlayerEvent.h"
#include "foundation/timing/TimerClock.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// Seconds a slot has been on screen, counted by the overlay's check.
const char* const kElapsed = "pelmaAdsElapsed";
// The size a slot was given for the whole overlay when it was made.
const char* const kOwnSize = "pelmaAdsOwnSize";

// These two modes are placed against the whole overlay in placeSlot and ignore the clear area.
bool resizes(const AdsContent& ads)
{
    return ads.ads_mode == AdsContent::RESIZE_LEFT || ads.ads_mode == AdsContent::RESIZE_RIGHT;
}
// Position jumps larger than this are a seek or a resume, not playback.
constexpr int kLargestStep = 2;
} // namespace

QSize OverlayPlayerView::slotSize(const AdsContent& ads, const QSize& overlay)
{
    const int w = overlay.width();
    const int h = overlay.height();
    // The record's own size counts only when both sides are positive, and never full-screen.
    const bool ownSize = ads.ads_size_width > 0 && ads.ads_size_height > 0;
    // Tested before the record's own size, so a full-screen ad covers the overlay even when it
    // carries one.
    if (ads.ads_mode == AdsContent::FULLSCREEN)
        return overlay;
    if (ownSize)
        return {ads.ads_size_width, ads.ads_size_height};
    switch (ads.ads_mode) {
    case AdsContent::CORNER_TOP_RIGHT:
    case AdsContent::CORNER_TOP_LEFT:
    case AdsContent::CORNER_BOTTOM_RIGHT:
    case AdsContent::CORNER_BOTTOM_LEFT:
        // A third of the width at 16:9 in whole numbers: a 1280 wide overlay gives 426 x 239.
        return {w / 3, w / 3 * 9 / 16};
    case AdsContent::SIDE_TOP:
    case AdsContent::SIDE_BOTTOM:
        return {int(0.65 * w), int(0.15 * h)};
    case AdsContent::SIDE_LEFT:
    case AdsContent::SIDE_RIGHT:
        return {int(0.15 * w), int(0.65 * h)};
    case AdsContent::RESIZE_LEFT:
    case AdsContent::RESIZE_RIGHT:
        return overlay;
    case AdsContent::FREE_ZONE:
        return {int(0.65 * w), int(0.18 * h)};
    default:
        return {0, 0};
    }
}

// Works in coordinates that start at 0,0 of the given area, so placeSlot can also pass the clear
// area's size and shift the result.
QPoint OverlayPlayerView::slotPosition(const AdsContent& ads, const QSize& slot, const QSize& overlay)
{
    // The room left beside and below the slot. A 426 x 239 slot in 1280 x 720 leaves 854 and 481,
    // which is its bottom right corner position; half of it centres a side ad.
    const int right = overlay.width() - slot.width();
    const int bottom = overlay.height() - slot.height();
    switch (ads.ads_mode) {
    case AdsContent::CORNER_TOP_RIGHT:
        return {right, 0};
    case AdsContent::CORNER_BOTTOM_RIGHT:
        return {right, bottom};
    case AdsContent::CORNER_BOTTOM_LEFT:
        return {0, bottom};
    case AdsContent::SIDE_TOP:
        return {right / 2, 0};
    case AdsContent::SIDE_BOTTOM:
        return {right / 2, bottom};
    case AdsContent::SIDE_LEFT:
    case AdsContent::RESIZE_LEFT:
        return {0, bottom / 2};
    case AdsContent::SIDE_RIGHT:
    case AdsContent::RESIZE_RIGHT:
        return {right, bottom / 2};
    case AdsContent::FREE_ZONE:
        return {ads.ads_pos_x, ads.ads_pos_y};
    default: // full screen, top left corner, and codes without a place
        return {0, 0};
    }
}

OverlayPlayerView::Placement OverlayPlayerView::placement(const AdsContent& ads, const QSize& overlay)
{
    const QSize size = slotSize(ads, overlay);
    const int m = ads.ads_mode;
    // The range test depends on the numeric order of the mode codes, so a code added between these
    // two gets a border as well.
    const bool border = m >= AdsContent::CORNER_TOP_RIGHT && m <= AdsContent::FREE_ZONE &&
                        m != AdsContent::SIDE_LEFT && m != AdsContent::SIDE_RIGHT;
    return {QRect(slotPosition(ads, size, overlay), size), border};
}

OverlayPlayerView::OverlayPlayerView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    connect(&removalCheck, &QTimer::timeout, this, &OverlayPlayerView::check);
}

// The slots are children and are destroyed after this body, so they must not be able to call relay
// on an overlay that is already partly gone.
OverlayPlayerView::~OverlayPlayerView()
{
    // Slots go quietly with the overlay.
    for (const QPointer<AdsView>& slot : m_slots)
        if (slot)
            slot->removeAllListenersOf(this);
}

void OverlayPlayerView::setAdsList(RecordList<AdsContent> list)
{
    // Also sets the position back to 0, so the position of a resumed item has to be fed in after
    // the list.
    stopAllAds();
    m_adsList = std::move(list);
}

void OverlayPlayerView::setCurSeekTime(double seconds)
{
    // Converting NaN or infinity to int is undefined, so those count as 0.
    const int s = std::isfinite(seconds) ? int(seconds) : 0;
    if (s == m_curSeekTime)
        return;
    // From second 10, a move to 11 or 12 keeps the window, so an ad starting at 11 is still shown
    // at 12. A move to 13 or back to 9 starts the window there, and ads before it are passed over.
    if (s < m_curSeekTime || s > m_curSeekTime + kLargestStep)
        m_windowStart = s;
    m_curSeekTime = s;
    Q_EMIT curSeekTimeChanged(s);
}

QList<AdsView*> OverlayPlayerView::slots() const
{
    // A fresh list of the living slots, so callers can remove slots from m_slots while they loop
    // over it.
    QList<AdsView*> out;
    for (const QPointer<AdsView>& s : m_slots)
        if (s)
            out.append(s);
    return out;
}

void OverlayPlayerView::startAds()
{
    // Playback starts (or starts again) here: ads before this second have been passed.
    m_windowStart = m_curSeekTime;
    showDue();
    if (!removalCheck.isActive())
        removalCheck.start(TimerClock::delay(CHECK_MS));
}

void OverlayPlayerView::showDue()
{
    for (qsizetype i = 0; i < m_adsList.size();) {
        const AdsContentPtr ads = m_adsList.at(i);
        if (ads && ads->startTime >= m_windowStart && ads->startTime <= m_curSeekTime) {
            // Taken out of the list before it is shown, so a seek back does not show it again. The
            // next ad moves into index i, which is why i stays. Ads outside the window remain
            // listed and can come due after a later seek.
            m_adsList.removeAt(i);
            createSlot(ads);
            continue;
        }
        ++i;
    }
}

void OverlayPlayerView::createSlot(const AdsContentPtr& ads)
{
    // The same record listed twice gets one slot while the first is still up; the comparison is by
    // pointer, not by content.
    for (AdsView* s : slots())
        if (s->adsContent() == ads)
            return;
    auto* slot = new AdsView(this);
    slot->setAdsContent(ads);
    slot->token = token;
    const Placement at = placement(*ads, size());
    slot->showBorder = at.showBorder;
    slot->enableSkip = ads->enableSkip;
    slot->setProperty(kElapsed, 0);
    // Registered before play(), because relay looks the sender up among the slots.
    m_slots.append(slot);
    // Must be set before placeSlot, which starts from this size each time. A slot shrunk by a side
    // panel therefore gets its full size back when the panel closes.
    slot->setProperty(kOwnSize, at.rect.size());
    slot->setGeometry(at.rect);
    placeSlot(slot);
    slot->show();
    slot->raise();
    // Listening starts before play(), so an event sent during that call is not missed.
    slot->addEventListener(PlayerEvent::onAdsPlayer, this, &OverlayPlayerView::relay);
    slot->play();
    if (ads->ads_player_role == 0 || ads->ads_mode == AdsContent::FULLSCREEN)
        report(PlayerEvent::ONPLAY, AdsView::adsMessage(ads));
}

void OverlayPlayerView::check()
{
    showDue();
    for (AdsView* slot : slots()) {
        const AdsContentPtr ads = slot->adsContent();
        // Without a positive duration the slot stays until it ends by itself or all ads stop.
        if (!ads || ads->duration <= 0)
            continue;
        const int elapsed = slot->property(kElapsed).toInt() + 1;
        slot->setProperty(kElapsed, elapsed);
        // A full-screen picture or text holds the main player paused, so its clock would
        // never reach the end: such an ad counts its own seconds.
        const bool ownClock = ads->ads_mode == AdsContent::FULLSCREEN &&
                              slot->mode != AdsView::MODE_VIDEO;
        // On the player's clock an ad with start 30 and duration 15 goes once the position reaches
        // 45. On its own clock it goes at the 15th check that counts it.
        const bool timeUp = ownClock ? elapsed >= ads->duration
                                     : ads->startTime + ads->duration <= m_curSeekTime;
        if (!timeUp)
            continue;
        // The local ads pointer keeps the record for the report below, after the slot has been
        // given up.
        removeSlot(slot, true);
        report(PlayerEvent::ONSTOP_ADS, AdsView::adsMessage(ads));
    }
}

// Runs inside a slot's own event. Start, progress and stop are passed on, while a plain ONSTOP
// just removes the slot without a report.
void OverlayPlayerView::relay(const Event& event)
{
    const auto& e = static_cast<const PlayerEvent&>(event);
    auto* slot = [&]() -> AdsView* {
        const AdsContentPtr ads = AdsView::adsOf(e.message);
        // A message that carries an ad is matched to that ad's slot; one without an ad is taken to
        // come from the first slot that has stopped.
        for (AdsView* s : slots())
            if (ads ? s->adsContent() == ads : s->isStopped())
                return s;
        return nullptr;
    }();
    if (e.code == PlayerEvent::ONPLAY_ADS) {
        report(PlayerEvent::ONPLAY_ADS, e.message);
    } else if (e.code == PlayerEvent::ONPLAYING_ADS) {
        report(PlayerEvent::ONPLAYING_ADS,
               {{u"seektime"_s, e.message.value(u"seektime"_s)},
                {u"seektimemax"_s, e.message.value(u"seektimemax"_s)},
                {u"bytepersec"_s, e.message.value(u"bytepersec"_s)},
                {u"bufferlength"_s, e.message.value(u"bufferlength"_s)},
                {u"totalpacketdata"_s, e.message.value(u"totalpacketdata"_s)},
                {u"message"_s, QString()}});
    } else if (e.code == PlayerEvent::ONSTOP_ADS) {
        report(PlayerEvent::ONSTOP_ADS, e.message);
        if (slot)
            removeSlot(slot, false);
    } else if (e.code == PlayerEvent::ONSTOP) {
        if (slot)
            removeSlot(slot, false);
    }
}

// stopIt is false when the slot ended by itself. Listeners go first, so stop() cannot come back
// through relay and report the same end twice.
void OverlayPlayerView::removeSlot(AdsView* slot, bool stopIt)
{
    slot->removeAllListenersOf(this);
    m_slots.removeAll(QPointer<AdsView>(slot));
    if (stopIt)
        slot->stop();
    slot->hide();
    // Deletion is deferred because the slot may still be sending the event that led here, and
    // check may still hold its pointer.
    slot->deleteLater();
}

void OverlayPlayerView::stopAllAds()
{
    // The check goes first, so no slot is added or timed out any more. The position is then reset
    // without curSeekTimeChanged.
    removalCheck.stop();
    for (AdsView* slot : slots()) {
        slot->removeAllListenersOf(this);
        slot->stop();
    }
    for (AdsView* slot : slots()) {
        slot->hide();
        slot->deleteLater();
    }
    m_slots.clear();
    m_curSeekTime = 0;
    m_windowStart = 0;
}

void OverlayPlayerView::report(const QString& code, const QVariantMap& message)
{
    dispatchEvent(PlayerEvent(PlayerEvent::onAdsPlayingdEvent, code, message));
}

void OverlayPlayerView::setClearArea(const QRect& area)
{
    if (area == m_clearArea)
        return;
    m_clearArea = area;
    for (AdsView* slot : slots())
        placeSlot(slot);
}

QRect OverlayPlayerView::clearArea() const
{
    const QRect clear = m_clearArea.intersected(rect());
    // An area that is empty or lies wholly outside the overlay counts as no restriction; one that
    // sticks out is cut to the overlay.
    return m_clearArea.isEmpty() || clear.isEmpty() ? rect() : clear;
}

// Needs a slot whose ad is already set, since the record is dereferenced at once.
void OverlayPlayerView::placeSlot(AdsView* slot)
{
    const AdsContent& ads = *slot->adsContent();
    if (resizes(ads)) {
        // A resize ad without a size of its own covers the overlay and follows it.
        if (slotSize(ads, size()) == size())
            slot->setGeometry(rect());
        else
            slot->move(slotPosition(ads, slot->size(), size()));
        return;
    }
    // Every other slot keeps its size and its edges inside the clear area: a full-screen
    // ad fills that area, the others are pinned to its edges (a free zone kept inside it),
    // smaller only where the area is.
    const QRect area = clearArea();
    if (ads.ads_mode == AdsContent::FULLSCREEN) {
        slot->setGeometry(area);
        return;
    }
    // A property that was never set gives an invalid size, and the current size is used instead.
    const QSize own = slot->property(kOwnSize).toSize().isValid() ? slot->property(kOwnSize).toSize()
                                                                   : slot->size();
    // With nothing covered, a free zone ad stands exactly at its recorded position, even partly
    // outside; the bounds below apply to a reduced area.
    if (area == rect()) {
        slot->setGeometry(QRect(slotPosition(ads, own, size()), own));
        return;
    }
    // Never larger than the area, which also keeps the lower bound of each qBound below at or
    // under the upper one.
    const QSize fitted = own.boundedTo(area.size());
    QPoint at;
    if (ads.ads_mode == AdsContent::FREE_ZONE) {
        // QRect::right() is left + width - 1, hence the + 1. In an area from x 320 with width 960,
        // a 300 wide ad may stand from 320 to 980, so a recorded x of 100 becomes 320.
        at = QPoint(qBound(area.left(), ads.ads_pos_x, area.right() + 1 - fitted.width()),
                    qBound(area.top(), ads.ads_pos_y, area.bottom() + 1 - fitted.height()));
    } else {
        // For the same area at 720 high, a 426 x 239 bottom right ad gets 534, 481 inside it and
        // so 854, 481 in the overlay.
        at = area.topLeft() + slotPosition(ads, fitted, area.size());
    }
    slot->setGeometry(QRect(at, fitted));
}

void OverlayPlayerView::resizeEvent(QResizeEvent*)
{
    // Slots are placed again with the size they were made with; it is not worked out anew for the
    // new overlay size.
    for (AdsView* slot : slots())
        placeSlot(slot);
}
