/*
 * Shows one ad in its slot, as a video in a nested PlayerView, as pictures or as text. The caller
 * sets the ad with setAdsContent(), starts it with play() and ends it with stop(); a video that
 * runs out or a tap on a close image ends up in stop() too. Progress goes out as
 * PlayerEvent::onAdsPlayer, with separate codes for the modes that takesOver() names. The nested
 * player's own reports pass through onEngineReport(), which filters them, and `m_stopped` silences
 * the player once the slot is stopped.
 */
#include "client/media/AdsView.h"

#include "client/components/SystemBrowser.h"
#include "client/media/PlayerEvent.h"
#include "client/media/PlayerView.h"
#include "client/skins/Theme.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/model/Channel.h"
#include "foundation/util/ImageUtil.h"
#include "foundation/util/Trace.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {
QString text(const QString& key)
{
    return LanguageManager::instance().getTranslation(key);
}

// A see-through frame in the accent colour that takes no input.
class AdsFrame : public QWidget
{
public:
    explicit AdsFrame(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QPen(Theme::accent(), 2));
        // The pen is centred on the line, so insetting the 2 pixel frame by 1 keeps its outer half
        // inside the widget.
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

QLabel* pictureLabel(QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setAlignment(Qt::AlignCenter);
    l->setScaledContents(true);
    l->hide();
    return l;
}
} // namespace

// Every type not named here counts as video, an empty one too; play() then refuses it unless it
// has a duration and a resource.
int AdsView::modeOf(const QString& contentType)
{
    if (contentType == "banner"_L1 || contentType == "photo_gallery"_L1)
        return MODE_BANNER;
    if (contentType == "text"_L1)
        return MODE_TEXT;
    return MODE_VIDEO;
}

bool AdsView::takesOver(int adsMode)
{
    return adsMode == AdsContent::FULLSCREEN || adsMode == AdsContent::RESIZE_LEFT ||
           adsMode == AdsContent::RESIZE_RIGHT;
}

// Keeps a width the address already has: "p?id=7" with 400 becomes "p?id=7&w=400", while
// "p?id=7&w=100" stays as it is.
QString AdsView::withWidth(const QString& address, int width)
{
    if (address.contains("&w="_L1))
        return address;
    return address + "&w="_L1 + QString::number(width);
}

// Replaces the width instead, and drops whatever follows it: "p?id=7&w=100&h=50" with 400 becomes
// "p?id=7&w=400".
QString AdsView::thumbnailWithWidth(const QString& address, int width)
{
    const qsizetype at = address.indexOf("&w="_L1);
    const QString base = at > 0 ? address.left(at) : address;
    return base + "&w="_L1 + QString::number(width);
}

// The ad itself travels under ADS_CONTENT_KEY, where adsOf() picks it up again, even when it is
// null; the plain values are added only for a real ad. An ad without content reports a duration of
// 0.
QVariantMap AdsView::adsMessage(const AdsContentPtr& ads)
{
    QVariantMap m{{ADS_CONTENT_KEY, QVariant::fromValue(ads)}};
    if (ads) {
        m.insert(u"ads_mode"_s, ads->ads_mode);
        m.insert(u"ads_title"_s, ads->ads_title.toString());
        m.insert(u"video_duration"_s, ads->content ? ads->content->video_duration.value() : 0);
    }
    return m;
}

AdsContentPtr AdsView::adsOf(const QVariantMap& message)
{
    return message.value(ADS_CONTENT_KEY).value<AdsContentPtr>();
}

