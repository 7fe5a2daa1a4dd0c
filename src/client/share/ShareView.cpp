/*
 * Fetches the share targets, shows them as tiles and turns a chosen one into an address to open.
 * getShareList hands its answer to setTargets, which fills medsosList and the model behind the
 * tiles. doShare gets the address from shareAddress, which reads product and customer_id, so both
 * have to be set by then. The same eventFilter serves the close label and, through a filter on the
 * whole application, the back key; registerBack and unregisterBack keep m_backRegistered in step
 * with that second filter.
 */
#include "client/share/ShareView.h"

#include "client/components/SystemBrowser.h"
#include "client/core/MainView.h"
#include "client/share/ItemShareTargetRenderer.h"
#include "client/share/ShareTemplate.h"
#include "client/skins/Theme.h"
#include "client/views/PrivacyView.h"
#include "client/web/WebPage.h"
#include "client/web/WebView.h"
#include "foundation/event/HttpUtilEvent.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/platform/HardwareKeys.h"
#include "foundation/services/AppsServices.h"
#include "foundation/services/ProductServices.h"
#include "foundation/user/UserActivity.h"
#include "foundation/util/ImageUtil.h"
#include "foundation/util/Trace.h"

#include <QApplication>
#include <QBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QStandardItemModel>
#include <QUrl>

namespace {
// Every byte percent-encoded but ASCII letters, digits and the marks listed.
QString encoded(const QString& value, const QByteArray& marks = QByteArray())
{
    // The text is encoded as UTF-8 bytes: "a b&c" becomes "a%20b%26c" and "é" becomes "%C3%A9".
    // The characters - . _ and ~ stay as they are even when not listed.
    return QString::fromLatin1(QUrl::toPercentEncoding(value, marks));
}
} // namespace

