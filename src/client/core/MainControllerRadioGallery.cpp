// Radio, information channels and photo galleries: shown without a play request.
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/media/OverlayPlayerView.h"
#include "client/media/PipView.h"
#include "client/media/PlayerControl.h"
#include "client/media/PlayerView.h"
#include "client/info/CustomPlayerView.h"
#include "client/menu/VideoListView.h"
#include "foundation/event/HttpUtilEvent.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/services/ChannelServices.h"
#include "foundation/services/CustomerServices.h"
#include "foundation/services/ProductServices.h"
#include "foundation/user/UserActivity.h"
#include "foundation/util/Trace.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>

namespace {
// Plays radio, information channels and photo galleries by filling the views directly, and fetches
// gallery lists from the server. Items without a channel of their own get one built on the spot,
// which is also saved as last viewed so that other parts of the controller can find it.
// getGalleryList numbers its requests, and onGalleryList turns the newest answer into a
// small-player gallery or a video list.
QString translated(const char* key)
{
    return LanguageManager::instance().getTranslation(QString::fromLatin1(key));
}

// Packs a gallery into a channel. The photos, title, description and addparam travel inside it, so
// playPip can unpack them again when pipSwitch moves the gallery to the small player.
ChannelPtr galleryChannel(const RecordList<Product>& photos, const QString& title,
                          const QString& description, const QString& addparam)
{
    auto c = std::make_shared<Channel>();
    c->channel_id = Text(QStringLiteral("-1"));
    c->channel_type_id = ChannelServices::CHANNEL_GALLERY_TYPE_ID;
    c->addparam = Text(addparam);
    c->alias = Text(title);
    c->channel_descr = Text(description);
    c->product_list = photos;
    return c;
}

// Gives a gallery a program to carry its id and title, the form in which UserActivity and the
// small player hold what is being viewed.
ProgramPtr galleryProgram(const QString& id, const QString& title)
{
    auto p = std::make_shared<Program>();
    p->program_id = Text(id);
    p->program_name = Text(title);
    return p;
}
} // namespace

void MainController::playRadio(const ChannelPtr& channel)
{
    // Any type but radio is ignored, so callers need not check first.
    if (!channel || channel->channel_type_id.value() != ChannelServices::CHANNEL_RADIO_TYPE_ID)
        return;
    // Noted before the player is shown; a later full stop uses it to decide whether to return to
    // the video list.
    lastState = instance->currentState();
    PlayerView* player = instance->mainPlayer;
    player->setChannel(channel);
    player->mode = PlayerView::MODE_RADIO;
    player->seekTime = 0;
    // The bar's state first: a station with nothing to play reports so at once, and that
    // report leaves the bar stopped.
    instance->playerControl->setCurrentState(PlayerControl::radioState);
    player->playRadio(channel->alias.value(), channel->link.value(),
                      channel->thumbnail.value());
    instance->showMainPlayer();
}

void MainController::playPipRadio(const ChannelPtr& channel)
{
    if (!channel || channel->channel_type_id.value() != ChannelServices::CHANNEL_RADIO_TYPE_ID)
        return;
    PipView* pip = instance->pipComponent;
    pip->setChannel(channel);
    pip->mode = PlayerView::MODE_RADIO;
    pip->seekTime = 0;
    pip->playRadio(channel->alias.value(), channel->link.value(), channel->thumbnail.value());
    pip->show();
    // An earlier playPip may have left its "connecting" message up, and radio makes no stream
    // request that would replace it.
    pip->alertFrame->hide();
}

void MainController::playCustom(int type, const QString& title, const QString& description,
                                const QString& addparam)
{
    // Ends the previous playback first. If an information view is already showing, stop(false)
    // returns early and leaves it up, and it is simply given the new channel below.
    stop(false);
    auto c = std::make_shared<Channel>();
    c->channel_id = Text(QStringLiteral("-1"));
    c->channel_type_id = type;
    c->addparam = Text(addparam);
    c->alias = Text(title);
    c->channel_descr = Text(description);
    UserActivity* ua = UserActivity::getInstance();
    // Saved so that onActivate and the ticker see this channel as the last viewed. Program and
    // weather are reset with it, or they would still belong to the previous item.
    ua->saveLastViewed(c);
    ua->saveLastProgram(nullptr);
    ua->saveLastWeather(nullptr);
    lastState = instance->currentState();
    MainView::setIncludeInLayout(instance->customPlayer, true);
    instance->customPlayer->show();
    instance->customPlayer->playCustom(c);
    instance->playerControl->setCurrentState(PlayerControl::radioState);
    instance->playerControl->title = title;
}