AdsView::AdsView(QWidget* parent) : QWidget(parent)
{
    videoPlaceHolder = new QWidget(this);
    videoPlayer = new PlayerView(videoPlaceHolder);
    // The player lets taps through to the placeholder, and from there they reach
    // mouseReleaseEvent() of the slot.
    videoPlayer->setAttribute(Qt::WA_TransparentForMouseEvents);
    videoPlaceHolder->hide();
    videoPlayer->addEventListener(PlayerEvent::onMediaPlayer, this, &AdsView::onEngineReport);

    galleryPlaceHolder = new QWidget(this);
    photoHolder = pictureLabel(galleryPlaceHolder);
    photoHolderSide = pictureLabel(galleryPlaceHolder);
    photoHolderBottom = pictureLabel(galleryPlaceHolder);
    leftArrow = pictureLabel(galleryPlaceHolder);
    rightArrow = pictureLabel(galleryPlaceHolder);
    for (QLabel* l : {photoHolder, photoHolderSide, photoHolderBottom})
        l->installEventFilter(this);
    galleryPlaceHolder->hide();

    textDisplay = new QLabel(this);
    textDisplay->setTextFormat(Qt::PlainText);
    textDisplay->setWordWrap(true);
    textDisplay->setAlignment(Qt::AlignCenter);
    textDisplay->setFont(Theme::font(Theme::FONT_BODY, true));
    textDisplay->setStyleSheet(QStringLiteral("color: %1").arg(Theme::css(Theme::text())));
    textDisplay->hide();

    // Three close images: top right, top left and bottom right, so one is in reach
    // whatever lies over the ad.
    for (int i = 0; i < 3; ++i) {
        auto* close = new QLabel(QStringLiteral("\u2715"), this);
        close->setAlignment(Qt::AlignCenter);
        close->setFixedSize(36, 36);
        close->setFont(Theme::font(Theme::FONT_BODY, true));
        close->setStyleSheet(QStringLiteral("color: %1; background: rgba(0,0,0,150); "
                                            "border-radius: 18px;")
                                 .arg(Theme::css(Theme::text())));
        close->setCursor(Qt::PointingHandCursor);
        close->installEventFilter(this);
        close->hide();
        closeImages.append(close);
    }
    // The handler runs on later changes only, which is why each close image is hidden by hand
    // above. The notifier has to be kept as a member, or it would be removed at once.
    m_skipNotifier = enableSkip.addNotifier([this] {
        for (QLabel* c : closeImages)
            c->setVisible(enableSkip.value());
    });
    frame = new AdsFrame(this);
    frame->hide();
    m_borderNotifier = showBorder.addNotifier([this] {
        frame->setVisible(showBorder.value());
        frame->raise();
    });
}

AdsView::~AdsView() = default;

// Without content, `enableSkip` and `mode` keep the values of the ad before; play() checks for
// content before it uses the mode. Setting `enableSkip` shows or hides the close images at once
// when it changes, before anything plays.
void AdsView::setAdsContent(AdsContentPtr ads)
{
    m_ads = std::move(ads);
    if (m_ads && m_ads->content) {
        enableSkip = m_ads->enableSkip;
        mode = modeOf(m_ads->content->content_type.value());
    }
}

void AdsView::report(const QString& code, const QVariantMap& message)
{
    dispatchEvent(PlayerEvent(PlayerEvent::onAdsPlayer, code, message));
}

void AdsView::reportStart(int duration)
{
    if (takesOver(m_ads->ads_mode)) {
        report(PlayerEvent::ONPLAY_ADS, adsMessage(m_ads));
        return;
    }
    report(PlayerEvent::ONPLAY, {{u"mode"_s, mode},
                                 {u"title"_s, m_ads->content->title.value().toString()},
                                 {u"duration"_s, duration}});
}

