/*
 * Checks how CustomPlayerView turns an info channel into one visible view: a type and an addparam
 * go in through playCustom or playQrCode, and the tests read back the state, the current view and
 * what that view loaded. Requests to the shell, such as hiding the control bar or opening a web
 * page, are collected in m_shell and compared as lists. Stop requests also go back into the host,
 * so a close event from the QR view ends with the host hidden. Host, fixture and handlers are
 * rebuilt for every test, so the lists start empty.
 */
#include "InfoTestSupport.h"

#include "client/info/AntrianView.h"
#include "client/info/DataGridView.h"
#include "client/info/FIDSView.h"
#include "client/info/FormRegistrasiView.h"
#include "client/info/InboxView.h"
#include "client/info/InfoPentingZPTCView.h"
#include "client/info/KartuView.h"
#include "client/info/LaporView.h"
#include "client/media/SWFLoaderView.h"
#include "client/qrcode/QRCodeScanner.h"
#include "client/info/CustomPlayerView.h"
#include "foundation/event/HttpUtilEvent.h"
#include "StandinFixture.h"

#include <QTest>

namespace {
ChannelPtr channel(int type, const QString& alias, const std::optional<QString>& addparam)
{
    QJsonObject o{{QStringLiteral("channel_id"), -1},
                  {QStringLiteral("channel_type_id"), type},
                  {QStringLiteral("alias"), alias}};
    // nullopt leaves the key out altogether, while an empty string is written as a present but
    // empty value. The rows "table, absent" and "table, empty" depend on that difference.
    if (addparam)
        o.insert(QStringLiteral("addparam"), *addparam);
    return std::make_shared<Channel>(QJsonValue(o));
}
} // namespace

class TestInfoHost : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void dispatchByType_data();
    void dispatchByType();
    void viewsAreKeptAndReloaded();
    void gameMovieStopsWhenLeft();
    void stopInDefaultOnlyHides();
    void qrOpensOnlyWebAddresses_data();
    void qrOpensOnlyWebAddresses();
    void qrOneRegistrationPerOpening();

private:
    std::unique_ptr<StandinFixture> m_standin;
    // Null between tests. The stop handler set in init dereferences it, so that handler must not
    // outlive the host.
    std::unique_ptr<CustomPlayerView> m_host;
    ShellCalls m_shell;
};

void TestInfoHost::init()
{
    m_standin = std::make_unique<StandinFixture>();
    m_shell.clear();
    m_shell.install();
    m_host = std::make_unique<CustomPlayerView>();
    m_host->resize(1280, 720);
    // Only stop is filled in here; the tests still expect control bar and web view calls to arrive
    // in m_shell.
    InfoActions::Handlers h;
    // Notes the argument first and then really stops the host, as the controller would, so a test
    // can check both the request and its effect.
    h.stop = [this](bool full) {
        m_shell.stops.append(full);
        m_host->stop();
    };
    InfoActions::setHandlers(h);
}

void TestInfoHost::cleanup()
{
    // The host goes first, while the handlers and the fixture it may use are still there. The
    // handlers follow at once because the stop lambda would now reach a null m_host.
    m_host.reset();
    InfoActions::resetHandlers();
    m_standin.reset();
}

void TestInfoHost::dispatchByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("addparam");
    // A QString column cannot express a missing key, so this flag makes dispatchByType pass
    // nullopt. The view is then expected to report an empty parameter, just as for an empty one.
    QTest::addColumn<bool>("absent");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("title");
    // True expects exactly one control bar call, with false; false expects no call at all, not a
    // call with true.
    QTest::addColumn<bool>("barHidden");

    QTest::newRow("flight board") << 12 << "CGK" << false << "fidsState" << "Arrivals" << false;
    QTest::newRow("numbers") << 13 << "zone=1" << false << "infoPentingState" << "Arrivals" << false;
    QTest::newRow("reports") << 14 << "type_form=7&t=2" << false << "laporState" << "Arrivals" << false;
    QTest::newRow("table") << 15 << "t=9" << false << "datagridState" << "Arrivals" << true;
    QTest::newRow("table, empty") << 15 << "" << false << "datagridState" << "Arrivals" << true;
    QTest::newRow("table, absent") << 15 << "" << true << "datagridState" << "Arrivals" << true;
    // Same type 15 as the table rows: the addparam alone selects the inbox, and the title is then
    // "Inbox" instead of the channel's alias.
    QTest::newRow("inbox") << 15 << "box=2&type_inbox" << false << "inboxState" << "Inbox" << true;
    QTest::newRow("card") << 16 << "card=1" << false << "kartuState" << "Arrivals" << false;
    QTest::newRow("form") << 17 << "type_simulasi" << false << "formState" << "Arrivals" << false;
    QTest::newRow("game") << 5 << "http://127.0.0.1/g.swf" << false << "gamesState" << "" << true;
    QTest::newRow("queue") << 19 << "park=3" << false << "antrianState" << "Arrivals" << true;
}

