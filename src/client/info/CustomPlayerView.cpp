/*
 * Hosts several information views in one area and shows at most one of them, chosen by a state
 * name. playCustom() maps the channel's type to a state, lets setCurrentState() create or reveal
 * the view, then loads it with the channel's parameter; playQrCode() does the same for the QR
 * reader and listens to its events. The views are children of the host and stay alive when hidden,
 * so m_state alone tells which one is current.
 */
#include "client/info/CustomPlayerView.h"

#include "client/info/AntrianView.h"
#include "client/info/DataGridView.h"
#include "client/info/FIDSView.h"
#include "client/info/FormRegistrasiView.h"
#include "client/info/InboxView.h"
#include "client/info/InfoActions.h"
#include "client/info/InfoPentingZPTCView.h"
#include "client/info/InfoValues.h"
#include "client/info/KartuView.h"
#include "client/info/LaporView.h"
#include "client/info/MyFlightView.h"
#include "client/media/SWFLoaderView.h"
#include "client/qrcode/QRCodeScanner.h"
#include "foundation/event/HttpUtilEvent.h"

#include <QPainter>

namespace {
void hideControlBar()
{
    InfoActions::setControlBarShown(false);
}

// A QPointer is null before the first use and also after its view was deleted, so a destroyed view
// is simply created again on the next entry.
template <class V>
V* made(QPointer<V>& field, QWidget* parent)
{
    if (!field)
        field = new V(parent);
    return field;
}
} // namespace

CustomPlayerView::CustomPlayerView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("customPlayer"));
    hide();
}

// Builds the map on each call because the pointers change as views are created. A null result can
// mean "default", an unknown state or a view that does not exist yet.
QWidget* CustomPlayerView::viewOf(const QString& state)
{
    const QHash<QString, QWidget*> views{
        {fidsState, fidsView},       {myFlightState, myFlightInfo},
        {infoPentingState, infoPentingView}, {laporState, laporView},
        {datagridState, datagridView}, {kartuState, kartuView},
        {formState, formRegistrasi}, {inboxState, inboxView},
        {gamesState, swfLoaderView}, {qrCodeState, myQrCodeView},
        {antrianState, antrianView}};
    return views.value(state);
}

QWidget* CustomPlayerView::currentView() const
{
    // viewOf() only reads the pointers, so casting const away changes nothing.
    return const_cast<CustomPlayerView*>(this)->viewOf(m_state);
}

QWidget* CustomPlayerView::createView(const QString& state)
{
    if (state == fidsState)
        return made(fidsView, this);
    if (state == myFlightState)
        return made(myFlightInfo, this);
    if (state == infoPentingState)
        return made(infoPentingView, this);
    if (state == laporState)
        return made(laporView, this);
    if (state == datagridState)
        return made(datagridView, this);
    if (state == kartuState)
        return made(kartuView, this);
    if (state == formState)
        return made(formRegistrasi, this);
    if (state == inboxState)
        return made(inboxView, this);
    if (state == gamesState)
        return made(swfLoaderView, this);
    if (state == qrCodeState)
        return made(myQrCodeView, this);
    if (state == antrianState)
        return made(antrianView, this);
    return nullptr;
}

void CustomPlayerView::setCurrentState(const QString& state)
{
    const QString next = state.isEmpty() ? defaultState : state;
    // An unknown state ends here with the current view untouched. "default" is let through
    // although it has no view.
    if (!viewOf(next) && next != defaultState && !createView(next))
        return;
    // Has to run before m_state is replaced, because it looks at the state being left.
    if (m_state == gamesState && next != gamesState && swfLoaderView)
        swfLoaderView->stopPlay();
    // Entering the same state again does not hide its view, which therefore gets no needless hide
    // event.
    if (next != m_state) {
        if (QWidget* old = viewOf(m_state))
            old->hide();
    }
    m_state = next;
    if (QWidget* view = viewOf(m_state)) {
        // resizeEvent() sizes just the current view, so one that was hidden during a resize gets
        // its size here.
        view->setGeometry(rect());
        view->show();
        view->raise();
    }
}

