// The in-app browser on the real browser engine, on a virtual display, against pages of
// the stand-in: the service's own "close.php" closes it, another host's does not; the engine
// is loaded when the first page opens.
#include "../usermenu/UserMenuTestSupport.h"
#include "StandinFixture.h"
#include "client/info/CustomPlayerView.h"
#include "client/info/DataGridView.h"
#include "client/info/InfoActions.h"
#include "client/info/InfoTableModel.h"
#include "client/info/InfoTableView.h"
#include "client/web/WebPage.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <unistd.h>

class TestBrowserSmoke : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> standin;
    MainView* root = nullptr;

    static bool engineLoaded()
    {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
    }

private Q_SLOTS:
    void initTestCase() { standin = std::make_unique<StandinFixture>(); }
    void init()
    {
        freshStart();
        setEdition({});
        root = openRoot();
    }
    void cleanup() { closeRoot(); }

    void serviceCloseAddressClosesTheBrowser()
    {
        // The engine is loaded with the first page, not at start.
        QVERIFY(!engineLoaded());
        MainController* c = root->controller();
        int closed = 0;
        c->openWebView(QStringLiteral("Share"), standin->baseUrl() + QStringLiteral("/share/page.html"),
                       [&] { ++closed; });
        QVERIFY(c->webPage());
        QVERIFY(engineLoaded());
        QSignalSpy loaded(c->webPage(), &WebPage::loadFinished);
        QVERIFY(loaded.wait(30000));
        QVERIFY(c->webView);
        usermenuShot(root, QStringLiteral("browser_page"));

        // Another server's close.php (another origin): the page stays.
        StandinServer other(QStringLiteral(PELMATV_STANDIN_FIXTURES));
        QVERIFY(other.start(0));
        c->webPage()->load(QUrl(other.baseUrl() + QStringLiteral("/share/close.php")));
        QVERIFY(loaded.wait(30000));
        QVERIFY(c->webView);
        QCOMPARE(closed, 0);

        c->webPage()->load(QUrl(standin->baseUrl() + QStringLiteral("/share/close.php")));
        QTRY_VERIFY_WITH_TIMEOUT(!c->webView, 30000);
        QCOMPARE(closed, 1);
    }

    // The City channel's web row on the real engine: the stand-in's page under the header,
    // and the close back to the channel.
    void cityWebRowOpensInTheClient()
    {
        MainController* c = root->controller();
        CustomPlayerView* host = root->customPlayer;
        c->playProduct(std::make_shared<Product>(QJsonObject{
            {QStringLiteral("product_id"), QStringLiteral("4108")},
            {QStringLiteral("title"), QStringLiteral("City services table")},
            {QStringLiteral("channel_type_id"), 15},
            {QStringLiteral("addparam"), QStringLiteral("type_table_layanan")}}));
        QVERIFY(host->datagridView);
        const QList<QJsonObject>* rows = nullptr;
        QVERIFY(waitUntil([&] {
            rows = &host->datagridView->datagridControl->tableModel()->rows();
            return rows->size() == 6;
        }));
        QJsonObject web;
        for (const QJsonObject& row : *rows)
            if (row.value(QStringLiteral("action")) == QStringLiteral("webview"))
                web = row;
        QVERIFY(InfoActions::runRowAction(web));
        QVERIFY(c->webPage());
        QSignalSpy loaded(c->webPage(), &WebPage::loadFinished);
        QVERIFY(loaded.wait(30000));
        QVERIFY(root->browserHeaderContainer->isVisible());
        usermenuShot(root, QStringLiteral("browser_city_page"));
        QTest::mouseClick(root->browserClose, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!c->webView, 10000);
        QVERIFY(host->datagridView->isVisible());
    }
};

int main(int argc, char** argv)
{
    // The engine wants a display of its own and, as root, no sandbox.
    QProcess xvfb;
    const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (!server.isEmpty()) {
        const QString display = QStringLiteral(":%1").arg(200 + getpid() % 300);
        xvfb.start(server, {display, QStringLiteral("-screen"), QStringLiteral("0"),
                            QStringLiteral("1280x720x24"), QStringLiteral("-nolisten"),
                            QStringLiteral("tcp")});
        if (xvfb.waitForStarted(5000)) {
            QThread::msleep(800);
            qputenv("DISPLAY", display.toLatin1());
            qputenv("QT_QPA_PLATFORM", "xcb");
        }
    }
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    int rc = 0;
    {
        QApplication app(argc, argv);
        TestBrowserSmoke test;
        rc = QTest::qExec(&test, argc, argv);
    }
    if (xvfb.state() != QProcess::NotRunning) {
        xvfb.terminate();
        xvfb.waitForFinished(3000);
    }
    return rc;
}

#include "tst_BrowserSmoke.moc"