ShareView::ShareView(QWidget* parent)
    : PanelFrame(parent), m_service(new ProductServices(this)), m_model(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("shareView"));
    auto* header = new QHBoxLayout;
    btnClose = new QLabel(QStringLiteral("\u2039"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setFont(Theme::font(Theme::FONT_TITLE + 10, true));
    btnClose->setStyleSheet(QStringLiteral("color: %1").arg(Theme::css(Theme::text())));
    // The label has a filter of its own, so a click on it still closes after unregisterBack has
    // taken the application filter off.
    btnClose->installEventFilter(this);
    titleName = new QLabel(LanguageManager::instance().getTranslation(QStringLiteral("share")), this);
    titleName->setFont(Theme::font(Theme::FONT_TITLE, true));
    titleName->setStyleSheet(QStringLiteral("color: %1").arg(Theme::css(Theme::text())));
    header->addWidget(btnClose);
    header->addWidget(titleName, 1);
    content()->addLayout(header);

    shareOptList = new QListView(this);
    shareOptList->setObjectName(QStringLiteral("shareOptList"));
    shareOptList->setViewMode(QListView::IconMode);
    shareOptList->setMovement(QListView::Static);
    shareOptList->setResizeMode(QListView::Adjust);
    shareOptList->setSelectionMode(QAbstractItemView::NoSelection);
    shareOptList->setFrameShape(QFrame::NoFrame);
    shareOptList->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    shareOptList->setItemDelegate(new ItemShareTargetRenderer(shareOptList));
    shareOptList->setModel(m_model);
    shareOptList->setMinimumHeight(300);
    content()->addWidget(shareOptList, 1);

    webView = new WebView(this);
    webView->setMinimumHeight(320);
    content()->addWidget(webView, 1);
    // doShare hides the tiles while a page is open; they come back when the page reports that it
    // has closed.
    connect(webView, &WebView::closed, this, [this] { shareOptList->show(); });
    // The cast is unchecked: the layout that PanelFrame installs has to be a box layout.
    static_cast<QBoxLayout*>(layout())->setStretchFactor(content(), 100);

    // The filter is on from the start although the panel is hidden; the isVisible test in
    // eventFilter keeps it from taking the back key until the panel shows.
    registerBack();
    hide();
}

ShareView::~ShareView()
{
    unregisterBack();
}

void ShareView::getShareList()
{
    // An answer without targets leaves medsosList empty, so a later call asks again. m_loading
    // holds back a second request while one is out, which would add a second pair of listeners.
    if (!medsosList.isEmpty() || m_loading)
        return;
    m_loading = true;
    // The panel's own service object: no other screen's answers reach it.
    m_service->addEventListener(
        ProductServices::COMPLETED,
        [this](const Event& e) {
            m_loading = false;
            // Both listeners go with the first outcome, whichever it is, so that the next request
            // starts without leftovers.
            m_service->removeAllListenersOf(this);
            const QJsonObject answer = static_cast<const HttpUtilEvent&>(e).response.toObject();
            // Going through QVariant accepts the code as the number 1 or the string "1"; a missing
            // code reads as 0 and is refused.
            if (answer.value(QStringLiteral("rcode")).toVariant().toInt() != 1)
                return;
            QList<SharePtr> targets;
            for (const QJsonValue& v : answer.value(QStringLiteral("share_list")).toArray())
                targets.append(std::make_shared<Share>(v));
            setTargets(targets);
        },
        this);
    m_service->addEventListener(
        ProductServices::HTTP_ERROR,
        [this](const Event&) {
            m_loading = false;
            m_service->removeAllListenersOf(this);
            onCloseView();
        },
        this);
    m_service->getShareList();
}

void ShareView::setTargets(const QList<SharePtr>& targets)
{
    medsosList = targets;
    m_model->clear();
    for (const SharePtr& share : targets) {
        auto* item = new QStandardItem(share->share_name.toString());
        item->setData(QVariant::fromValue(share), ItemShareTargetRenderer::ShareRole);
        m_model->appendRow(item);
        if (share->thumbnail.isEmpty())
            continue;
        // A plain index could point at another tile by the time the picture comes. Clearing the
        // model makes the persistent one invalid, and the callback then drops the picture.
        const QPersistentModelIndex index = item->index();
        ImageUtil::setImageFromUrl(
            {m_model,
             [this, index](const ImageSource& source) {
                 if (index.isValid())
                     m_model->setData(index, source.toImage(), Qt::DecorationRole);
             }},
            share->thumbnail.toString(), std::nullopt, QString());
    }
}

QString ShareView::getSharePage(const Share& share) const
{
    QString page = share.share_url;
    // With product id 15, no menu and type "live" the page ends in "15/0/live": the "0" holds the
    // menu's place so that the type stays the third part.
    if (product) {
        const Text menu = product->menu_id.value();
        page += product->product_id.value().toString() + QLatin1Char('/') +
                (menu.isEmpty() ? QStringLiteral("0") : menu.toString()) + QLatin1Char('/') +
                product->product_type.value().toString();
    }
    return page;
}

QString ShareView::getShareTitle(const Share& share) const
{
    // The target's title is used only when there is no product at all; a product with an empty
    // title gives an empty title.
    return product ? product->title.value().toString() : share.title.toString();
}

QString ShareView::fillTemplate(const QString& tpl, const QList<QPair<QString, QString>>& values)
{
    return ShareTemplate::fill(tpl, values);
}

QString ShareView::shareAddress(const Share& share) const
{
    if (AppsServices::getInstance()->isFeatureOn(AppsServices::FEATURE_PROMOCODE_LIST)) {
        // Content "12" and customer "a b" add "12/a%20b/" to the target's address. A slash inside
        // either value becomes %2F and so cannot start another path part. Without a product the
        // content part is empty, but its slash stays.
        const QString content = product ? product->content_id.value().toString() : QString();
        return share.share_url.toString() + encoded(content) + QLatin1Char('/') +
               encoded(customer_id) + QLatin1Char('/');
    }
    const AppsPtr apps = AppsServices::getInstance()->apps;
    // Each value is encoded as one component of the address, so that no text of the item
    // or the target can add parameters or change where the address leads.
    return fillTemplate(share.api_url,
                        {{QStringLiteral("%app_name%"),
                          encoded(apps ? apps->app_name.value().toString() : QString())},
                         {QStringLiteral("%share_url%"), encoded(getSharePage(share), "!~*'()")},
                         {QStringLiteral("%title%"), encoded(getShareTitle(share))},
                         {QStringLiteral("%description%"), encoded(share.description)},
                         {QStringLiteral("%tag%"), encoded(share.tag)},
                         {QStringLiteral("%medsos_account%"), encoded(share.share_account)}});
}

void ShareView::doShare(const SharePtr& share)
{
    if (!share)
        return;
    const bool promo =
        AppsServices::getInstance()->isFeatureOn(AppsServices::FEATURE_PROMOCODE_LIST);
    // The sign-in detour is taken only when the panel was given no customer id and no customer is
    // signed in either; a given id is enough to go on.
    if (promo && customer_id.isEmpty() && !UserActivity::getInstance()->getCustomer()) {
        // The promo-code form carries the customer: sign in first.
        onCloseView();
        if (MainView* root = MainView::existing()) {
            root->setCurrentState(MainView::privacyState);
            if (root->privacyView)
                root->privacyView->setState(PrivacyView::profileState);
        }
        return;
    }
    const QString address = shareAddress(*share);
    if (address.startsWith(QLatin1String("http"))) {
        const QUrl url(address);
        // The prefix test alone would also let a scheme such as "httpx:" through, so the parsed
        // address is checked before the page gets it.
        if (!WebPage::isWebAddress(url)) {
            qCWarning(lcTrace).noquote() << "Share page not opened, not an http(s) address";
            return;
        }
        // onCloseView takes the filter off even when it closes just the page and the panel stays
        // up. It has to be on again before the next page, or the back key would not reach this
        // panel.
        registerBack();
        shareOptList->hide();
        webView->openWeb(share->title, address);
        return;
    }
    // An address with another scheme, such as "mailto:", ends up here.
    SystemBrowser::openShare(address);
}

void ShareView::onCloseView()
{
    unregisterBack();
    if (webView->isOpen()) {
        webView->closeWeb();
        return;
    }
    hide();
}

void ShareView::registerBack()
{
    // Installed again, the filter comes first once more; it is never installed twice.
    qApp->installEventFilter(this);
    m_backRegistered = true;
}

void ShareView::unregisterBack()
{
    // onCloseView and the destructor may both come here, so a second call has to do nothing.
    if (!m_backRegistered)
        return;
    qApp->removeEventFilter(this);
    m_backRegistered = false;
}

bool ShareView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == btnClose && event->type() == QEvent::MouseButtonRelease) {
        onCloseView();
        return true;
    }
    // This filter sees the key presses of the whole application, so the key is taken only while
    // the panel is visible. Returning true ends its handling here, and one press closes either the
    // page or the panel, not both.
    if (m_backRegistered && event->type() == QEvent::KeyPress && isVisible() &&
        HardwareKeys::fromKeyEvent(*static_cast<QKeyEvent*>(event)) == HardwareKeys::Key::Back) {
        if (webView->isOpen())
            webView->closeWeb();
        else
            onCloseView();
        return true;
    }
    return PanelFrame::eventFilter(watched, event);
}

void ShareView::mousePressEvent(QMouseEvent* event)
{
    // A press that a child widget ignored travels up to this method too; childAt tells it from a
    // press on the bare panel, which is the one that closes.
    if (!childAt(event->position().toPoint())) {
        onCloseView();
        return;
    }
    PanelFrame::mousePressEvent(event);
}
