/*
 * Drives the client's start from the first show of the splash to the root container. The show
 * queues init, whose one-shot timer leads to appsAuth; the shared service then answers through
 * onAuthCompleted or onAuthError. An accepted record puts the main view over the splash, while a
 * failed request offers the try-again button, which runs appsAuth once more. Progress is announced
 * through setState, and the splash lays itself out again on that signal.
 */
#include "client/app/PelmaTV.h"

#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "foundation/user/UserActivity.h"
#include "foundation/manager/ExtensionManager.h"
#include "foundation/manager/LanguageManager.h"
#include "client/media/RunningText2.h"
#include "foundation/platform/Platform.h"
#include "foundation/services/AppsServices.h"
#include "foundation/services/Config.h"
#include "foundation/util/FileUtil.h"
#include "foundation/util/Trace.h"
#include "client/views/AppsAlert.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

namespace {
const QString kCompleted = QStringLiteral("HTTPCompleted");
const QString kError = QStringLiteral("HTTPError");

QString text(const char* key)
{
    return LanguageManager::instance().getTranslation(QString::fromLatin1(key));
}

bool isAccepted(int status)
{
    // The two sign-in statuses count as accepted too, so the main view opens for them; any other
    // status keeps the splash.
    return status == Apps::STATUS_READY || status == Apps::STATUS_SIGN_IN ||
           status == Apps::STATUS_SIGN_IN_SUBSCRIBE;
}
} // namespace

PelmaTV::PelmaTV(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PelmaTV"));
    // paintEvent fills the whole widget, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    buildSplash();
}

PelmaTV::~PelmaTV()
{
    // The service is shared and holds listeners bound to this object, so they must go before it
    // does.
    AppsServices* services = AppsServices::getInstance();
    services->removeEventListener(kCompleted, this, &PelmaTV::onAuthCompleted);
    services->removeEventListener(kError, this, &PelmaTV::onAuthError);
}

AppsAlert* PelmaTV::appsAlert() const
{
    return m_alert;
}

MainView* PelmaTV::mainView() const
{
    return m_mainView;
}

void PelmaTV::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Queued, so init runs from the event loop after this show is handled; a second show before
    // then queues another call, which init's own check drops.
    if (!m_initDone)
        QMetaObject::invokeMethod(this, &PelmaTV::init, Qt::QueuedConnection);
}

void PelmaTV::init()
{
    if (m_initDone)
        return;
    m_initDone = true;
    Config::setStartRoots();
    LanguageManager& languages = LanguageManager::instance();
    languages.setLocaleChain({languages.getLanguage().value});
    m_startTimer = std::make_unique<QTimer>();
    m_startTimer->setSingleShot(true);
    m_startTimer->setInterval(Config::START_DELAY_MS);
    connect(m_startTimer.get(), &QTimer::timeout, this, [this] {
        // The timer is dropped once it fired; deleting it inside its own signal is not safe.
        m_startTimer.release()->deleteLater();
        appsAuth();
    });
    m_startTimer->start();
}

void PelmaTV::appsAuth()
{
    const QString version = QStringLiteral(PELMATV_VERSION);
    const QString deviceId = ExtensionManager::getInstance()->getMobileID();
    UserActivity* ua = UserActivity::getInstance();
    // An empty device id does not overwrite the stored one, and the request below sends whatever
    // is stored.
    if (!deviceId.isEmpty())
        ua->saveMobileId(deviceId);
    AppsServices* services = AppsServices::getInstance();
    // Drops the record of an earlier attempt, so onAuthCompleted finds null unless the new request
    // brings one.
    services->apps.reset();
    if (!services->hasEventListener(kCompleted))
        services->addEventListener(kCompleted, this, &PelmaTV::onAuthCompleted);
    if (!services->hasEventListener(kError))
        services->addEventListener(kError, this, &PelmaTV::onAuthError);
    services->auth({{QStringLiteral("apps_id"), Config::APPS_ID},
                    {QStringLiteral("version"), version},
                    {QStringLiteral("mobile_id"), ua->getMobileId()}});
    progressBar->show();
    btnTryAgain->hide();
    message->setText(text("pleasewait"));
    // Comes last because the stateChanged slot measures the message to lay out the splash and
    // needs the new text.
    setState(State::Authenticating);
}