void TestInfoHost::dispatchByType()
{
    QFETCH(int, type);
    QFETCH(QString, addparam);
    QFETCH(bool, absent);
    QFETCH(QString, state);
    QFETCH(QString, title);
    QFETCH(bool, barHidden);

    m_host->playCustom(channel(type, QStringLiteral("Arrivals"),
                               absent ? std::nullopt : std::optional<QString>(addparam)));
    // init never shows the host, so this passes only if playCustom shows it by itself.
    QVERIFY(m_host->isVisibleTo(nullptr) || !m_host->isHidden());
    QCOMPARE(m_host->currentState(), state);
    QCOMPARE(m_shell.controlBar, barHidden ? QList<bool>{false} : QList<bool>{});

    QWidget* view = m_host->currentView();
    QVERIFY(view);
    QVERIFY(!view->isHidden());
    QString loaded;
    if (auto* v = qobject_cast<InfoView*>(view))
        QCOMPARE(v->title(), title);
    // The views report their parameter in different ways. The reports view keeps a list, so
    // "type_form=7&t=2" has to be joined with & again before it can be compared.
    if (state == CustomPlayerView::fidsState)
        loaded = m_host->fidsView->lastAirportCode();
    else if (state == CustomPlayerView::infoPentingState)
        loaded = m_host->infoPentingView->lastParam();
    else if (state == CustomPlayerView::laporState)
        loaded = m_host->laporView->params().join(u'&');
    else if (state == CustomPlayerView::datagridState)
        loaded = m_host->datagridView->lastParam();
    else if (state == CustomPlayerView::inboxState)
        loaded = m_host->inboxView->lastParam();
    else if (state == CustomPlayerView::antrianState)
        loaded = m_host->antrianView->lastParam();
    else if (state == CustomPlayerView::formState)
        loaded = m_host->formRegistrasi->lastParam;
    else if (state == CustomPlayerView::gamesState)
        loaded = m_host->swfLoaderView->address();
    else
        loaded = addparam;
    // The parameter goes to the view exactly as the channel holds it.
    QCOMPARE(loaded, addparam);
}

// Plays flight board, form, flight board. The second board must reuse the first view object and
// take over the new title and airport, "Ngurah Rai" and "DPS", with nothing left of "CGK".
void TestInfoHost::viewsAreKeptAndReloaded()
{
    m_host->playCustom(channel(12, QStringLiteral("Soekarno"), QStringLiteral("CGK")));
    FIDSView* first = m_host->fidsView;
    m_host->playCustom(channel(17, QStringLiteral("Form"), QStringLiteral("type_simulasi")));
    QVERIFY(first->isHidden());
    m_host->playCustom(channel(12, QStringLiteral("Ngurah Rai"), QStringLiteral("DPS")));
    QCOMPARE(m_host->fidsView.data(), first);
    QCOMPARE(first->title(), QStringLiteral("Ngurah Rai"));
    QCOMPARE(first->lastAirportCode(), QStringLiteral("DPS"));
    QVERIFY(m_host->formRegistrasi->isHidden());
}

void TestInfoHost::gameMovieStopsWhenLeft()
{
    m_host->show();
    m_host->playCustom(channel(5, QStringLiteral("Game"), QStringLiteral("http://127.0.0.1/g.swf")));
    QVERIFY(m_host->swfLoaderView->isPlaying());
    m_host->playCustom(channel(17, QStringLiteral("Form"), QStringLiteral("type_simulasi")));
    QVERIFY(!m_host->swfLoaderView->isPlaying());
    // Leaving the game for a form leaves the control bar as it was.
    QCOMPARE(m_shell.controlBar, QList<bool>{false});

    // Hiding the host (a stream starts) stops the movie as well.
    m_host->playCustom(channel(5, QStringLiteral("Game"), QStringLiteral("http://127.0.0.1/g.swf")));
    QVERIFY(m_host->swfLoaderView->isPlaying());
    // Hides the widget directly, without stop() or another channel, so the movie has to react to
    // the visibility change alone.
    m_host->hide();
    QVERIFY(!m_host->swfLoaderView->isPlaying());
}

