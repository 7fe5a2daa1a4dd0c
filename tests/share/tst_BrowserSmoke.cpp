// The in-app browser on the real browser engine, on a virtual display, against pages of
// the stand-in: the service's own "close.php" closes it, another host's does not.
#include "../usermenu/UserMenuTestSupport.h"
#include "StandinFixture.h"
#include "client/web/WebPage.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <unistd.h>

class TestBrowserSmoke : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> standin;
    MainView* root = nullptr;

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
        MainController* c = root->controller();
        int closed = 0;
        c->openWebView(QStringLiteral("Share"), standin->baseUrl() + QStringLiteral("/share/page.html"),
                       [&] { ++closed; });
        QVERIFY(c->webPage());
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
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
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