void CustomPlayerView::playCustom(ChannelPtr channel)
{
    m_channel = std::move(channel);
    // A null channel is remembered, but the host and its view stay as they are.
    if (!m_channel)
        return;
    show();
    const int type = m_channel->channel_type_id.value();
    const QString title = m_channel->alias.value();
    const QString param = m_channel->addparam.value();
    switch (type) {
    case CHANNEL_FIDS_TYPE_ID:
        // In each case the state comes first: it creates the view that the next lines use, and
        // before the first entry that pointer is null.
        setCurrentState(fidsState);
        fidsView->setTitle(title);
        fidsView->getFIDS(param);
        break;
    case CHANNEL_INFO_TYPE_ID:
        setCurrentState(infoPentingState);
        infoPentingView->setTitle(title);
        infoPentingView->getListInfo(param);
        break;
    case CHANNEL_LAPOR_TYPE_ID:
        setCurrentState(laporState);
        laporView->setTitle(title);
        laporView->setData(param);
        laporView->getDataLaporan(param, true);
        break;
    case CHANNEL_TABLE_TYPE_ID:
        // One channel type serves two views: a parameter containing "type_inbox" anywhere opens
        // the inbox under a fixed title, any other opens the grid.
        if (param.contains(QLatin1String("type_inbox"))) {
            setCurrentState(inboxState);
            hideControlBar();
            inboxView->setTitle(QStringLiteral("Inbox"));
            inboxView->getListContents(param);
        } else {
            setCurrentState(datagridState);
            hideControlBar();
            datagridView->setTitle(title);
            datagridView->getTableContents(param, true);
        }
        break;
    case CHANNEL_KARTU_TYPE_ID:
        setCurrentState(kartuState);
        kartuView->setTitle(title);
        kartuView->getDataKartu(param);
        break;
    case CHANNEL_FORM_TYPE_ID:
        setCurrentState(formState);
        formRegistrasi->setTitle(title);
        // An absent addparam is handed on as an explicit empty text.
        formRegistrasi->getDataForm(m_channel->addparam.value().isAbsent() ? QString() : param);
        break;
    case CHANNEL_PROGRAM_TYPE_ID:
        setCurrentState(gamesState);
        hideControlBar();
        swfLoaderView->startLoad(param);
        break;
    case CHANNEL_ANTRIAN_TYPE_ID:
        setCurrentState(antrianState);
        hideControlBar();
        antrianView->setTitle(title);
        antrianView->getListContents(param);
        break;
    // The host has already been shown, so a type without a case leaves the previous state on
    // screen.
    default:
        break;
    }
}

void CustomPlayerView::stop()
{
    if (m_state == gamesState && swfLoaderView)
        swfLoaderView->stopPlay();
    // m_state still names the old state at this point, so hideEvent() can recognise a running
    // game.
    hide();
    setCurrentState(defaultState);
}

void CustomPlayerView::playQrCode()
{
    setCurrentState(qrCodeState);
    show();
    hideControlBar();
    // One registration of each kind per opening.
    myQrCodeView->removeEventListener(m_qrRead);
    myQrCodeView->removeEventListener(m_qrClosed);
    // The handles are kept so that each callback can remove its own registration; 0 stands for
    // none.
    m_qrRead = myQrCodeView->addEventListener(
        QRCodeScanner::QR_READER_SUCCESS, [this](const Event& e) { onQrRead(e); }, this);
    m_qrClosed = myQrCodeView->addEventListener(
        QRCodeScanner::QR_CODE_CLOSED, [this](const Event& e) { onQrClosed(e); }, this);
    myQrCodeView->show();
}

void CustomPlayerView::onQrRead(const Event& event)
{
    // An event of another type gives a null pointer and so an empty text.
    const auto* read = dynamic_cast<const HttpUtilEvent*>(&event);
    const QString text = read ? read->response.toString() : QString();
    // Only a whole http or https address opens; later codes of this opening are ignored.
    myQrCodeView->removeEventListener(m_qrRead);
    m_qrRead = 0;
    const QUrl url = InfoValues::webAddress(text);
    if (url.isValid())
        InfoActions::openWebView(url, QStringLiteral("QR Code"));
}

void CustomPlayerView::onQrClosed(const Event&)
{
    // The registration goes first, so a second closing event of the same opening does not run the
    // stop again.
    myQrCodeView->removeEventListener(m_qrClosed);
    m_qrClosed = 0;
    InfoActions::stop(true);
}

// Qt also sends this when a parent of the host is hidden, a case that does not pass through
// stop().
void CustomPlayerView::hideEvent(QHideEvent* event)
{
    // The game movie runs only while the host shows it.
    if (m_state == gamesState && swfLoaderView)
        swfLoaderView->stopPlay();
    QWidget::hideEvent(event);
}

void CustomPlayerView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (QWidget* view = currentView())
        view->setGeometry(rect());
}

void CustomPlayerView::paintEvent(QPaintEvent*)
{
    // This black ground is what shows in "default", where no view covers the host.
    QPainter(this).fillRect(rect(), Qt::black);
}