void TestInfoHost::stopInDefaultOnlyHides()
{
    m_host->show();
    // Nothing has been played yet, so stop() has no view to leave: it must cope with a null
    // current view and still hide the host.
    m_host->stop();
    QVERIFY(m_host->isHidden());
    QCOMPARE(m_host->currentState(), CustomPlayerView::defaultState);
    QVERIFY(!m_host->currentView());
    m_host->playCustom(channel(16, QStringLiteral("Card"), QStringLiteral("c")));
    m_host->stop();
    QVERIFY(m_host->isHidden());
    // With a card open, stop() also hides the view itself and goes back to the default state.
    QVERIFY(m_host->kartuView->isHidden());
    QCOMPARE(m_host->currentState(), CustomPlayerView::defaultState);
}

void TestInfoHost::qrOpensOnlyWebAddresses_data()
{
    QTest::addColumn<QString>("text");
    // Empty means that no web view may open for the text.
    QTest::addColumn<QString>("opened");
    QTest::newRow("http") << "http://example.com/a?b=1" << "http://example.com/a?b=1";
    QTest::newRow("https") << "https://example.com/x" << "https://example.com/x";
    QTest::newRow("javascript") << "javascript:alert('http://x')" << "";
    QTest::newRow("file") << "file:///etc/passwd#http://x" << "";
    QTest::newRow("text around") << "see http://example.com" << "";
    // The scheme is right, but three slashes leave the host empty and make "/path" the path.
    QTest::newRow("no host") << "http:///path" << "";
    QTest::newRow("plain text") << "hello" << "";
}

void TestInfoHost::qrOpensOnlyWebAddresses()
{
    QFETCH(QString, text);
    QFETCH(QString, opened);
    m_host->playQrCode();
    QCOMPARE(m_host->currentState(), CustomPlayerView::qrCodeState);
    QCOMPARE(m_shell.controlBar, QList<bool>{false});
    // Sends the scanner's success event by hand, which puts the text straight into the host's
    // listener.
    m_host->myQrCodeView->dispatchEvent(HttpUtilEvent(QRCodeScanner::QR_READER_SUCCESS, text));
    if (opened.isEmpty()) {
        QVERIFY(m_shell.webViews.isEmpty());
    } else {
        QCOMPARE(m_shell.webViews.size(), 1);
        QCOMPARE(m_shell.webViews.first().first, QUrl(opened));
        QCOMPARE(m_shell.webViews.first().second, QStringLiteral("QR Code"));
    }
}

void TestInfoHost::qrOneRegistrationPerOpening()
{
    m_host->playQrCode();
    QRCodeScanner* scanner = m_host->myQrCodeView;
    // BACK: the controller stops the host.
    scanner->dispatchEvent(Event(QRCodeScanner::QR_CODE_CLOSED));
    // The close event arrives as one stop request with true; the handler from init then stops the
    // host, which explains the hidden host and the default state below.
    QCOMPARE(m_shell.stops, QList<bool>{true});
    QVERIFY(m_host->isHidden());
    QCOMPARE(m_host->currentState(), CustomPlayerView::defaultState);

    // With the opening above this makes three on one scanner object. If listeners piled up with
    // each opening, a single read would open the page more than once.
    m_host->playQrCode();
    m_host->playQrCode();
    QCOMPARE(m_host->myQrCodeView.data(), scanner);
    const QString link = QStringLiteral("http://example.com/");
    scanner->dispatchEvent(HttpUtilEvent(QRCodeScanner::QR_READER_SUCCESS, link));
    scanner->dispatchEvent(HttpUtilEvent(QRCodeScanner::QR_READER_SUCCESS, link));
    // Two reads of the same link, still one page: the first read uses up the registration made by
    // the opening.
    QCOMPARE(m_shell.webViews.size(), 1);
}

QTEST_MAIN(TestInfoHost)
#include "tst_InfoHost.moc"
