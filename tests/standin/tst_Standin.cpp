// The stand-in's own features that runs and fault tests lean on.
#include "StandinChatApi.h"
#include "StandinServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTest>

class TestStandin : public QObject
{
    Q_OBJECT

    QByteArray get(const QString& path, QByteArray* type = nullptr, int* status = nullptr)
    {
        QNetworkRequest req(QUrl(m_server.baseUrl() + path));
        req.setRawHeader("Authorization", "Basic " + QByteArray("kavro:pw").toBase64());
        QNetworkReply* reply = m_network.get(req);
        (void)QTest::qWaitFor([&] { return reply->isFinished(); }, 5000);
        if (type)
            *type = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        if (status)
            *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray body = reply->readAll();
        reply->deleteLater();
        return body;
    }

    QByteArray post(const QString& path, const QByteArray& form)
    {
        QNetworkRequest req(QUrl(m_server.baseUrl() + path));
        req.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        QNetworkReply* reply = m_network.post(req, form);
        (void)QTest::qWaitFor([&] { return reply->isFinished(); }, 5000);
        const QByteArray body = reply->readAll();
        reply->deleteLater();
        return body;
    }

    QTemporaryDir m_fixtures;
    QTemporaryDir m_media;
    StandinServer m_server;
    QNetworkAccessManager m_network;

private Q_SLOTS:
    void initTestCase()
    {
        auto write = [](const QString& path, const QByteArray& data) {
            QDir().mkpath(QFileInfo(path).path());
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(data);
        };
        write(m_fixtures.filePath(QStringLiteral("global/play/channel.json")),
              R"({"url":"@RTMP@/live/one","other":"@UNSET@"})");
        write(m_media.filePath(QStringLiteral("radio/one.m3u8")), "#EXTM3U\n");
        m_server.setFixturesDir(m_fixtures.path());
        m_server.setMediaDir(m_media.path());
        m_server.setCredentials(QStringLiteral("kavro"), QStringLiteral("pw"));
        m_server.setVariable(QStringLiteral("RTMP"), QStringLiteral("rtmp://127.0.0.1:1935"));
        QVERIFY(m_server.start());
    }

    void variablesFillJsonFixtures()
    {
        const QByteArray expected = R"({"url":"rtmp://127.0.0.1:1935/live/one","other":"@UNSET@"})";
        QCOMPARE(get(QStringLiteral("/global/play/channel")), expected);
    }

    void mediaFilesAreServed()
    {
        QByteArray type;
        QCOMPARE(get(QStringLiteral("/media/radio/one.m3u8"), &type), QByteArray("#EXTM3U\n"));
        QVERIFY2(type.contains("mpegurl"), type.constData());
        int status = 0;
        get(QStringLiteral("/media/radio/none.m3u8"), nullptr, &status);
        QCOMPARE(status, 404);
    }

    void faultBodies()
    {
        StandinBehaviour empty;
        empty.emptyBody = true;
        m_server.setBehaviour(QStringLiteral("/global/play/channel"), empty);
        QCOMPARE(get(QStringLiteral("/global/play/channel")), QByteArray());
        StandinBehaviour big;
        big.bodyBytes = 100000;
        m_server.setBehaviour(QStringLiteral("/global/play/channel"), big);
        const QByteArray body = get(QStringLiteral("/global/play/channel"));
        QCOMPARE(body.size(), 100000);
        QVERIFY(body.startsWith("{\"rcode\":1") && body.endsWith("\"}"));
        m_server.clearBehaviours();
    }

    void seededChatLogin()
    {
        // The run's chat accounts: the login of each e-mail gets its account with the run's
        // password; no other answer carries a password.
        QVERIFY(m_server.enableChatApi()->loadSeed(QStringLiteral(PELMATV_STANDIN_SEEDS "/chat-groups.json")));
        m_server.setVariable(QStringLiteral("CHAT_PASSWORD_1"), QStringLiteral("run-secret-1"));
        m_server.setVariable(QStringLiteral("CHAT_PASSWORD_2"), QStringLiteral("run-secret-2"));
        const QString login = QStringLiteral("/1.0/api/users/authentication/kavro");
        const QByteArray two = post(login, "user_email=demo2%40pelma.test&user_pass=x");
        QVERIFY2(two.contains("\"account_service_name\":\"demo2@localhost\"") && two.contains("run-secret-2"), two);
        const QByteArray other = post(login, "user_email=someone%40example.com&user_pass=x");
        QVERIFY2(other.contains("demo1@localhost") && other.contains("run-secret-1"), other);
        const QByteArray friends = get(QStringLiteral("/1.0/api/users/friend/friendlist/1001/1"));
        QVERIFY2(friends.contains("demo2@localhost") && !friends.contains("password"), friends);
        const QByteArray members = get(QStringLiteral("/1.0/api/group/members/G1/1001"));
        QVERIFY2(members.contains("demo2@localhost") && !members.contains("password"), members);
    }

