// The stand-in's own features that runs and fault tests lean on.
#include "StandinServer.h"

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
};

QTEST_MAIN(TestStandin)
#include "tst_Standin.moc"
