// The stand-in's own features that runs and fault tests lean on.
#include "StandinChatApi.h"
#include "StandinServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QSet>
#include <QTest>

#include <functional>

class TestStandin : public QObject
{
    Q_OBJECT

    QByteArray get(const QString& path, QByteArray* type = nullptr, int* status = nullptr)
    {
        // Sends the same name and password that initTestCase gives the server through
        // setCredentials; the two have to change together.
        QNetworkRequest req(QUrl(m_server.baseUrl() + path));
        req.setRawHeader("Authorization", "Basic " + QByteArray("kavro:pw").toBase64());
        // The request is asynchronous, and qWaitFor keeps the event loop running until it finishes
        // or five seconds pass. After a timeout the helper still returns, with whatever bytes have
        // arrived, so it is the caller's comparison that reports the failure.
        QNetworkReply* reply = m_network.get(req);
        (void)QTest::qWaitFor([&] { return reply->isFinished(); }, 5000);
        if (type)
            *type = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        // An HTTP error such as 404 also finishes the reply, so its status can be read here like
        // that of a success. If no response came at all, the attribute is invalid and toInt gives
        // 0.
        if (status)
            *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray body = reply->readAll();
        reply->deleteLater();
        return body;
    }

    QByteArray post(const QString& path, const QByteArray& form)
    {
        // Unlike get, this sends no Authorization header: the chat login that uses it identifies
        // the user by the form fields alone. The caller passes the form already percent-encoded,
        // so an @ has to be written as %40.
        QNetworkRequest req(QUrl(m_server.baseUrl() + path));
        req.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        QNetworkReply* reply = m_network.post(req, form);
        (void)QTest::qWaitFor([&] { return reply->isFinished(); }, 5000);
        const QByteArray body = reply->readAll();
        reply->deleteLater();
        return body;
    }

    // Both folders are declared before m_server because members are destroyed in reverse order:
    // the server goes first, and the files it serves are deleted after it.
    QTemporaryDir m_fixtures;
    QTemporaryDir m_media;
    StandinServer m_server;
    // Also used by the tests that start a local server, since a manager is not bound to one host
    // or port.
    QNetworkAccessManager m_network;

private Q_SLOTS:
    void initTestCase()
    {
        // Creates the missing parent folders first, because QFile::open does not. The lambda
        // returns nothing because QVERIFY leaves the enclosing function with a plain return.
        auto write = [](const QString& path, const QByteArray& data) {
            QDir().mkpath(QFileInfo(path).path());
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(data);
        };
        // The file's place is its address: global/play/channel.json is what answers
        // /global/play/channel. It names two variables, and RTMP is the one set below, so one file
        // covers both the filled and the unfilled case.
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
        // Looks for a part of the type, not the whole, so either of the usual playlist types,
        // application/vnd.apple.mpegurl or audio/mpegurl, passes.
        QVERIFY2(type.contains("mpegurl"), type.constData());
        int status = 0;
        get(QStringLiteral("/media/radio/none.m3u8"), nullptr, &status);
        QCOMPARE(status, 404);
    }

    // Both faults are set on a path that has a working fixture, which shows that a behaviour takes
    // precedence over the file.
    void faultBodies()
    {
        StandinBehaviour empty;
        empty.emptyBody = true;
        m_server.setBehaviour(QStringLiteral("/global/play/channel"), empty);
        QCOMPARE(get(QStringLiteral("/global/play/channel")), QByteArray());
        StandinBehaviour big;
        // The size covers the whole body, JSON wrapping included. The check of both ends shows
        // that the body is filled up inside a JSON string that is closed again, not cut off at
        // 100000 bytes.
        big.bodyBytes = 100000;
        // Set on the same path without clearing first: the new behaviour has to replace the empty
        // one, or the body would still be empty.
        m_server.setBehaviour(QStringLiteral("/global/play/channel"), big);
        const QByteArray body = get(QStringLiteral("/global/play/channel"));
        QCOMPARE(body.size(), 100000);
        QVERIFY(body.startsWith("{\"rcode\":1") && body.endsWith("\"}"));
        // overlayFilesWinWholeAndMerge later asks the same server for this path and would get the
        // fault body instead of the fixture.
        m_server.clearBehaviours();
    }

