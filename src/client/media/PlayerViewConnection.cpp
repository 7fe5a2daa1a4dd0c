// PlayerView: play, the choice of rendition, connecting, reconnection and the server's calls.
#include "client/media/PlayerView.h"

#include "client/media/PlayerEvent.h"
#include "foundation/services/AppsServices.h"
#include "foundation/services/ChannelServices.h"
#include "foundation/services/GeolocationServices.h"
#include "foundation/timing/RepeatTimer.h"
#include "foundation/user/UserActivity.h"
#include "foundation/util/Trace.h"
#include "client/media/MediaAddress.h"
#include "rtmp/NetConnection.h"
#include "rtmp/NetStatusEvent.h"
#include "rtmp/NetStream.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

QString customerId()
{
    const CustomerPtr customer = UserActivity::getInstance()->getCustomer();
    return customer ? customer->customer_id.value().toString() : u"guest"_s;
}

QString appsId()
{
    const AppsPtr apps = AppsServices::getInstance()->apps;
    return apps ? apps->apps_id.toString() : QString();
}

bool isMediaServerAddress(const QString& address)
{
    return MediaAddress::isMediaServer(address);
}

} // namespace

void PlayerView::play()
{
    isPause = false;
    clearRadio();
    m_stopVideoTimer->stop();
    galleryPlaceHolder->hide();

    const ContentPtr item = getContent();
    if (!item) {
        reportText(PlayerEvent::FILE_NOT_FOUND, u"streamnotfound"_s);
        return;
    }
    mode = m_lastMode;
    resList = item->resList.value().value_or(RecordList<Res>());
    if (resList.isEmpty()) {
        reportText(PlayerEvent::FILE_NOT_FOUND, u"streamnotfound"_s);
        return;
    }
    chooseRendition();
    m_resListTemp = item->resListTemp.value().value_or(RecordList<Res>());

    if (mode == MODE_VOD) {
        if (item->video_duration.value() <= 0) {
            reportText(PlayerEvent::FILE_NOT_FOUND, u"streamnotfound"_s);
            return;
        }
        report(PlayerEvent::ONPLAY, {{u"mode"_s, mode},
                                     {u"title"_s, item->title.value().toString()},
                                     {u"duration"_s, item->video_duration.value()}});
    } else {
        report(PlayerEvent::ONPLAY, {{u"mode"_s, mode},
                                     {u"title"_s, item->title.value().toString()},
                                     {u"duration"_s, 0}});
    }
    connectStream();
}

void PlayerView::chooseRendition()
{
    resListIdx = qBound(0, resListIdx, int(resList.size()) - 1);
    const auto available = [this](int i) { return resList.at(i) && resList.at(i)->available == 1; };
    if (available(resListIdx))
        return;
    // The last available one of the list; none available keeps the index.
    for (int i = 0; i < resList.size(); ++i) {
        if (available(i))
            resListIdx = i;
    }
}

QVariantList PlayerView::connectArguments(const ChannelPtr& channel, const QString& token)
{
    const GeolocationServices* geo = GeolocationServices::getInstance();
    return {UserActivity::getInstance()->getMobileId(),
            appsId(),
            customerId(),
            channel ? channel->channel_id.value().toString() : QString(),
            geo->latitude,
            geo->longitude,
            token};
}

QVariantList PlayerView::connectArgs() const
{
    return connectArguments(m_channel, token);
}

void PlayerView::connectStream()
{
    report(PlayerEvent::NC_CONNECTING, {{u"message"_s, u"Connecting"_s}});
    const bool haveRes = resListIdx >= 0 && resListIdx < resList.size() && resList.at(resListIdx);
    if (m_channel &&
        m_channel->channel_type_id.value() == ChannelServices::CHANNEL_MOTION_JPEG_TYPE_ID) {
        openMainStream();
        return;
    }
    m_connectionUrl = haveRes ? resList.at(resListIdx)->connection_url.value().toString() : QString();
    dropConnection();
    m_isStop = false;

    auto* nc = new NetConnection(this);
    m_connection = nc;
    nc->addEventListener(NetStatusEvent::NET_STATUS, this, &PlayerView::onConnectionStatus);
    nc->setClient(this);

    if (m_connectionUrl.isEmpty()) {
        report(PlayerEvent::NC_FAILED,
               {{u"message"_s, u"Video can't be played, missing address"_s}});
        return;
    }
    if (!isMediaServerAddress(m_connectionUrl)) {
        qCWarning(lcTrace).noquote()
            << u"Refused a connection address that is not rtmp or rtmps: "_s +
                   QUrl(m_connectionUrl).scheme();
        reportText(PlayerEvent::NC_FAILED, u"failed"_s);
        return;
    }
    nc->connect(m_connectionUrl, connectArgs());
}

