// The client's start: splash, the edition's authentication against the stand-in service and
// the states that follow from its answer.
#include "client/app/PelmaTV.h"
#include "client/app/Startup.h"
#include "foundation/platform/Platform.h"
#include "StandinFixture.h"
#include "StartupTestSupport.h"
#include "client/components/BusyIndicator.h"
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "foundation/manager/LanguageManager.h"
#include "client/media/RunningText2.h"
#include "foundation/model/Customer.h"
#include "foundation/services/AppsServices.h"
#include "foundation/services/Config.h"
#include "foundation/services/Settings.h"
#include "client/views/AppsAlert.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {
const QString kAuth = QStringLiteral("/global/apps/auth");

// Expected texts are looked up by translation key, so the cases check which message is shown and
// not its wording in one language.
QString key(const char* key)
{
    return LanguageManager::instance().getTranslation(QString::fromLatin1(key));
}

// The stand-in's own edition answer with some members replaced.
QByteArray editionAnswer(const QJsonObject& changes)
{
    // The fixtures macro has to be a string literal: the compiler joins it with the path that
    // follows it.
    QFile f(QStringLiteral(PELMATV_STANDIN_FIXTURES "/global/apps/auth.json"));
    // Ends the whole run and not one case. Without the fixture each answer would hold just the
    // replaced members, and rows would fail for reasons far from the cause.
    if (!f.open(QIODevice::ReadOnly))
        qFatal("no edition fixture");
    QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    // insert() overwrites a member that exists and adds one that does not, so {"status": 0}
    // changes the status and leaves the rest as the fixture has it. It cannot take a member away;
    // a test that needs that edits the parsed object itself.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        o.insert(it.key(), it.value());
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}
} // namespace

using State = PelmaTV::State;

class TestStartup : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<StandinFixture> m_standin;
    // Null until a test starts the client and again after a reset. waitFor() and waitSettled()
    // dereference it, so they need a successful start() first.
    std::unique_ptr<PelmaTV> m_app;

    // Shows the client and lets its start delay run out at once.
    PelmaTV* start(QSize size = {1280, 720})
    {
        // The new client is built before the assignment destroys an old one. A test that starts
        // twice therefore resets m_app first, or two clients would exist together for a moment.
        m_app = std::make_unique<PelmaTV>();
        m_app->resize(size);
        m_app->show();
        // The timer may not exist yet when show() returns, so the event loop runs until it does.
        // If it never appears the caller gets null, which its QVERIFY(start()) reports.
        if (!QTest::qWaitFor([&] { return m_app->startTimer() != nullptr; }))
            return nullptr;
        // Changing the interval of a running QTimer restarts it. With 0 it fires on the next pass
        // of the event loop, so the caller can still connect or prepare something before the
        // request goes out.
        m_app->startTimer()->setInterval(0);
        return m_app.get();
    }
    bool waitFor(State s)
    {
        return QTest::qWaitFor([&] { return m_app->state() == s; });
    }
    // Ends on whichever of Accepted, Refused or Failed comes. The caller compares afterwards, so a
    // wrong outcome shows at once as a mismatch and not as a time-out.
    bool waitSettled()
    {
        return QTest::qWaitFor([&] {
            return m_app->state() != State::Waiting && m_app->state() != State::Authenticating;
        });
    }

