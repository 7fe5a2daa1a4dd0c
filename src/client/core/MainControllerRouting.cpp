// Routing a play request by its channel type: to the players, the information-channel host,
// the gallery or the browser; everything else becomes a play request.
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/media/OverlayPlayerView.h"
#include "client/media/PlayerControl.h"
#include "client/media/RunningText.h"
#include "client/media/StreamItem.h"
#include "client/info/CustomPlayerView.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/services/AppsServices.h"
#include "foundation/services/ChannelServices.h"
#include "foundation/user/UserActivity.h"
#include "foundation/util/Trace.h"

#include <QUrl>

namespace {
using CS = ChannelServices;

// Only the id and the type are filled in; callers add the link, parameters or description that
// their route reads.
ChannelPtr makeChannel(const QString& id, int type)
{
    auto c = std::make_shared<Channel>();
    c->channel_id = Text(id);
    c->channel_type_id = type;
    return c;
}

// The product's id becomes the programme's id, which is how a film or shop item is told apart when
// its channel carries the id -1.
ProgramPtr makeProgram(const Product& p)
{
    auto program = std::make_shared<Program>();
    program->program_id = p.product_id.value();
    program->program_name = p.title.value();
    return program;
}

// The record as a radio channel: id -1, its title as alias, its link and picture.
ChannelPtr radioChannel(const Product& p)
{
    ChannelPtr c = makeChannel(QStringLiteral("-1"), CS::CHANNEL_RADIO_TYPE_ID);
    c->alias = p.title.value();
    c->link = p.link.value();
    c->thumbnail = p.thumbnail.value();
    return c;
}

// Either mark is enough, so a record of some other type still counts as a gallery when its content
// type says so. Callers test this after the live and radio types, which therefore win over the
// content type.
bool isGallery(const Product& p)
{
    return p.channel_type_id.value() == CS::CHANNEL_GALLERY_TYPE_ID ||
           p.content_type.value() == QStringLiteral("photo_gallery");
}
} // namespace

// The types listed here go to playCustom. Both playProduct and play ask this method, but play
// makes an exception for a programme channel that comes with a programme, so a type added here
// changes both routes.
bool MainController::isInformationType(int type)
{
    switch (type) {
    case CS::CHANNEL_FIDS_TYPE_ID:
    case CS::CHANNEL_INFO_TYPE_ID:
    case CS::CHANNEL_LAPOR_TYPE_ID:
    case CS::CHANNEL_TABLE_TYPE_ID:
    case CS::CHANNEL_KARTU_TYPE_ID:
    case CS::CHANNEL_FORM_TYPE_ID:
    case CS::CHANNEL_PROGRAM_TYPE_ID:
    case CS::CHANNEL_ANTRIAN_TYPE_ID:
        return true;
    default:
        return false;
    }
}

// The order of the tests decides the route. Live, radio, information, gallery, link and shop types
// are matched first, and only what is left is judged by its status. A live product with status 0
// is therefore still played as live, not as VOD.
void MainController::playProduct(ProductPtr product)
{
    if (!product)
        return;
    m_lastProduct = product;
    const Product& p = *product;
    const int type = p.channel_type_id.value();
    if (type == CS::CHANNEL_LINEAR || type == CS::CHANNEL_LIVE ||
        type == CS::CHANNEL_MOTION_JPEG_TYPE_ID) {
        ChannelPtr c = makeChannel(p.product_id.value(), type);
        c->addparam = p.addparam.value();
        c->channel_descr = p.description.value();
        play(c);
    } else if (type == CS::CHANNEL_RADIO_TYPE_ID) {
        playRadio(radioChannel(p));
    } else if (isInformationType(type)) {
        playCustom(type, p.title.value(), p.description.value(), p.addparam.value());
    } else if (isGallery(p)) {
        // A record with parameters stands for a gallery whose list must be fetched first; one
        // without them is shown as a gallery of a single entry, itself, at index 0.
        if (!p.addparam.value().isEmpty())
            getGalleryList(product);
        else
            playGallery(0, {product}, p.product_id.value(), p.title.value(),
                        p.description.value(), p.addparam.value());
    } else if (type == CS::CHANNEL_LINK_TYPE_ID) {
        openWebView(p.title.value(), p.link.value());
    } else if (type == CS::CHANNEL_ECOMMERCE_TYPE_ID) {
        // The shop type still goes through play, which hands it on to openShopPage. The product's
        // id travels in the programme, since the channel's id is just -1.
        ChannelPtr c = makeChannel(QStringLiteral("-1"), type);
        c->link = p.link.value();
        play(c, makeProgram(p));
    } else if (p.status.value() == 0 || type == CS::CHANNEL_VOD_TYPE_ID) {
        // Status 0 turns any type that got this far into VOD. The channel's id is -1 and the
        // product is identified by the programme made from it.
        ChannelPtr c = makeChannel(QStringLiteral("-1"), CS::CHANNEL_VOD_TYPE_ID);
        c->addparam = p.addparam.value();
        c->channel_descr = p.description.value();
        play(c, makeProgram(p));
    } else {
        // Whatever is left is requested as live under its own id, even if its record names another
        // type.
        ChannelPtr c = makeChannel(p.product_id.value(), CS::CHANNEL_LIVE);
        c->addparam = p.addparam.value();
        c->channel_descr = p.description.value();
        play(c);
    }

    AppsServices* apps = AppsServices::getInstance();
    // The screenshot feature alone is enough to show the button. With shareable 0 and only that
    // feature on, the result is true; with shareable 1, either feature will do.
    const bool share =
        (p.shareable.value() == 1 && apps->isFeatureOn(AppsServices::FEATURE_SHARE_SOSMED)) ||
        apps->isFeatureOn(AppsServices::FEATURE_SHARE_SCREENSHOT);
    IconButton* btn = instance->playerControl->btnShare;
    // Layout and visibility are set together, so that a hidden button leaves no gap in the bar.
    MainView::setIncludeInLayout(btn, share);
    btn->setVisible(share);
}