void PlayerView::dropConnection()
{
    if (!m_connection)
        return;
    NetConnection* nc = m_connection;
    m_connection = nullptr;
    nc->removeAllListenersOf(this);
    nc->setClient(nullptr);
    // The streams send their closing commands before the socket goes.
    closeTempStream();
    closeMainStream();
    nc->close();
    nc->deleteLater();
}

void PlayerView::onConnectionStatus(const NetStatusEvent& event)
{
    const QString code = event.code();
    if (code == NetStatusEvent::CONNECT_SUCCESS) {
        reportText(PlayerEvent::NC_CONNECTED, u"connected"_s);
        openMainStream();
        m_isReconnecting = false;
        report(PlayerEvent::ONRECONNECTING_SUCCESS, {{u"message"_s, QString()}});
    } else if (code == NetStatusEvent::CONNECT_CLOSED) {
        reportText(PlayerEvent::NC_CLOSED, u"connectionlost"_s);
        startReconnectTimerIfDown();
    } else if (code == NetStatusEvent::CONNECT_FAILED) {
        reportText(m_isReconnecting ? PlayerEvent::ONRECONNECTING_FAILED : PlayerEvent::NC_FAILED,
                   u"connectionlost"_s);
        m_isReconnecting = false;
    } else if (code == NetStatusEvent::CONNECT_REJECTED) {
        reportText(PlayerEvent::NC_FAILED, u"failed"_s);
    } else if (code == NetStatusEvent::CONNECT_APPSHUTDOWN) {
        reportText(PlayerEvent::NC_SHUTDOWN, u"failed"_s);
    } else if (code == NetStatusEvent::CONNECT_INVALIDAPP) {
        reportText(PlayerEvent::NC_INVAPP, u"failed"_s);
    } else if (code == NetStatusEvent::CONNECT_NETWORKCHANGE) {
        reportText(PlayerEvent::NC_NETWORKCHANGE, u"networkchange"_s);
        startReconnectTimerIfDown();
    }
}

void PlayerView::startReconnectTimerIfDown()
{
    if (m_connection && !m_connection->connected() && !isPause && !m_isStop &&
        !m_reconnectTimer->isActive())
        m_reconnectTimer->start(RECONNECT_MS);
}

void PlayerView::onReconnectTick()
{
    if (m_connection && !m_connection->connected() && !isPause && !m_isStop) {
        if (!m_isReconnecting) {
            report(PlayerEvent::ONRECONNECTING, {{u"message"_s, u"Reconnecting"_s}});
            m_isReconnecting = true;
            connectStream();
        }
        return;
    }
    m_reconnectTimer->stop();
    m_isReconnecting = false;
    report(PlayerEvent::ONRECONNECTING_STOP, {{u"message"_s, u"Reconnecting Stop"_s}});
}

QString PlayerView::getMobileId()
{
    return UserActivity::getInstance()->getMobileId();
}

QVariantList PlayerView::playingInfo(const ChannelPtr& channel, const QString& token,
                                     const ContentPtr& item, const ResPtr& res)
{
    if (!item || !res)
        return {};
    QVariantList info = connectArguments(channel, token);
    info.removeLast(); // the token closes the list
    info << item->content_id.value().toString() << item->title.value().toString()
         << res->res_name.value().toString() << res->connection_url.value().toString()
         << res->stream_name.value().toString() << token;
    return info;
}

QVariantList PlayerView::getPlayingInfo()
{
    const ResPtr res =
        resListIdx >= 0 && resListIdx < resList.size() ? resList.at(resListIdx) : nullptr;
    return playingInfo(m_channel, token, getContent(), res);
}