    // The edition variants of scripts/run: each lays its differences over the shipped
    // fixtures and keeps everything else.
    void editionVariantsOverlayTheFixtures_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("expected");
        QTest::newRow("hotel") << "hotel"
                               << "/global/apps/auth"
                               << "feature_list" << QJsonValue(QStringLiteral("hotel"));
        QTest::newRow("flight") << "flight"
                                << "/global/apps/auth"
                                << "feature_list" << QJsonValue(QStringLiteral("fids"));
        QTest::newRow("referral") << "referral"
                                  << "/global/apps/auth"
                                  << "feature_list" << QJsonValue(QStringLiteral("reference_user"));
        QTest::newRow("signup status") << "signup"
                                       << "/global/apps/auth"
                                       << "status" << QJsonValue(-2);
        QTest::newRow("signup no plan") << "signup"
                                        << "/api108/customer/subscription"
                                        << "rcode" << QJsonValue(0);
        QTest::newRow("signup provider") << "signup"
                                         << "/api108/customer/subscription_product"
                                         << "payment_provider" << QJsonValue(QStringLiteral("pp1"));
    }

    void editionVariantsOverlayTheFixtures()
    {
        QFETCH(QString, edition);
        QFETCH(QString, path);
        QFETCH(QString, key);
        QFETCH(QJsonValue, expected);
        const QString root = QStringLiteral(PELMATV_STANDIN_DIR);
        StandinServer server(root + QStringLiteral("/fixtures"));
        server.setOverlayDir(root + QStringLiteral("/editions/") + edition);
        server.setCredentials(QStringLiteral("kavro"), QStringLiteral("pw"));
        QVERIFY(server.start());
        QNetworkRequest req(QUrl(server.baseUrl() + path));
        req.setRawHeader("Authorization", "Basic " + QByteArray("kavro:pw").toBase64());
        QNetworkReply* reply = m_network.post(req, QByteArray());
        QVERIFY(QTest::qWaitFor([&] { return reply->isFinished(); }, 5000));
        const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
        reply->deleteLater();
        const QJsonValue got = answer.value(key);
        if (got.isArray()) {
            // A list holds the expected id among the shipped ones.
            QStringList ids;
            for (const QJsonValue& v : got.toArray())
                ids << v[QStringLiteral("feature_id")].toString() +
                           v[QStringLiteral("payment_id")].toString();
            QVERIFY2(ids.contains(expected.toString()), qPrintable(ids.join(u',')));
            if (key == QLatin1String("feature_list"))
                QVERIFY(ids.contains(QStringLiteral("chat_public")));
        } else {
            QCOMPARE(got, expected);
        }
        // What the variant does not name stays as shipped.
        if (path == QLatin1String("/global/apps/auth"))
            QCOMPARE(answer.value(QStringLiteral("apps_id")).toString(),
                     QStringLiteral("com.quorvane.kavro.pelma"));
    }

    void overlayFilesWinWholeAndMerge()
    {
        QTemporaryDir overlay;
        const auto write = [&](const QString& name, const QByteArray& data) {
            QDir().mkpath(QFileInfo(overlay.filePath(name)).path());
            QFile f(overlay.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(data);
        };
        write(QStringLiteral("global/play/channel.merge.json"), R"({"other":"set","added":1})");
        m_server.setOverlayDir(overlay.path());
        const auto answer = [&] {
            return QJsonDocument::fromJson(get(QStringLiteral("/global/play/channel"))).object();
        };
        const QByteArray mergedText =
            R"({"url":"rtmp://127.0.0.1:1935/live/one","other":"set","added":1})";
        QCOMPARE(answer(), QJsonDocument::fromJson(mergedText).object());
        write(QStringLiteral("global/play/channel.json"), R"({"whole":true})");
        const QByteArray wholeText = R"({"whole":true,"other":"set","added":1})";
        QCOMPARE(answer(), QJsonDocument::fromJson(wholeText).object());
        m_server.setOverlayDir(QString());
    }
};

QTEST_MAIN(TestStandin)
#include "tst_Standin.moc"