// The picture-in-picture counterpart of playProduct, with fewer routes. It has no branch for
// information or shop types, so those are judged by their status, and a link does nothing. The
// product is remembered before the routing, so even a link replaces m_lastPipProduct.
void MainController::playPipProduct(ProductPtr product)
{
    if (!product)
        return;
    m_lastPipProduct = product;
    const Product& p = *product;
    const int type = p.channel_type_id.value();
    if (type == CS::CHANNEL_LINEAR || type == CS::CHANNEL_LIVE ||
        type == CS::CHANNEL_MOTION_JPEG_TYPE_ID) {
        playPip(makeChannel(p.product_id.value(), type));
    } else if (type == CS::CHANNEL_RADIO_TYPE_ID) {
        playPipRadio(radioChannel(p));
    } else if (isGallery(p)) {
        if (!p.addparam.value().isEmpty())
            getGalleryList(product, true);
        else
            playPipGallery(0, {product}, p.product_id.value(), p.title.value(),
                           p.description.value(), p.addparam.value());
    } else if (type == CS::CHANNEL_LINK_TYPE_ID) {
        return;
    } else if (p.status.value() == 0 || type == CS::CHANNEL_VOD_TYPE_ID) {
        playPip(makeChannel(QStringLiteral("-1"), CS::CHANNEL_VOD_TYPE_ID), makeProgram(p));
    } else {
        playPip(makeChannel(p.product_id.value(), CS::CHANNEL_LIVE));
    }
}

// Radio, gallery, shop and information channels leave early for their own methods and do not pass
// through the clean-up further down. Only a channel that needs a stream address reaches the
// request at the end, and playback then goes on from onStreamCompleted.
void MainController::play(ChannelPtr channel, ProgramPtr program, int playListIdx,
                          double seekTime)
{
    if (!channel || !instance)
        return;
    // This happens before the type is looked at, so each route starts with the information host
    // out of the layout.
    MainView::setIncludeInLayout(instance->customPlayer, false);
    instance->customPlayer->hide();
    const int type = channel->channel_type_id.value();
    if (type == CS::CHANNEL_RADIO_TYPE_ID) {
        playRadio(channel);
        return;
    }
    if (type == CS::CHANNEL_GALLERY_TYPE_ID) {
        playGallery(playListIdx, channel->product_list.value(),
                    program ? program->program_id.value().toString() : QString(),
                    channel->alias.value(), channel->channel_descr.value(),
                    channel->addparam.value());
        return;
    }
    if (type == CS::CHANNEL_ECOMMERCE_TYPE_ID) {
        openShopPage(channel, program);
        return;
    }
    // A programme channel given one of its programmes (a guide entry, an entry of the
    // programme pane) plays that programme's list; without one it is a game movie.
    const bool programme = type == CS::CHANNEL_PROGRAM_TYPE_ID && program;
    // A programme channel with a programme skips this branch and becomes a stream request; without
    // one it counts as an information type and goes to playCustom.
    if (isInformationType(type) && !programme) {
        playCustom(type, channel->alias.value(), channel->channel_descr.value(),
                   channel->addparam.value());
        return;
    }

    // Whatever belonged to the previous item is stopped before the new request, so that its ads,
    // ticker and survey timer do not run on while the answer is awaited.
    stopAds();
    instance->overlayPlayer->hide();
    instance->runningText->stopRunningText();
    stopTimerSurvery();
    lastState = instance->currentState();
    // getStream is called on the returned item, after its listeners are attached, so even an
    // immediate answer is heard.
    newStreamRequest(m_stream, {channel, program, playListIdx, seekTime}, false)->getStream();
    showStreamAlert(LanguageManager::instance().getTranslation(QStringLiteral("pleasewait")));
}