void MainController::playGallery(int index, const RecordList<Product>& photos,
                                 const QString& programId, const QString& title,
                                 const QString& description, const QString& addparam,
                                 bool slideShow)
{
    // Runs before lastState is taken and the bar is set, since it puts the bar into stopState
    // itself.
    stop(false);
    // An index out of range, such as any index into an empty list, leaves the last selection as it
    // was.
    if (index >= 0 && index < photos.size())
        m_lastProduct = photos.at(index);
    const ChannelPtr channel = galleryChannel(photos, title, description, addparam);
    UserActivity* ua = UserActivity::getInstance();
    ua->saveLastViewed(channel);
    ua->saveLastProgram(galleryProgram(programId, title));
    ua->saveLastWeather(nullptr);
    lastState = instance->currentState();
    PlayerView* player = instance->mainPlayer;
    player->setChannel(channel);
    // The main player carries no program for a gallery; the id and title are kept in UserActivity
    // only.
    player->program = nullptr;
    player->relatedPlayList.clear();
    player->playGallery(index);
    instance->showMainPlayer();
    instance->overlayPlayer->hide();
    // Both cases are handled, so a slide show left running by an earlier gallery stops when this
    // one is opened without it.
    if (slideShow)
        player->startTimerGallery();
    else
        player->stopTimerGallery();
    // Galleries share radioState with radio, so code that must tell them apart has to look at the
    // player's mode.
    instance->playerControl->setCurrentState(PlayerControl::radioState);
    instance->playerControl->title = title;
}

void MainController::playPipGallery(int index, const RecordList<Product>& photos,
                                    const QString& programId, const QString& title,
                                    const QString& description, const QString& addparam,
                                    bool slideShow)
{
    if (index >= 0 && index < photos.size())
        m_lastPipProduct = photos.at(index);
    PipView* pip = instance->pipComponent;
    // Stopped before the new channel and program are set, so the stop acts on the old content.
    // Unlike playGallery, nothing is saved as last viewed, which stays with the main player.
    pip->stop();
    pip->setChannel(galleryChannel(photos, title, description, addparam));
    pip->program = galleryProgram(programId, title);
    pip->playGallery(index);
    pip->show();
    if (slideShow)
        pip->startTimerGallery();
    else
        pip->stopTimerGallery();
}

void MainController::getGalleryList(const ProductPtr& product, bool forPip)
{
    if (!product)
        return;
    ProductServices* service = ProductServices::getInstance();
    // Choosing gallery B before A has been answered makes A's number out of date, so neither A's
    // list nor its error reaches the screen.
    const quint64 request = ++m_galleryRequest;
    awaitAnswer(
        service, ProductServices::GALLERY_LIST_COMPLETED, ProductServices::HTTP_ERROR,
        [this, product, forPip, request](const Event& e) {
            if (request != m_galleryRequest)
                return; // a later gallery was chosen
            const auto* answer = dynamic_cast<const HttpUtilEvent*>(&e);
            // An answer of another event type becomes an empty object, so the lookups below find
            // no fields instead of failing.
            const QJsonObject o = answer ? answer->response.toObject() : QJsonObject();
            if (CustomerServices::resultCode(o.value(QStringLiteral("rcode"))) != 1) {
                const QString message = o.value(QStringLiteral("message")).toString();
                // The server's own message is preferred, with the general error text as the
                // fallback.
                showStreamAlert(message.isEmpty() ? translated("httperror") : message, false, true);
                return;
            }
            onGalleryList(product, forPip, o);
        },
        [this, request](const Event&) {
            if (request == m_galleryRequest)
                showStreamAlert(translated("httperror"), false, true);
        });
    service->getGalleryList({{QStringLiteral("addParam"), product->addparam.value().toString()}},
                            product->link.value());
    // Stays up until the answer comes: onGalleryList closes it, while an error reuses the open
    // pop-up and replaces its text.
    showStreamAlert(translated("pleasewait"));
}

void MainController::onGalleryList(const ProductPtr& product, bool forPip, const QJsonObject& o)
{
    RecordList<Product> photos;
    for (const QJsonValue& v : o.value(QStringLiteral("product_list")).toArray())
        photos.append(std::make_shared<Product>(v));
    // Starts as the number of photos received, and the server's count replaces it when given. With
    // 20 photos and a totalitem of 57, the list is told 57; with totalitem missing, null or an
    // empty string, it stays 20.
    QVariant total = int(photos.size());
    const QJsonValue filter = o.value(QStringLiteral("filter"));
    if (filter.isObject()) {
        const QJsonValue t = filter.toObject().value(QStringLiteral("totalitem"));
        if (!t.isUndefined() && t.toVariant().toString() != QString())
            total = t.toVariant();
    }
    closeStreamAlert();
    if (forPip) {
        // An empty gallery leaves the small player as it is.
        if (photos.isEmpty())
            return;
        // The first photo stands for the whole gallery: its product id becomes the program id, and
        // its title and description are shown.
        const Product& first = *photos.first();
        playPipGallery(0, photos, first.product_id.value(), first.title.value(),
                       first.description.value(), first.addparam.value());
        return;
    }
    // The list takes the records themselves, as the menu hands them over.
    const QVariantMap fields{{QStringLiteral("menu_id"), product->menu_id.value().toString()},
                             {QStringLiteral("title"), product->title.value().toString()},
                             {QStringLiteral("page"), 0},
                             {QStringLiteral("content_list"), QVariant::fromValue(photos)},
                             {QStringLiteral("content_total"), total}};
    VideoListView* videos = instance->videoListView;
    // For a gallery product the list is filled but kept hidden and out of the layout; for other
    // types it is made visible before showVideoList fills it.
    if (product->channel_type_id.value() == ChannelServices::CHANNEL_GALLERY_TYPE_ID) {
        videos->hide();
        MainView::setIncludeInLayout(videos, false);
        videos->getProductList(fields);
    } else {
        MainView::setIncludeInLayout(videos, true);
        videos->show();
        showVideoList(fields, true);
    }
}