    void seededChatLogin()
    {
        // The run's chat accounts: each e-mail with the run's password of its chat server
        // account gets that account; any other pair is refused, and no answer carries a
        // password.
        QVERIFY(m_server.enableChatApi()->loadSeed(QStringLiteral(PELMATV_STANDIN_SEEDS "/chat-groups.json")));
        // The e-mails, account names and ids used below must match those in chat-groups.json.
        const QString login = QStringLiteral("/1.0/api/users/authentication/kavro");
        // Before the run names its passwords, no account opens.
        QVERIFY(post(login, "user_email=demo1%40pelma.test&user_pass=%40CHAT_PASSWORD_1%40").contains("FAILED"));
        // Set after the seed is loaded, and the logins below must then succeed. The seed's
        // passwords therefore cannot be fixed at load time, when these variables had no value.
        // Before this point the form above, which decodes to the bare text @CHAT_PASSWORD_1@, must
        // not open the account either.
        m_server.setVariable(QStringLiteral("CHAT_PASSWORD_1"), QStringLiteral("run-secret-1"));
        m_server.setVariable(QStringLiteral("CHAT_PASSWORD_2"), QStringLiteral("run-secret-2"));
        const QByteArray two = post(login, "user_email=demo2%40pelma.test&user_pass=run-secret-2");
        QVERIFY2(two.contains("\"rcode\":\"OK\"") && two.contains("\"account_service_name\":\"demo2@localhost\"") &&
                     !two.contains("run-secret") && !two.contains("password"),
                 two);
        const QByteArray one = post(login, "user_email=demo1%40pelma.test&user_pass=run-secret-1");
        QVERIFY2(one.contains("\"account_service_name\":\"demo1@localhost\""), one);
        // Three ways to miss: a known e-mail with the other account's password, an unknown e-mail
        // with a password that is valid elsewhere, and both fields empty. The answer must also
        // leave out the account name, not just report FAILED.
        for (const QByteArray& refused : {QByteArray("user_email=demo1%40pelma.test&user_pass=run-secret-2"),
                                          QByteArray("user_email=someone%40example.com&user_pass=run-secret-1"),
                                          QByteArray("user_email=&user_pass=")}) {
            const QByteArray answer = post(login, refused);
            QVERIFY2(answer.contains("\"rcode\":\"FAILED\"") && !answer.contains("account_service_name"), answer);
        }
        // The lists are built from the same seeded accounts, so they too are checked for leaving
        // the password field out.
        const QByteArray friends = get(QStringLiteral("/1.0/api/users/friend/friendlist/1001/1"));
        QVERIFY2(friends.contains("demo2@localhost") && !friends.contains("password"), friends);
        const QByteArray members = get(QStringLiteral("/1.0/api/group/members/G1/1001"));
        QVERIFY2(members.contains("demo2@localhost") && !members.contains("password"), members);
    }

    // The service's sign-in answers the demonstration users by their e-mail, and everybody
    // else as the demonstration customer.
    void signInByEmail()
    {
        // A local server is needed because m_server has just the small fixture written in
        // initTestCase, while this answer comes from the shipped ones.
        StandinServer server(QStringLiteral(PELMATV_STANDIN_DIR "/fixtures"));
        server.setCredentials(QStringLiteral("kavro"), QStringLiteral("pw"));
        QVERIFY(server.start());
        const auto email = [&](const QByteArray& form) {
            QNetworkRequest req(QUrl(server.baseUrl() + QStringLiteral("/api108/v2/customer/login")));
            req.setRawHeader("Authorization", "Basic " + QByteArray("kavro:pw").toBase64());
            req.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
            QNetworkReply* reply = m_network.post(req, form);
            (void)QTest::qWaitFor([&] { return reply->isFinished(); }, 5000);
            // deleteLater only queues the deletion for the event loop, so the reply is still valid
            // for readAll on the next line. The same holds in the other request lambdas below.
            reply->deleteLater();
            return QJsonDocument::fromJson(reply->readAll())[QStringLiteral("email")].toString();
        };
        // The first two come back with their own address; the third is unknown and gets the
        // demonstration customer's, so a sign-in with any of these forms yields a customer.
        QCOMPARE(email("email=demo1%40pelma.test&password=a"), QStringLiteral("demo1@pelma.test"));
        QCOMPARE(email("email=demo2%40pelma.test&password=b"), QStringLiteral("demo2@pelma.test"));
        QCOMPARE(email("email=viewer%40example.com&password=c"), QStringLiteral("demo@pelma.test"));
    }