// Creates a request, puts it into the given slot and wires its answer, but does not send it: the
// caller still has to call getStream. The slot is shared with dropStreamRequest and decides which
// request is the current one.
StreamItem* MainController::newStreamRequest(QPointer<StreamItem>& slot,
                                             const PlayRequest& request, bool pip)
{
    // Only the newest request counts: an older one still waiting is dropped with its
    // listeners, so its answer can never start a player or open a gate.
    dropStreamRequest(slot);
    auto* item = new StreamItem(this);
    item->channel = request.channel;
    item->program = request.program;
    if (pip)
        item->vcodec = QStringLiteral("flv");
    slot = item;
    // The listeners keep the slot's address, not its content, so they can see whether a newer
    // request has replaced this one. The slot must therefore outlive the request, as a member of
    // the controller does; a local variable would not.
    QPointer<StreamItem>* which = &slot;
    auto finish = [this, item, which] {
        // The slot is emptied only if it still holds this item, so finishing never wipes out a
        // newer request. The deletion is deferred because this runs inside the item's own event.
        if (*which == item)
            *which = nullptr;
        item->removeAllListenersOf(this);
        item->deleteLater();
    };
    item->addEventListener(
        StreamItem::getStreamCompleted,
        [this, item, which, finish, request, pip](const Event&) {
            if (*which != item)
                return;
            // The answer is copied out before finish lets the item go. Finishing first also
            // empties the slot, so the handler below can start another request without dropping
            // the one being answered.
            const PlayAnswer answer = PlayAnswer::of(*item);
            finish();
            if (pip)
                onPipStreamCompleted(answer, request);
            else
                onStreamCompleted(answer, request);
        },
        this);
    // A failure: the main pop-up keeps "pleasewait" until its time-out, the PiP's frame
    // keeps "connecting".
    item->addEventListener(StreamItem::getStreamError, [finish](const Event&) { finish(); },
                           this);
    return item;
}

void MainController::dropStreamRequest(QPointer<StreamItem>& item)
{
    if (!item)
        return;
    // The listeners go first: deleteLater leaves the item alive until the event loop runs again,
    // and an answer could still arrive in between.
    item->removeAllListenersOf(this);
    item->deleteLater();
    item = nullptr;
}

StreamItem* MainController::pendingStream() const
{
    return m_stream;
}

StreamItem* MainController::pendingPipStream() const
{
    return m_pipStream;
}

// Runs a second time after the sign-in with the same channel and programme, which the callback
// keeps alive, and reads the customer afresh then.
void MainController::openShopPage(const ChannelPtr& channel, const ProgramPtr& program)
{
    UserActivity* ua = UserActivity::getInstance();
    const CustomerPtr customer = ua->getCustomer();
    if (!customer) {
        // The shop page names the customer: sign in first, then open it.
        showGateSignIn([this, channel, program] { openShopPage(channel, program); });
        return;
    }
    if (!program) {
        qCInfo(lcTrace) << "shop channel without a programme: nothing to open";
        return;
    }
    // Each value is one path segment of its own, encoded.
    QString address = channel->link.value();
    // Encoding keeps a slash inside a value from starting a new segment: "a/b" becomes "a%2Fb".
    auto segment = [](const QString& v) {
        return QString::fromLatin1(QUrl::toPercentEncoding(v));
    };
    // The values are appended directly to the link, so the link has to end where the first segment
    // begins. Customer 12 and programme 34 add "12/34/" and then the mobile id.
    address += segment(customer->customer_id.value()) + QLatin1Char('/') +
               segment(program->program_id.value()) + QLatin1Char('/') +
               segment(ua->getMobileId());
    ua->saveLastViewed(channel);
    ua->saveLastProgram(program);
    openWebView(program->program_name.value(), address);
}
