/*
 * Checks how a setting is looked up, how the config file is named on the command line, and how the
 * server addresses grow out of one domain. The lookups go through the process-wide Settings
 * instance, filled from an ini file in a temporary folder and then overlaid by the environment and
 * by memory. The addresses are static strings of Config, so the domain is set first and the roots
 * are rebuilt before they are compared.
 */
#include "foundation/services/Config.h"
#include "foundation/services/Settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The stronger source is added while the weaker one still holds a value: the file says ed, the
    // environment then answers from-env, and set() wins over both with from-test.
    void fileThenEnvironmentThenMemory()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("client.ini"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // QSettings reads an unquoted comma as a list separator; the os value has to come back as
        // one string, comma included.
        f.write("[service]\ndomain=https://tv.example.net\nbasic_user=ed\n[platform]\nos=AND 11,1\n");
        f.close();

        Settings& s = Settings::instance();
        s.clear();
        QVERIFY(s.load(path));
        QCOMPARE(s.value(QStringLiteral("service/domain")), QStringLiteral("https://tv.example.net"));
        QCOMPARE(s.value(QStringLiteral("platform/os")), QStringLiteral("AND 11,1"));
        QCOMPARE(s.value(QStringLiteral("service/basic_password"), QStringLiteral("none")), QStringLiteral("none"));

        // The variable name is the prefix plus the key in capitals, with the slash as an
        // underscore.
        qputenv("PELMATV_SERVICE_BASIC_USER", "from-env");
        QCOMPARE(s.value(QStringLiteral("service/basic_user")), QStringLiteral("from-env"));
        s.set(QStringLiteral("service/basic_user"), QStringLiteral("from-test"));
        QCOMPARE(s.value(QStringLiteral("service/basic_user")), QStringLiteral("from-test"));
        qunsetenv("PELMATV_SERVICE_BASIC_USER");
        s.clear();
    }

    void namedFileMustExist()
    {
        QVERIFY(!Settings::instance().load(QStringLiteral("/nonexistent/client.ini")));
        QCOMPARE(Settings::configArgument({QStringLiteral("pelmatv"), QStringLiteral("--config"), QStringLiteral("a.ini")}),
                 QStringLiteral("a.ini"));
        QCOMPARE(Settings::configArgument({QStringLiteral("pelmatv"), QStringLiteral("--config=b.ini")}),
                 QStringLiteral("b.ini"));
        QCOMPARE(Settings::configArgument({QStringLiteral("pelmatv")}), QString());
    }

    void serverRoots()
    {
        // The trailing slash is dropped for DOMAIN_PATH and put back once by the roots, so none of
        // them gets a double slash.
        Config::setDomain(QStringLiteral("http://tv.example.net/"));
        Config::setStartRoots();
        QCOMPARE(Config::DOMAIN_PATH, QStringLiteral("http://tv.example.net"));
        QCOMPARE(Config::GLOBAL_PATH, QStringLiteral("http://tv.example.net/global/"));
        QCOMPARE(Config::SUBSCRIPTION_SERVER, QStringLiteral("http://tv.example.net/api108/"));
        QCOMPARE(Config::BASE_PATH, QStringLiteral("http://tv.example.net/api108/v2/"));
        QCOMPARE(Config::SERVICE_PATH, Config::BASE_PATH);
        QCOMPARE(Config::PROMO_CODE_PATH, QStringLiteral("http://tv.example.net/api108/v2/"));
        QCOMPARE(Config::MEDIA_PATH, QStringLiteral("http://tv.example.net/media/"));
        QCOMPARE(Config::THUMBNAILS_PATH, QStringLiteral("http://tv.example.net/media/thumbnail.php?id="));
        QCOMPARE(Config::TEST_PACKAGE, QStringLiteral("http://tv.example.net/media/thumbnail.php?id=check.png&w=500"));
        QCOMPARE(Config::THUMBNAILS_FAV, QStringLiteral("http://tv.example.net/media/thumbnail.php?id=ic-fav.png&w=85"));
        QCOMPARE(Config::CHAT_PATH, QStringLiteral("http://tv.example.net/"));
        QCOMPARE(Config::KAVRO_APPS_ID, QStringLiteral("air.com.quorvane.kavro.id.prod"));
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_Settings.moc"