    // A poll that a customer answered is not offered to that customer again.
    void answeredPollIsNotOfferedAgain()
    {
        // The server has to be new: it remembers who answered which poll, and the first check
        // needs customer 1001 to have answered none.
        StandinServer server(QStringLiteral(PELMATV_STANDIN_DIR "/fixtures"));
        server.setCredentials(QStringLiteral("kavro"), QStringLiteral("pw"));
        QVERIFY(server.start());
        const auto call = [&](const QString& op, const QByteArray& form) {
            QNetworkRequest req(QUrl(server.baseUrl() + QStringLiteral("/api108/v2/survey/") + op));
            req.setRawHeader("Authorization", "Basic " + QByteArray("kavro:pw").toBase64());
            req.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
            QNetworkReply* reply = m_network.post(req, form);
            (void)QTest::qWaitFor([&] { return reply->isFinished(); }, 5000);
            reply->deleteLater();
            return QJsonDocument::fromJson(reply->readAll()).object();
        };
        // Gives the id of the offered poll. When none is offered the lookup finds no value and
        // toString gives an empty string, which is what the check after survey_save compares with.
        const auto offered = [&](const QByteArray& customer) {
            return call(QStringLiteral("survey_list"), "channel_id=101&customer_id=" + customer)
                .value(QStringLiteral("survey_list"))[QStringLiteral("survey_id")].toString();
        };
        QCOMPARE(offered("1001"), QStringLiteral("q1"));
        QCOMPARE(call(QStringLiteral("survey_save"), "survey_id=q1&quest_number=2&customer_id=1001")
                     .value(QStringLiteral("rcode")).toInt(),
                 1);
        // The same request as before the save now has to come back without a poll. Customer 1002,
        // who saved nothing, is still offered q1, so the answer is remembered per customer and the
        // poll itself is not closed.
        QCOMPARE(offered("1001"), QString());
        QCOMPARE(offered("1002"), QStringLiteral("q1"));
    }

    // Every picture of the demonstration catalogue is an address of the stand-in's thumbnail
    // script, with its width, and the script answers each with a picture of that width.
    void cataloguePicturesAreThumbnailAddresses()
    {
        StandinServer server(QStringLiteral(PELMATV_STANDIN_DIR "/fixtures"));
        server.setCredentials(QStringLiteral("kavro"), QStringLiteral("pw"));
        QVERIFY(server.start());
        const auto answer = [&](const QString& path, const QByteArray& form) {
            QNetworkRequest req(QUrl(server.baseUrl() + path));
            req.setRawHeader("Authorization", "Basic " + QByteArray("kavro:pw").toBase64());
            req.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
            QNetworkReply* reply = m_network.post(req, form);
            (void)QTest::qWaitFor([&] { return reply->isFinished(); }, 5000);
            reply->deleteLater();
            return QJsonDocument::fromJson(reply->readAll());
        };
        QStringList addresses;
        // Walks the JSON to any depth and gathers the thumbnail addresses that are not empty. It
        // is a std::function because the lambda has to call itself by name. A plain value ends the
        // walk, since toObject on it gives an empty object; an empty thumbnail goes the same way
        // and is skipped.
        std::function<void(const QJsonValue&)> collect = [&](const QJsonValue& v) {
            if (v.isArray())
                for (const QJsonValue& e : v.toArray())
                    collect(e);
            const QJsonObject o = v.toObject();
            for (auto it = o.begin(); it != o.end(); ++it)
                if (it.key() == QLatin1String("thumbnail") && !it.value().toString().isEmpty())
                    addresses << it.value().toString();
                else
                    collect(it.value());
        };
        const QJsonObject edition = answer(QStringLiteral("/global/apps/auth"), {}).object();
        // The edition's logo address carries no width. That is why just category_list is collected
        // from this answer: the logo would fail the check below that an address ends in &w=200.
        QCOMPARE(edition.value(QStringLiteral("thumbnail")).toString(),
                 server.baseUrl() + QStringLiteral("/media/thumbnail?id=logo-pelma.png"));
        collect(edition.value(QStringLiteral("category_list")));
        const QJsonObject menu = answer(QStringLiteral("/api108/v2/menu/navigation_list"), {}).object();
        collect(menu);
        // A listed node's pages are filled in as well.
        collect(answer(QStringLiteral("/api108/v2/menu/navigation_list"), "menu_id=256&offset=0&limit=4").object());
        // The favourites of the signed-in customer are catalogue items, with their pictures.
        const QJsonArray favourites =
            answer(QStringLiteral("/api108/v2/product/fav_list"), "customer_id=c-1").object().value(QStringLiteral("fav_list")).toArray();
        // Without this the loop below would pass on an empty list without checking a thing.
        QVERIFY(!favourites.isEmpty());
        for (const QJsonValue& f : favourites)
            QVERIFY2(!f[QStringLiteral("thumbnail")].toString().isEmpty(), qPrintable(f[QStringLiteral("title")].toString()));
        collect(favourites);
        // One catalogue date in both, which the program sets to its start.
        QCOMPARE(menu.value(QStringLiteral("generated_date")).toString(), QStringLiteral("29-12-2026 09:00:00"));
        QCOMPARE(edition.value(QStringLiteral("generated_date")).toString(), QStringLiteral("29-12-2026 09:00:00"));
        // Counted before duplicates are removed. It makes sure the walk really found the
        // catalogue, as the loop below proves nothing when there are few or no addresses.
        QVERIFY(addresses.size() > 50);
        // One picture may stand for several items; fetching each address once saves requests.
        addresses.removeDuplicates();
        for (const QString& a : std::as_const(addresses)) {
            QVERIFY2(a.startsWith(server.baseUrl() + QStringLiteral("/media/thumbnail?id=")) &&
                         a.endsWith(QLatin1String("&w=200")),
                     qPrintable(a));
            // Sent without an Authorization header, so the script has to give out pictures to a
            // plain request.
            QNetworkReply* reply = m_network.get(QNetworkRequest(QUrl(a)));
            QVERIFY(QTest::qWaitFor([&] { return reply->isFinished(); }, 5000));
            // Data that is not a picture gives a null image of width 0, so an error page fails the
            // width check as well.
            const QImage picture = QImage::fromData(reply->readAll());
            reply->deleteLater();
            QVERIFY2(picture.width() == 200, qPrintable(a));
        }
        // The client's own icons go to the script's other name; a width is kept, a name that
        // is not a plain file name is refused.
        int status = 0;
        // get asks the shared m_server, not the local one, so the icon is found without the
        // shipped fixtures folder being set. Just the width is given; the icon is square, so 85
        // wide is also 85 high.
        const QByteArray icon = get(QStringLiteral("/media/thumbnail.php?id=ic-fav.png&w=85"), nullptr, &status);
        QCOMPARE(QImage::fromData(icon).size(), QSize(85, 85));
        get(QStringLiteral("/media/thumbnail.php?id=..%2Fsecret.png&w=85"), nullptr, &status);
        // The id decodes to ../secret.png, which names a parent folder, and must be answered as
        // not found.
        QCOMPARE(status, 404);
    }