void AdsView::play()
{
    videoPlayer->stop();
    m_stopped = false;
    galleryPlaceHolder->hide();
    textDisplay->hide();
    if (!m_ads || !m_ads->content) {
        report(PlayerEvent::FILE_NOT_FOUND, {{u"message"_s, text(u"streamnotfound"_s)}});
        return;
    }
    const ContentPtr content = m_ads->content;
    const RecordList<Res> temp = content->resListTemp.value().value_or(RecordList<Res>());
    resList = !temp.isEmpty() ? temp : content->resList.value().value_or(RecordList<Res>());
    if (!resList.isEmpty()) {
        resListIdx = qBound(0, resListIdx, int(resList.size()) - 1);
        const auto available = [this](int i) { return resList.at(i) && resList.at(i)->available == 1; };
        // The loop does not end at the first hit, so the last available resource wins: with 0 and
        // 2 available and index 1 set, it picks 2. With none available the index stays.
        if (!available(resListIdx))
            for (int i = 0; i < resList.size(); ++i)
                if (available(i))
                    resListIdx = i;
    }
    if (mode == MODE_VIDEO) {
        if (content->video_duration.value() <= 0 || resList.isEmpty()) {
            report(PlayerEvent::FILE_NOT_FOUND, {{u"message"_s, text(u"streamnotfound"_s)}});
            return;
        }
        // Reported before the player starts, so the start comes ahead of any progress report.
        reportStart(content->video_duration.value());
        videoPlaceHolder->show();
        // The engine plays the ad as an on-demand item of a channel "-1", from its start.
        auto channel = std::make_shared<Channel>();
        channel->channel_id = u"-1"_s;
        channel->channel_type_id = 3;
        // A copy made from the stored form, so giving it this resource list leaves the ad's own
        // content unchanged.
        auto item = std::make_shared<Content>(QJsonValue(content->toStored()));
        item->resList = resList;
        videoPlayer->setChannel(channel);
        videoPlayer->playList = RecordList<Content>{item};
        videoPlayer->playListIdx = 0;
        videoPlayer->resListIdx = resListIdx;
        videoPlayer->seekTime = 0;
        videoPlayer->token = token;
        videoPlayer->isAuto = isAuto;
        videoPlayer->setBufferTime(bufferTime);
        videoPlayer->play();
        return;
    }
    reportStart(0);
    videoPlaceHolder->hide();
    if (mode == MODE_BANNER)
        showPictures();
    else if (mode == MODE_TEXT) {
        // Over the picture the text sits on a dark band of its own, so that it reads on any
        // frame (the slot itself stays see-through).
        const bool overPicture = m_ads->ads_mode != AdsContent::FULLSCREEN;
        textDisplay->setStyleSheet(
            QStringLiteral("color: %1;%2")
                .arg(Theme::css(Theme::text()),
                     overPicture ? QStringLiteral(" background: %1; border-radius: 8px;").arg(Theme::css(Theme::surface()))
                                 : QString()));
        // The text comes first because layoutParts() measures it for the height of the label.
        textDisplay->setText(m_ads->text.toString());
        layoutParts();
        textDisplay->show();
    }
}

void AdsView::onEngineReport(const Event& event)
{
    const auto& e = static_cast<const PlayerEvent&>(event);
    // The slot reports start and stop itself, so those from the player are dropped here, along
    // with its FILE_NOT_FOUND.
    if (m_stopped || e.code == PlayerEvent::ONPLAY || e.code == PlayerEvent::ONSTOP ||
        e.code == PlayerEvent::FILE_NOT_FOUND)
        return;
    if (e.code == PlayerEvent::NS_STOP) {
        // The end of the video: the slot stops itself.
        stop();
        return;
    }
    if (e.code == PlayerEvent::ONPLAYING) {
        QVariantMap m = e.message;
        m.insert(u"seektimemax"_s, m_ads->content->video_duration.value());
        report(takesOver(m_ads->ads_mode) ? PlayerEvent::ONPLAYING_ADS : PlayerEvent::ONPLAYING, m);
        return;
    }
    report(e.code, e.message);
}

// Sets `m_stopped` before it stops the player, so an NS_STOP raised by that call cannot lead back
// in here. A repeated call is silent only when there is no ad; with one, the stop is reported
// again.
void AdsView::stop()
{
    const bool wasStopped = m_stopped;
    m_stopped = true;
    galleryPlaceHolder->hide();
    videoPlayer->stop();
    if (wasStopped && !m_ads)
        return;
    report(m_ads && takesOver(m_ads->ads_mode) ? PlayerEvent::ONSTOP_ADS : PlayerEvent::ONSTOP,
           adsMessage(m_ads));
}

// With two or more photos the first two fill the side and bottom bands; otherwise one picture
// fills the slot, the single photo or, without any, the thumbnail. For a slot 1000 wide, the side
// picture is requested 200 wide and the bottom one 1000, unless their addresses already name a
// width.
void AdsView::showPictures()
{
    galleryPlaceHolder->show();
    const int w = width();
    const RecordList<Photo> photos = m_ads->content->photoList.value().value_or(RecordList<Photo>());
    if (photos.size() >= 2) {
        photoHolder->hide();
        showPicture(photoHolderSide, withWidth(photos.at(0)->filename.value().toString(), int(0.2 * w)));
        showPicture(photoHolderBottom, withWidth(photos.at(1)->filename.value().toString(), w));
    } else {
        photoHolderSide->hide();
        photoHolderBottom->hide();
        const QString address =
            photos.size() == 1 ? withWidth(photos.at(0)->filename.value().toString(), w)
                               : thumbnailWithWidth(m_ads->content->thumbnail.value().toString(), w);
        showPicture(photoHolder, address);
    }
    layoutParts();
}