private Q_SLOTS:
    // On a device the window takes the screen's geometry before it is shown, whatever the
    // window system makes of the full-screen request; a desktop gets 1280x720.
    void windowSize_data()
    {
        QTest::addColumn<QString>("os");
        QTest::addColumn<bool>("device");
        QTest::newRow("device") << QStringLiteral("AND 13") << true;
        QTest::newRow("desktop") << QStringLiteral("LNX test") << false;
    }
    void windowSize()
    {
        QFETCH(QString, os);
        QFETCH(bool, device);
        // showWindow() takes its branch from this text, so it has to be set before the call.
        Platform::setVersionText(os);
        QWidget window;
        Startup::showWindow(&window);
        // Put back before the comparisons: a failing QCOMPARE returns from the function at once
        // and would leave the device's text to the cases that follow.
        Platform::setVersionText(QStringLiteral("LNX test"));
        QCOMPARE(window.geometry().size(),
                 device ? window.screen()->geometry().size() : QSize(1280, 720));
        QCOMPARE(window.isFullScreen(), device);
    }

    void init()
    {
        freshStart();
        // A new fixture for each row starts with no recorded requests, which the exact request
        // counts below rely on.
        m_standin = std::make_unique<StandinFixture>();
        // These switches are static and outlive a client. Cleared here, they prove in the
        // first-start test that the accepted answer turned them on, and not an earlier case.
        MainController::CHAT_PUBLIC_ENABLED = false;
        MainController::CHAT_MORIK_ENABLED = false;
    }

    // Qt Test runs this after a failed check too, so state that outlives a case is put back here
    // and not at the end of a test body.
    void cleanup()
    {
        // The stalled row of failedRequestOffersTryAgain leaves its 300 ms behind; the empty text
        // takes it off again, so that later cases do not run with so short a limit.
        Settings::instance().set(QStringLiteral("service/transfer_timeout_ms"), QString());
        // The client goes while its service still exists. The next line then checks that the root
        // container went with it, since the next case expects to create its own.
        m_app.reset();
        QVERIFY(!MainView::existing());
        m_standin.reset();
    }

    void firstStartAuthenticatesAndShowsTheRootContainer()
    {
        // Built by hand and not with start(), which shows the client and shortens the delay: here
        // the state before show() and the real interval of 1000 ms are themselves checked.
        m_app = std::make_unique<PelmaTV>();
        m_app->resize(1280, 720);
        QCOMPARE(m_app->state(), State::Waiting);
        m_app->show();
        QVERIFY(QTest::qWaitFor([&] { return m_app->startTimer() != nullptr; }));
        QCOMPARE(m_app->startTimer()->interval(), 1000);
        QVERIFY(m_app->startTimer()->isSingleShot());
        // Both roots are known while the client still waits. The answer later moves the API root
        // from /api108/ to /api108/v2/, which is checked below.
        QCOMPARE(Config::GLOBAL_PATH, m_standin->baseUrl() + QStringLiteral("/global/"));
        QCOMPARE(Config::SUBSCRIPTION_SERVER, m_standin->baseUrl() + QStringLiteral("/api108/"));
        // Nothing may be sent during the delay; the request belongs to the timer's end.
        QVERIFY(m_standin->server().requests().isEmpty());
        QVERIFY(m_app->progressBar->isHidden());

        QString shownWhileAuthenticating;
        // The handler runs inside the emission, so it catches the text at the moment of the
        // change. After waitFor(Accepted) the splash has moved on and it would be too late to read
        // it.
        connect(m_app.get(), &PelmaTV::stateChanged, this, [&](State s) {
            if (s == State::Authenticating)
                shownWhileAuthenticating = m_app->message->text();
        });
        bool spunWhileAuthenticating = false;
        connect(m_app.get(), &PelmaTV::stateChanged, this, [&](State s) {
            if (s == State::Authenticating)
                spunWhileAuthenticating = m_app->progressIndicator->isSpinning();
        });
        // The delay is not shortened here, so this wait includes the full second before the
        // request.
        QVERIFY(waitFor(State::Accepted));
        QCOMPARE(shownWhileAuthenticating, key("pleasewait"));
        QVERIFY(!m_app->startTimer());
        // The splash's busy ring stops under the root container.
        QVERIFY(spunWhileAuthenticating);
        QVERIFY(!m_app->progressIndicator->isSpinning());

        // One request, with the envelope of a first start.
        QCOMPARE(m_standin->server().requestsTo(kAuth).size(), 1);
        const StandinRequest req = m_standin->server().lastRequestTo(kAuth);
        QCOMPARE(req.method, QStringLiteral("POST"));
        QCOMPARE(req.fields.value(QStringLiteral("apps_id")),
                 QStringLiteral("com.quorvane.kavro.pelma"));
        QCOMPARE(req.fields.value(QStringLiteral("version")), QStringLiteral(PELMATV_VERSION));
        // No id is stored on a first start. The answer brings one, and the second start at the end
        // of this test sends it.
        QCOMPARE(req.fields.value(QStringLiteral("mobile_id")), QString());
        // Zeros, because the screen metrics are filled on acceptance, after this request. The
        // checks further down find 1280 and 720 there.
        QCOMPARE(req.fields.value(QStringLiteral("screen_size")), QStringLiteral("0x0"));
        QCOMPARE(req.fields.value(QStringLiteral("latitude")), QStringLiteral("0"));
        QCOMPARE(req.fields.value(QStringLiteral("longitude")), QStringLiteral("0"));
        QCOMPARE(req.fields.value(QStringLiteral("customer_id")), QStringLiteral("-2"));
        QCOMPARE(req.fields.value(QStringLiteral("device_id")), QStringLiteral("1"));
        QCOMPARE(req.fields.value(QStringLiteral("lang")), QStringLiteral("en_US"));

        // The accepted edition: roots, device id, chat switches, screen metrics.
        QCOMPARE(Config::BASE_PATH, m_standin->baseUrl() + QStringLiteral("/api108/v2/"));
        QCOMPARE(Config::SERVICE_PATH, Config::BASE_PATH);
        QCOMPARE(UserActivity::getInstance()->getMobileId(), QStringLiteral("standin-device-0001"));
        QVERIFY(MainController::CHAT_PUBLIC_ENABLED);
        QVERIFY(MainController::CHAT_MORIK_ENABLED);
        QCOMPARE(ScreenUtil::getInstance()->width.value(), 1280);
        QCOMPARE(ScreenUtil::getInstance()->height.value(), 720);

        MainView* view = m_app->mainView();
        QVERIFY(view);
        // The static access and the client's own pointer have to name the same view; cleanup()
        // relies on the static one to see that it is gone.
        QCOMPARE(view, MainView::existing());
        QCOMPARE(view->parentWidget(), m_app.get());
        QVERIFY(view->isVisible());
        QCOMPARE(view->geometry(), m_app->rect());
        QVERIFY(view->controller());
        QCOMPARE(view->controller()->instance, view);
        QVERIFY(!m_app->appsAlert());
        QVERIFY(!view->runningText2->isVisible());

        // Nothing more is sent after the hand-over but the menu's own request and the
        // catalogue of the menu's shop (the edition has the shop), besides pictures.
        QTRY_COMPARE_WITH_TIMEOUT(
            m_standin->server().requestsTo(QStringLiteral("/api108/v2/services/get_listdata")).size(), 1, 10000);
        // Pictures are counted apart, because their number depends on what the menu shows and how
        // far it has loaded by now.
        qsizetype pictures = 0;
        for (const StandinRequest& r : m_standin->server().requests())
            pictures += r.path.startsWith(QLatin1String("/media/"));
        // With 8 requests, 5 of them pictures, one for the menu and one for the catalogue, 8 - 5 -
        // 1 - 1 leaves 1, the authentication. A request to any other path makes it 2 and fails the
        // test.
        QCOMPARE(m_standin->server().requests().size() - pictures -
                     m_standin->server().requestsTo(QStringLiteral("/api108/v2/menu/navigation_list")).size() -
                     m_standin->server().requestsTo(QStringLiteral("/api108/v2/services/get_listdata")).size(),
                 1);
        // Checked again because the subtraction above cancels out however many catalogue requests
        // there were.
        QCOMPARE(m_standin->server().requestsTo(QStringLiteral("/api108/v2/services/get_listdata")).size(), 1);

        // A later start sends the stored device id.
        m_app.reset();
        // Reads the stored values anew, so the id sent below proves that it was saved and not
        // merely kept in memory.
        UserActivity::getInstance()->reload();
        QVERIFY(start());
        QVERIFY(waitFor(State::Accepted));
        QCOMPARE(m_standin->server().lastRequestTo(kAuth).fields.value(QStringLiteral("mobile_id")),
                 QStringLiteral("standin-device-0001"));
    }

    void answerStatus_data()
    {
        // Raw bytes and not a JSON object, so that rows can also hold an answer that does not
        // parse or is empty.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("ready") << editionAnswer({{QStringLiteral("status"), 1}}) << true;
        QTest::newRow("sign-in first") << editionAnswer({{QStringLiteral("status"), -1}}) << true;
        QTest::newRow("sign-in and subscribe")
            << editionAnswer({{QStringLiteral("status"), -2}}) << true;
        // The same status as a JSON string has to count like the number.
        QTest::newRow("ready as text")
            << editionAnswer({{QStringLiteral("status"), QStringLiteral("1")}}) << true;
        QTest::newRow("refused") << editionAnswer({{QStringLiteral("status"), 0}}) << false;
        // Acceptance goes by the known values 1, -1 and -2. This row would catch a check that
        // merely refuses 0.
        QTest::newRow("unknown status") << editionAnswer({{QStringLiteral("status"), 7}}) << false;
        QTest::newRow("status missing") << QByteArray("{\"rcode\":1,\"message\":\"\"}") << false;
        // An answer that arrives but cannot be read ends in Refused and not in Failed, so the
        // splash offers no try-again for it.
        QTest::newRow("not JSON") << QByteArray("<html>maintenance</html>") << false;
        QTest::newRow("empty body") << QByteArray() << false;
    }

    void answerStatus()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, accepted);
        // Set before start(), whose delay of 0 lets the request go out as soon as events run.
        m_standin->server().setAnswer(kAuth, body);
        QVERIFY(start());
        QVERIFY(waitSettled());
        QCOMPARE(m_app->state(), accepted ? State::Accepted : State::Refused);
        QCOMPARE(m_app->mainView() != nullptr, accepted);
        QVERIFY(!m_app->appsAlert());
        if (!accepted) {
            // The splash stays as it was while authenticating; the API root is not set again.
            QVERIFY(m_app->progressBar->isVisible());
            QCOMPARE(m_app->message->text(), key("pleasewait"));
            QVERIFY(m_app->btnTryAgain->isHidden());
            // Acceptance fills the metrics, so after a refusal the width is still 0.
            QCOMPARE(ScreenUtil::getInstance()->width.value(), 0);
        }
        QTest::qWait(20);
        QCOMPARE(m_standin->server().requestsTo(kAuth).size(), 1);
    }

    void failedRequestOffersTryAgain_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("close");
        QTest::addColumn<bool>("stall");
        QTest::newRow("server error") << 500 << false << false;
        QTest::newRow("wrong credentials") << 401 << false << false;
        // This row and the next are about the connection and not an HTTP status, so they pass 0
        // for it.
        QTest::newRow("connection dropped") << 0 << true << false;
        QTest::newRow("accepted, never answered") << 0 << false << true;
    }

    void failedRequestOffersTryAgain()
    {
        QFETCH(int, status);
        QFETCH(bool, close);
        QFETCH(bool, stall);
        StandinBehaviour fail;
        fail.status = status;
        fail.close = close;
        fail.stall = stall;
        m_standin->server().setBehaviour(kAuth, fail);
        // A stalled request ends at the transfer time-out.
        Settings::instance().set(QStringLiteral("service/transfer_timeout_ms"),
                                 stall ? QStringLiteral("300") : QString());
        QVERIFY(start());
        // Two failures in a row, each answered by its own press.
        for (int attempt = 1; attempt <= 2; ++attempt) {
            // The stalled row gets here through the 300 ms limit set above, well inside the time
            // qWaitFor allows.
            QVERIFY(waitFor(State::Failed));
            QCOMPARE(m_app->message->text(), key("httprequesterror"));
            QVERIFY(m_app->btnTryAgain->isVisible());
            QCOMPARE(m_app->btnTryAgain->text(), key("tryagain"));
            QVERIFY(m_app->progressBar->isVisible());
            // The network layer itself may resend a request whose connection was dropped.
            const qsizetype sent = m_standin->server().requestsTo(kAuth).size();
            if (close)
                QVERIFY(sent >= attempt);
            else
                QCOMPARE(sent, attempt);
            // mouseClick delivers press and release before it returns, so the new state can be
            // compared on the next line without waiting.
            QTest::mouseClick(m_app->btnTryAgain, Qt::LeftButton);
            QCOMPARE(m_app->state(), State::Authenticating);
            QCOMPARE(m_app->message->text(), key("pleasewait"));
            QVERIFY(m_app->btnTryAgain->isHidden());
            // Cleared after the second press, so that the request this press starts gets the
            // normal answer and the loop is followed by Accepted.
            if (attempt == 2)
                m_standin->server().clearBehaviours();
        }
        QVERIFY(waitFor(State::Accepted));
        // One request from the start and one from each of the two presses make 3. The dropped
        // connection is left out because of the possible resends.
        if (!close)
            QCOMPARE(m_standin->server().requestsTo(kAuth).size(), 3);
    }

    void otherRequestsFailureDoesNotEndTheStart()
    {
        // A menu request of an earlier start fails while this one authenticates.
        StandinBehaviour slow;
        // Holds the client in Authenticating long enough to see that state and to send the false
        // failure in the middle of it.
        slow.delayMs = 300;
        m_standin->server().setBehaviour(kAuth, slow);
        QVERIFY(start());
        QVERIFY(waitFor(State::Authenticating));
        AppsServices* services = AppsServices::getInstance();
        // The event carries just its type, so the operation that failed has to be on the shared
        // service before the event is dispatched.
        services->failedOperation = AppsServices::Operation::Menu;
        services->dispatchEvent(Event(AppsServices::HTTP_ERROR));
        // A client that took the failure for its own would be in Failed here. Reaching Accepted
        // afterwards shows that its own request was not disturbed either.
        QCOMPARE(m_app->state(), State::Authenticating);
        QVERIFY(waitFor(State::Accepted));
    }

    void unreachableService()
    {
        // Nothing listens on the service's address any more.
        m_standin.reset();
        QVERIFY(start());
        QVERIFY(waitFor(State::Failed));
        QCOMPARE(m_app->message->text(), key("httprequesterror"));
        QVERIFY(m_app->btnTryAgain->isVisible());
    }

    void startMessage_data()
    {
        // The columns status to customer are what the client is given, the last three what it has
        // to show. download and reload name the dialog's buttons and are false where no dialog is
        // expected.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("href");
        QTest::addColumn<QString>("os");
        QTest::addColumn<bool>("customer");
        QTest::addColumn<QString>("shown"); // "dialog", "ticker" or ""
        QTest::addColumn<bool>("download");
        QTest::addColumn<bool>("reload");
        const QString msg = QStringLiteral("A new version is available");
        const QString lnx = QStringLiteral("LNX test");
        QTest::newRow("http link") << 1 << msg << QStringLiteral("http://dl.example/app.apk") << lnx
                                   << false << QStringLiteral("dialog") << true << false;
        QTest::newRow("https link is a web link")
            << 1 << msg << QStringLiteral("https://dl.example/app") << lnx << true
            << QStringLiteral("dialog") << true << false;
        // With nothing after the scheme there is no page to open, so the dialog of this refused
        // start offers to reload in place of the download.
        QTest::newRow("refused, bare http://")
            << 0 << msg << QStringLiteral("http://") << lnx << false << QStringLiteral("dialog")
            << false << true;
        QTest::newRow("refused with download")
            << 0 << msg << QStringLiteral("http://dl.example/a") << lnx << false
            << QStringLiteral("dialog") << true << false;
        QTest::newRow("store link, main app missing")
            << 1 << msg << QStringLiteral("market://details?id=x") << QStringLiteral("AND 1,0")
            << false << QStringLiteral("dialog") << true << false;
        // The same link as in the row above: on this platform the message runs as a ticker and no
        // dialog opens.
        QTest::newRow("store link on iOS")
            << 1 << msg << QStringLiteral("market://details?id=x") << QStringLiteral("IOS 1,0")
            << false << QStringLiteral("ticker") << false << false;
        QTest::newRow("no link, no customer")
            << -1 << msg << QString() << lnx << false << QStringLiteral("ticker") << false << false;
        // Differs from the row above in the stored customer, who gets no ticker. Its status is 1
        // and not -1, both of which are accepted.
        QTest::newRow("no link, customer stored")
            << 1 << msg << QString() << lnx << true << QString() << false << false;
        // The ticker lives in the root container, which a refused start does not have, so this
        // message is not shown at all.
        QTest::newRow("refused, no link")
            << 0 << msg << QStringLiteral("store") << lnx << false << QString() << false << false;
        QTest::newRow("no message") << 1 << QString() << QStringLiteral("http://dl.example/a")
                                    << lnx << false << QString() << false << false;
    }

    void startMessage()
    {
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(QString, href);
        QFETCH(QString, os);
        QFETCH(bool, customer);
        QFETCH(QString, shown);
        QFETCH(bool, download);
        QFETCH(bool, reload);
        Platform::setVersionText(os);
        if (customer) {
            auto c = std::make_shared<Customer>();
            c->customer_id = QStringLiteral("77");
            UserActivity::getInstance()->saveCustomer(c);
        }
        // A count other than 0 tells the two kinds of dialog apart: one with a download leaves the
        // 3, the one with a reload brings it to 0.
        UserActivity::getInstance()->saveCountDownloadReminder(3);
        m_standin->server().setAnswer(kAuth,
                                      editionAnswer({{QStringLiteral("status"), status},
                                                     {QStringLiteral("message"), message},
                                                     {QStringLiteral("download_page"), href}}));
        QVERIFY(start());
        QVERIFY(waitSettled());
        // Enough for these rows, whose status is 1, -1 or 0. answerStatus shows that an unknown
        // value such as 7 is refused as well.
        const bool accepted = status != 0;
        QCOMPARE(m_app->state(), accepted ? State::Accepted : State::Refused);

        AppsAlert* alert = m_app->appsAlert();
        QCOMPARE(alert != nullptr, shown == QLatin1String("dialog"));
        // A refused start has no root container, so the view may be dereferenced on acceptance
        // alone.
        if (accepted)
            QCOMPARE(m_app->mainView()->runningText2->isVisible(),
                     shown == QLatin1String("ticker"));
        if (shown == QLatin1String("ticker")) {
            QCOMPARE(m_app->mainView()->runningText2->text(), message);
            QCOMPARE(m_app->mainView()->runningText2->link(), href);
            QVERIFY(m_app->mainView()->runningText2->isRunning());
        }
        // Rows with a ticker or with nothing shown end here; what follows needs the dialog.
        if (!alert)
            return;
        QVERIFY(alert->isOpen());
        QVERIFY(!alert->isModal());
        QCOMPARE(alert->message(), message);
        QCOMPARE(alert->href(), href);
        QVERIFY(alert->btnClose()->isVisible());
        QCOMPARE(alert->btnHref()->isVisible(), download);
        QCOMPARE(alert->btnReload()->isVisible(), reload);
        QCOMPARE(UserActivity::getInstance()->getCountDownloadReminder(), download ? 3 : 0);
        // Under the root container the splash's progress is hidden; a refused start keeps it
        // unless the dialog offers to reload.
        QCOMPARE(m_app->progressBar->isHidden(), reload || accepted);
        if (accepted) // over the root container
            QVERIFY(m_app->mainView()->geometry().contains(alert->geometry().center()));

        if (reload) {
            // Reload authenticates again; the dialog goes.
            m_standin->server().setAnswer(kAuth, editionAnswer({{QStringLiteral("status"), 1}}));
            // The dialog goes with this press, so alert is not used after it.
            QTest::mouseClick(alert->btnReload(), Qt::LeftButton);
            QCOMPARE(m_app->state(), State::Authenticating);
            QVERIFY(m_app->progressBar->isVisible());
            QVERIFY(waitFor(State::Accepted));
            QCOMPARE(m_standin->server().requestsTo(kAuth).size(), 2);
        } else {
            // Closing only closes.
            QTest::mouseClick(alert->btnClose(), Qt::LeftButton);
            // The dialog need not be gone when the click returns, so its end is waited for.
            QVERIFY(QTest::qWaitFor([&] { return !m_app->appsAlert(); }));
            QTest::qWait(20);
            QCOMPARE(m_standin->server().requestsTo(kAuth).size(), 1);
        }
    }

    void devicePreferences_data()
    {
        // A stored size of 0 means that nothing is stored; the test then saves none and the client
        // works the size out from the screen.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("storedFont");
        QTest::addColumn<int>("storedIcon");
        QTest::addColumn<int>("font");
        QTest::addColumn<int>("icon");
        // At 100 dpi: 300 x 400 pixels is a 5-inch diagonal.
        QTest::newRow("5 inch") << QSize(300, 400) << 0 << 0 << 22 << 75;
        // The expected sizes fit 4.5 of font and 15 of icon an inch, cut to whole numbers: 1000 px
        // of diagonal at 100 dpi are 10 inches, giving 45 and 150. For 5 inches the font is 22.5,
        // so 22.
        QTest::newRow("10 inch") << QSize(600, 800) << 0 << 0 << 45 << 150;
        QTest::newRow("3 inch") << QSize(180, 240) << 0 << 0 << 13 << 50;
        // 1200 px are 12 inches: the font would be 54 and the icon 180, and both stop at their
        // upper limits of 50 and 150.
        QTest::newRow("12 inch") << QSize(720, 960) << 0 << 0 << 50 << 150;
        QTest::newRow("stored sizes stay") << QSize(300, 400) << 30 << 90 << 30 << 90;
        // The settings offer 10 to 50: a large window or a stored size past the range is kept
        // inside it.
        QTest::newRow("desktop window") << QSize(1280, 720) << 0 << 0 << 50 << 150;
        // 150 px are 1.5 inches, which would give a font of 6 and an icon of 22; the lower limits
        // of 10 and 50 hold instead.
        QTest::newRow("tiny screen") << QSize(90, 120) << 0 << 0 << 10 << 50;
        QTest::newRow("stored past the range") << QSize(300, 400) << 66 << 90 << 50 << 90;
    }

    void devicePreferences()
    {
        QFETCH(QSize, size);
        QFETCH(int, storedFont);
        QFETCH(int, storedIcon);
        QFETCH(int, font);
        QFETCH(int, icon);
        // Fixes the inches, so the expected sizes do not depend on the screen of the machine that
        // runs the test.
        Platform::setScreenDpi(100);
        UserActivity* ua = UserActivity::getInstance();
        if (storedFont)
            ua->saveFontSize(storedFont);
        if (storedIcon)
            ua->saveIconSize(storedIcon);
        QVERIFY(start(size));
        QVERIFY(waitFor(State::Accepted));
        QCOMPARE(ua->getFontSize(), font);
        QCOMPARE(ua->getIconSize(), icon);
        const AppsPtr apps = AppsServices::getInstance()->apps;
        // The running edition has to carry the same sizes as the stored preferences, including a
        // stored one that was brought back into range.
        QCOMPARE(apps->font_size.value(), font);
        QCOMPARE(apps->icon_size.value(), icon);
        QCOMPARE(ScreenUtil::getInstance()->width.value(), size.width());
        QCOMPARE(ScreenUtil::getInstance()->height.value(), size.height());
    }

    void videoFormatDefault_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("stored"); // -1: no choice stored
        QTest::addColumn<int>("editionFormat");
        QTest::addColumn<int>("expected"); // -1: still no choice stored
        QTest::newRow("narrow, no choice: the edition's") << 800 << -1 << 1 << 1;
        QTest::newRow("narrow, no choice, edition high") << 800 << -1 << 0 << 0;
        QTest::newRow("narrow, High chosen stays") << 800 << 0 << 1 << 0;
        QTest::newRow("narrow, Low chosen stays") << 800 << 1 << 0 << 1;
        // 1024 already counts as wide: the edition's format is not taken over and no choice gets
        // stored.
        QTest::newRow("wide, no choice: untouched") << 1024 << -1 << 1 << -1;
        QTest::newRow("wide, High chosen") << 1280 << 0 << 1 << 0;
    }

    void videoFormatDefault()
    {
        QFETCH(int, width);
        QFETCH(int, stored);
        QFETCH(int, editionFormat);
        QFETCH(int, expected);
        UserActivity* ua = UserActivity::getInstance();
        // Format 0 is a real choice, so "nothing stored" needs a value of its own. With -1 nothing
        // is saved and hasLowPower() can stay false.
        if (stored >= 0)
            ua->saveLowPower(stored);
        m_standin->server().setAnswer(
            kAuth, editionAnswer({{QStringLiteral("video_format"), editionFormat}}));
        QVERIFY(start(QSize(width, 600)));
        QVERIFY(waitFor(State::Accepted));
        // As after a restart.
        ua->reload();
        QCOMPARE(ua->hasLowPower(), expected >= 0);
        if (expected >= 0)
            QCOMPARE(ua->getLowPower(), expected);
    }

    void acceptedWithoutDeviceIdKeepsTheStoredOne()
    {
        UserActivity::getInstance()->saveMobileId(QStringLiteral("kept-id"));
        // editionAnswer() can replace members but not drop them, so its result is parsed again and
        // the id removed. A missing member is a different case from an empty one.
        QJsonObject answer = QJsonDocument::fromJson(editionAnswer({})).object();
        answer.remove(QStringLiteral("mobile_id"));
        m_standin->server().setAnswer(kAuth, QJsonDocument(answer).toJson());
        QVERIFY(start());
        QVERIFY(waitFor(State::Accepted));
        QCOMPARE(m_standin->server().lastRequestTo(kAuth).fields.value(QStringLiteral("mobile_id")),
                 QStringLiteral("kept-id"));
        // Read again from storage, so an id that was overwritten there would show even if the one
        // in memory had stayed.
        UserActivity::getInstance()->reload();
        QCOMPARE(UserActivity::getInstance()->getMobileId(), QStringLiteral("kept-id"));
    }

    void reviewScreens()
    {
        // The splash while the request runs, the failed state and the root container.
        StandinBehaviour slow;
        // Longer than the 120 ms waited below, so the splash is pictured before the answer
        // arrives.
        slow.delayMs = 400;
        m_standin->server().setBehaviour(kAuth, slow);
        QVERIFY(start());
        QVERIFY(waitFor(State::Authenticating));
        QTest::qWait(120);
        QVERIFY(saveReview(m_app.get(), QStringLiteral("splash")));
        QVERIFY(waitFor(State::Accepted));
        QTest::qWait(50);
        QVERIFY(saveReview(m_app.get(), QStringLiteral("rootcontainer")));
        m_app.reset();

        StandinBehaviour fail;
        fail.status = 503;
        m_standin->server().setBehaviour(kAuth, fail);
        QVERIFY(start());
        QVERIFY(waitFor(State::Failed));
        QVERIFY(saveReview(m_app.get(), QStringLiteral("failed")));
        m_app.reset();

        // A service that accepts and never answers: the try-again after the time-out.
        StandinBehaviour stall;
        stall.stall = true;
        m_standin->server().setBehaviour(kAuth, stall);
        Settings::instance().set(QStringLiteral("service/transfer_timeout_ms"), QStringLiteral("300"));
        QVERIFY(start());
        QVERIFY(waitFor(State::Failed));
        QVERIFY(saveReview(m_app.get(), QStringLiteral("failed_stalled")));
        // Taken off before the last start, which is not meant to run under the short limit.
        Settings::instance().set(QStringLiteral("service/transfer_timeout_ms"), QString());
        m_app.reset();

        // Without this the stall would still apply and the next start would never be accepted.
        m_standin->server().clearBehaviours();
        // The link text is no web address, so the message runs as a ticker in the root container
        // and opens no dialog over it.
        m_standin->server().setAnswer(
            kAuth, editionAnswer({{QStringLiteral("message"),
                                   QStringLiteral("Welcome to Pelma TV: sign in to keep "
                                                  "your favourites on every screen.")},
                                  {QStringLiteral("download_page"), QStringLiteral("Sign in")}}));
        QVERIFY(start());
        QVERIFY(waitFor(State::Accepted));
        // Gives the ticker time to run into view before the picture is taken.
        QTest::qWait(1500);
        QVERIFY(saveReview(m_app.get(), QStringLiteral("rootcontainer_ticker")));
    }
};

// Supplies main() with an application object for the widgets. The moc file is included below
// because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestStartup)
#include "tst_Startup.moc"