    // The product list's search answers from the catalogue: what holds the key in its title
    // or description, each item once, with its picture, paged by the first item and limit.
    void searchAnswersFromTheCatalogue()
    {
        StandinServer server(QStringLiteral(PELMATV_STANDIN_DIR "/fixtures"));
        server.setCredentials(QStringLiteral("kavro"), QStringLiteral("pw"));
        QVERIFY(server.start());
        const auto search = [&](const QByteArray& form) {
            QNetworkRequest req(QUrl(server.baseUrl() + QStringLiteral("/api108/v2/product/product_list")));
            req.setRawHeader("Authorization", "Basic " + QByteArray("kavro:pw").toBase64());
            req.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
            QNetworkReply* reply = m_network.post(req, form);
            (void)QTest::qWaitFor([&] { return reply->isFinished(); }, 5000);
            reply->deleteLater();
            return QJsonDocument::fromJson(reply->readAll()).object();
        };
        // Keeps the order of the answer, which the paging check below relies on.
        const auto titles = [](const QJsonObject& answer) {
            QStringList out;
            for (const QJsonValue& p : answer.value(QStringLiteral("product_list")).toArray())
                out << p[QStringLiteral("title")].toString();
            return out;
        };
        const QJsonObject harbour = search("search_key=harbour&menu_id=&page=0&limit=24");
        QVERIFY(titles(harbour).contains(QStringLiteral("Harbour Run")));
        // Holds the product ids seen so far; meeting one again means that an item was listed
        // twice.
        QSet<QString> ids;
        for (const QJsonValue& v : harbour.value(QStringLiteral("product_list")).toArray()) {
            const QJsonObject p = v.toObject();
            const QString words = p.value(QStringLiteral("title")).toString() + QLatin1Char(' ') +
                                  p.value(QStringLiteral("description")).toString();
            // The key was sent in lower case and Harbour Run has a capital, so the match must
            // ignore case here as it does on the server.
            QVERIFY(words.contains(QStringLiteral("harbour"), Qt::CaseInsensitive));
            QVERIFY(!ids.contains(p.value(QStringLiteral("product_id")).toString()));
            ids.insert(p.value(QStringLiteral("product_id")).toString());
            QVERIFY(p.value(QStringLiteral("thumbnail")).toString().startsWith(server.baseUrl() +
                                                                              QStringLiteral("/media/thumbnail?id=")));
        }
        // "news" is in titles and descriptions; Pelma One is listed in two menus, shown once.
        const QStringList news = titles(search("search_key=NEWS&page=0&limit=24"));
        QVERIFY2(news.contains(QStringLiteral("Pelma News")) && news.count(QStringLiteral("Pelma One")) == 1,
                 qPrintable(news.join(u',')));
        // With one item to a page, page 1 is the second match, so the answer must equal the second
        // title of the full list. That list has at least two, as both Pelma News and Pelma One
        // were just found in it.
        const QJsonObject second = search("search_key=news&page=1&limit=1");
        QCOMPARE(titles(second), news.mid(1, 1));
        // totalitem counts all matches, not those on the page. It is compared with the first
        // search, which was limited to 24, so the catalogue must hold no more than 24 matches for
        // this key.
        QCOMPARE(second.value(QStringLiteral("filter"))[QStringLiteral("totalitem")].toInt(), int(news.size()));
        QVERIFY(titles(search("search_key=nothing-like-it&page=0&limit=24")).isEmpty());
    }