void AdsView::showPicture(QLabel* holder, const QString& address)
{
    holder->show();
    holder->setProperty("pelmaAddress", address);
    ImageUtil::setImageFromUrl(
        {holder,
         [holder](const ImageSource& source) {
             // A null image clears the label, so the picture of an earlier ad does not stay on
             // show.
             const QImage img = source.toImage();
             holder->setPixmap(img.isNull() ? QPixmap() : QPixmap::fromImage(img));
         }},
        address, std::nullopt, u"banner_"_s);
}

void AdsView::layoutParts()
{
    const int w = width();
    const int h = height();
    videoPlaceHolder->setGeometry(0, 0, w, h);
    // The video: the full width at 16:9, or less to fit the height, centred vertically.
    const int vh = qMin(w * 9 / 16, h);
    videoPlayer->setGeometry(0, (h - vh) / 2, w, vh);
    galleryPlaceHolder->setGeometry(0, 0, w, h);
    photoHolder->setGeometry(0, 0, w, h);
    // Two photos fill the bands a resize ad frees: a side band and a bottom band.
    const int side = int(0.15 * w);
    const int bottom = int(0.15 * h);
    const bool right = m_ads && m_ads->ads_mode == AdsContent::RESIZE_RIGHT;
    // The side band ends where the bottom band starts: a slot of 1000 by 600 gives bands of 150
    // and 90, and a side height of 510.
    photoHolderSide->setGeometry(right ? w - side : 0, 0, side, h - bottom);
    photoHolderBottom->setGeometry(0, h - bottom, w, bottom);
    // The text as high as its lines, centred: its band covers no more of the slot.
    const int textWidth = qMax(0, w - 16);
    // qBound() needs an upper limit not below the lower one, hence the inner qMax() for a slot
    // less than 16 high.
    const int textHeight = qBound(0, textDisplay->heightForWidth(textWidth) + 12, qMax(0, h - 16));
    textDisplay->setGeometry(8, (h - textHeight) / 2, textWidth, textHeight);
    const int m = 6;
    closeImages[0]->move(w - 36 - m, m);
    closeImages[1]->move(m, m);
    closeImages[2]->move(w - 36 - m, h - 36 - m);
    frame->setGeometry(0, 0, w, h);
    // The close images are raised after the frame, so they end up on top of the border, the
    // pictures and the text.
    frame->raise();
    for (QLabel* c : closeImages)
        c->raise();
}

void AdsView::resizeEvent(QResizeEvent*)
{
    layoutParts();
}

// Tells whether the tap is used up, not whether a page opened: a refused address also returns
// true. False, for no ad, a full-screen ad or an empty target, lets a tap on the video go on.
bool AdsView::openTarget()
{
    if (!m_ads || m_ads->ads_mode == AdsContent::FULLSCREEN || m_ads->url_target.isEmpty())
        return false;
    const QUrl url(m_ads->url_target.toString().trimmed());
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "http"_L1 && scheme != "https"_L1) || url.host().isEmpty()) {
        qCWarning(lcTrace).noquote() << u"Ad target refused, not a web address: "_s + scheme;
        return true;
    }
    SystemBrowser::open(url.toString());
    return true;
}

bool AdsView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress)
        return true;
    if (event->type() != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    // Tested first, so closing an ad does not open its target. The cast only serves the pointer
    // comparison.
    if (closeImages.contains(static_cast<QLabel*>(watched))) {
        stop();
        return true;
    }
    // A picture takes its tap, with or without a target.
    openTarget();
    return true;
}

void AdsView::mouseReleaseEvent(QMouseEvent* event)
{
    // A tap on the video opens the target; without one it goes on to the overlay.
    if (mode == MODE_VIDEO && videoPlaceHolder->isVisible() && openTarget()) {
        event->accept();
        return;
    }
    event->ignore();
}

// Filling with a colour of alpha 0 changes nothing under the normal composition mode, so what lies
// behind the slot shows through.
void AdsView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const bool full = m_ads && m_ads->ads_mode == AdsContent::FULLSCREEN;
    // A black background, see-through but for a full-screen ad.
    p.fillRect(rect(), full ? QColor(Qt::black) : QColor(0, 0, 0, 0));
}