void PelmaTV::onAuthCompleted(const Event&)
{
    AppsServices* services = AppsServices::getInstance();
    // Both listeners go after one answer; appsAuth adds them again for a retry.
    services->removeEventListener(kCompleted, this, &PelmaTV::onAuthCompleted);
    services->removeEventListener(kError, this, &PelmaTV::onAuthError);
    const AppsPtr apps = services->apps;
    if (!apps) {
        setState(State::Refused);
        return;
    }
    const int status = apps->status;
    const bool accepted = isAccepted(status);
    if (accepted) {
        Config::setApiRoots();
        // An absent id is passed on as nullopt, which keeps it apart from an id that is present
        // but empty.
        const std::optional<QString> serverId =
            apps->mobile_id.isAbsent() ? std::nullopt
                                       : std::optional<QString>(apps->mobile_id.toString());
        UserActivity::getInstance()->saveServerMobileId(serverId);
        const std::optional<QStringList> features = apps->featureList.value();
        MainController::CHAT_MORIK_ENABLED =
            features && features->contains(QStringLiteral("chat_morik"));
        MainController::CHAT_PUBLIC_ENABLED =
            features && features->contains(QStringLiteral("chat_public"));
        // Uses the record without a null test, so it must stay behind the check above.
        setDevicePreferences();
        m_mainView = MainView::getInstance();
        m_mainView->setParent(this);
        m_mainView->setGeometry(rect());
        // setParent hides a widget, so the view has to be shown explicitly afterwards.
        m_mainView->show();
        m_mainView->raise();
        m_mainView->setFocus();
        setState(State::Accepted);
    } else {
        setState(State::Refused);
    }
    showStartMessage(status, accepted);
}

void PelmaTV::showStartMessage(int status, bool accepted)
{
    const AppsPtr apps = AppsServices::getInstance()->apps;
    if (!apps || apps->message.isEmpty())
        return;
    const QString href = apps->href;
    const bool ios = Platform::versionText().contains(QLatin1String("IOS"));
    // A market link opens the dialog only while the package is not installed. On iOS such a link
    // matches neither web test below and ends as running text, provided the start was accepted and
    // no customer is set.
    if (href.contains(QLatin1String("market://")) && !ios) {
        if (!FileUtil::isApkExist(Config::KAVRO_APPS_ID))
            openAlert(status);
    } else if (href.contains(QLatin1String("http://")) ||
               href.contains(QLatin1String("https://"))) {
        openAlert(status);
    } else if (accepted && m_mainView && !UserActivity::getInstance()->getCustomer()) {
        m_mainView->runningText2->startRunningTextOnStart(apps->message, href);
    }
}

void PelmaTV::onAuthError(const Event&)
{
    AppsServices* services = AppsServices::getInstance();
    // The service is shared: a menu or roles request of an earlier start may fail meanwhile.
    if (services->failedOperation != AppsServices::Operation::Auth)
        return;
    services->removeEventListener(kCompleted, this, &PelmaTV::onAuthCompleted);
    services->removeEventListener(kError, this, &PelmaTV::onAuthError);
    // The message sits inside progressBar, which therefore stays visible to show the error.
    btnTryAgain->setText(text("tryagain"));
    btnTryAgain->show();
    message->setText(text("httprequesterror"));
    setState(State::Failed);
}

void PelmaTV::openAlert(int status)
{
    const AppsPtr apps = AppsServices::getInstance()->apps;
    if (!apps)
        return;
    // Closing with false keeps the old dialog's handler from starting another request.
    if (m_alert)
        m_alert->close(false);
    auto* alert = new AppsAlert(this);
    alert->setDropOnClose(true);
    alert->resize(size());
    alert->open(this, false);
    m_alert = alert;
    const bool download = alert->present(apps->message, apps->href, status);
    if (!download)
        UserActivity::getInstance()->saveCountDownloadReminder(0);
    if (status == 0 && !download)
        progressBar->hide();
    // Only a confirmed dialog with status 0 repeats the authentication.
    connect(alert, &AppsAlert::closed, this, [this, status](bool commit) {
        if (commit && status == 0)
            appsAuth();
    });
}

void PelmaTV::setState(State state)
{
    if (m_state == state)
        return;
    // Stored before the signal, so slots that call state() see the new value.
    m_state = state;
    qCInfo(lcTrace).noquote() << "start-up:" << QVariant::fromValue(state).toString();
    Q_EMIT stateChanged(state);
}