    // The edition variants of scripts/run: each lays its differences over the shipped
    // fixtures and keeps everything else.
    void editionVariantsOverlayTheFixtures_data()
    {
        // The column names and types must match the QFETCH lines of the test, and every row gives
        // its values in this order. The expected value is a QJsonValue so that one column can hold
        // both text and numbers.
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
        QTest::newRow("welcome") << "welcome"
                                 << "/global/apps/auth"
                                 << "download_page" << QJsonValue(QStringLiteral("Sign in"));
        // The signup variant has three rows because it changes three answers: the status of the
        // edition, the subscription, and the list of payment providers.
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
        // The overlay folder is named after the row's edition, so a new row needs a folder of that
        // name under editions.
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
        // The type of the answer decides the check: in a list the expected text is looked for
        // among the ids, and anything else must be equal to it. A missing key is no array and
        // fails the comparison.
        if (got.isArray()) {
            // A list holds the expected id among the shipped ones.
            QStringList ids;
            // One loop serves both kinds of list: the field an entry lacks gives an empty string,
            // so a feature gives hotel and a payment entry gives pp1.
            for (const QJsonValue& v : got.toArray())
                ids << v[QStringLiteral("feature_id")].toString() +
                           v[QStringLiteral("payment_id")].toString();
            QVERIFY2(ids.contains(expected.toString()), qPrintable(ids.join(u',')));
            // chat_public comes from the shipped list. Finding it beside the variant's own feature
            // shows that the overlay added to the list and did not replace it.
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

    // Covers both kinds of overlay file on one path. A .merge.json file sets single keys in the
    // answer below it; a plain .json file takes the place of the shipped file, and the merge is
    // still laid over it.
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
        // Compares parsed objects, so the order of keys and the spacing in a merged answer do not
        // matter.
        const auto answer = [&] {
            return QJsonDocument::fromJson(get(QStringLiteral("/global/play/channel"))).object();
        };
        // url is kept from the fixture with its variable filled, other is overwritten, and added
        // is new.
        const QByteArray mergedText =
            R"({"url":"rtmp://127.0.0.1:1935/live/one","other":"set","added":1})";
        QCOMPARE(answer(), QJsonDocument::fromJson(mergedText).object());
        // Written while the server is running and without setting the overlay again, so the folder
        // has to be looked at anew for the next request. After it url is gone, because the shipped
        // file no longer takes part.
        write(QStringLiteral("global/play/channel.json"), R"({"whole":true})");
        const QByteArray wholeText = R"({"whole":true,"other":"set","added":1})";
        QCOMPARE(answer(), QJsonDocument::fromJson(wholeText).object());
        // The temporary folder is deleted when this test returns, while m_server lives on, so its
        // path is taken back first.
        m_server.setOverlayDir(QString());
    }
};

// The class is declared in a .cpp file, so the code that moc generates for it has to be included
// after the class, as the next line does.
QTEST_MAIN(TestStandin)
#include "tst_Standin.moc"
