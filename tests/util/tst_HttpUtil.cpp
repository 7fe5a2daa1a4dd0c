#include "StandinFixture.h"
#include "TraceCapture.h"
#include "chat/utils/FileUpload.h"
#include "chat/utils/HttpUtil.h"
#include "foundation/user/UserActivity.h"
#include "foundation/event/FileEvents.h"
#include "foundation/platform/Platform.h"
#include "foundation/services/AppsServices.h"
#include "foundation/services/Config.h"
#include "foundation/services/GeolocationServices.h"
#include "foundation/services/Settings.h"
#include "foundation/util/HttpUtil.h"
#include "foundation/util/ScreenUtil.h"
#include "foundation/util/Trace.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryDir>
#include <QTest>

// Qt Test calls the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the slot of the same name without the ending. A failed QVERIFY or QCOMPARE
// returns from the function at once, so shared settings have to be put back before the checks, not
// after them.
class TestHttpUtil : public QObject
{
    Q_OBJECT

    struct Result
    {
        // Both flags start false and each is set by its own callback. If both are still false
        // after the wait, the request had no end within the time limit, which is a different
        // result from a failure.
        bool answered = false;
        bool failed = false;
        QByteArray body;
        HttpFailure failure;
    };

    // Sends through the envelope road, so the common fields and the authorization header are added
    // to the fields given here. It turns the asynchronous call into a blocking one by running the
    // event loop until either callback fires or 5 seconds pass. The wait's own result is dropped
    // because callers read the flags in Result instead.
    Result post(const QString& path, const FieldMap& fields,
                HttpUtil::Delivery delivery = HttpUtil::Delivery::MayResend)
    {
        Result r;
        HttpUtil::getInstance()->sendHttpRequest(
            QUrl(m_standin->baseUrl() + path), fields, this,
            [&](const QByteArray& b) { r.answered = true; r.body = b; },
            [&](const HttpFailure& f) { r.failed = true; r.failure = f; }, delivery);
        (void)QTest::qWaitFor([&] { return r.answered || r.failed; }, 5000);
        return r;
    }

    // Sends one request to url by the named road and waits for its end.
    Result sendBy(const QString& road, const QUrl& url, const QString& file)
    {
        // The callbacks write into this local through references, so every road below reports into
        // the same Result whatever its own way of answering.
        Result r;
        const auto answer = [&r](const QByteArray& b) { r.answered = true; r.body = b; };
        const auto fail = [&r](const HttpFailure& f) { r.failed = true; r.failure = f; };
        HttpUtil* http = HttpUtil::getInstance();
        const FieldMap fields{{QStringLiteral("note"), QStringLiteral("x")}};
        if (road == QLatin1String("post")) {
            http->sendHttpRequest(url, fields, this, answer, fail);
        } else if (road == QLatin1String("get")) {
            http->getHttpRequest(url, fields, this, answer, fail);
        } else if (road == QLatin1String("plain get")) {
            // get returns only a reply, with no callbacks of its own; watch connects that reply to
            // the same two callbacks the other roads take.
            HttpUtil::watch(http->get(QNetworkRequest(url)), this, answer, fail);
        } else if (road == QLatin1String("body post") || road == QLatin1String("body post once")) {
            // The two body roads differ only in the last word of their name: "body post once"
            // gives SendOnce, "body post" gives MayResend.
            const auto delivery = road.endsWith(QLatin1String("once")) ? HttpUtil::Delivery::SendOnce
                                                                        : HttpUtil::Delivery::MayResend;
            HttpUtil::watch(http->postBody(QNetworkRequest(url), "note=x", delivery), this, answer, fail);
        } else if (road == QLatin1String("chat get") || road == QLatin1String("chat post")) {
            // The chat helpers take the address, context and callbacks bundled in one request
            // object. Both roads share it, and the ending of the name picks the call.
            const chat::HttpRequest request{url, this, answer, fail};
            if (road.endsWith(QLatin1String("get")))
                chat::HttpUtil::sendHttpRequest(request, fields);
            else
                chat::HttpUtil::postHTTPRequest(request, fields);
        } else {
            // Everything not matched above lands here, and any name other than "upload" goes to
            // the chat uploader. A new road therefore needs its own branch before this one, or it
            // would silently be tested as a chat upload.
            HttpUpload* up = road == QLatin1String("upload")
                                 ? http->uploadFileNew(url, fields, file, QStringLiteral("Filedata"), this)
                                 : chat::HttpUtil::uploadFileNew(url, fields, file, QStringLiteral("Filedata"), this);
            // Uploads report by events instead of callbacks, so the listeners translate them into
            // Result. They are attached after the upload was created, which works because the
            // events arrive later, while the event loop runs in the wait below.
            up->addEventListener(DataEvent::UPLOAD_COMPLETE_DATA, [&r](const Event& e) {
                r.answered = true;
                r.body = static_cast<const DataEvent&>(e).data;
            });
            up->addEventListener(IOErrorEvent::IO_ERROR, [&r](const Event& e) {
                r.failed = true;
                const auto& error = static_cast<const IOErrorEvent&>(e);
                // The error event supplies a status and a text only, so the detail of the failure
                // is not filled in from it. Tests that compare the detail have to leave the upload
                // roads out.
                r.failure = HttpFailure(error.status, error.text);
            });
        }
        (void)QTest::qWaitFor([&] { return r.answered || r.failed; }, 5000);
        return r;
    }

    // Created once and kept for the whole run. Its server records requests and holds the prepared
    // answers and behaviours, and its base address, password and authorization value are what the
    // tests compare against.
    std::unique_ptr<StandinFixture> m_standin;

private Q_SLOTS:
    // Runs once, before the first test. The answer for the echo path is set only here and many
    // tests rely on it, so the clean-up in init must leave prepared answers alone.
    void initTestCase()
    {
        TraceCapture::install();
        m_standin = std::make_unique<StandinFixture>();
        m_standin->server().setAnswer(QStringLiteral("/api108/v2/echo"), "{\"rcode\":1,\"message\":\"ok\"}");
    }

    // Runs before every test function and again before every data row. The values chosen here are
    // also the expected ones for a client that has not authenticated yet: no apps record, no
    // customer, a 0x0 screen and coordinates of 0. A test that needs other values sets them after
    // this point.
    void init()
    {
        AppsServices::getInstance()->apps.reset();
        UserActivity::getInstance()->saveCustomer(nullptr);
        UserActivity::getInstance()->saveLowPower(0);
        // A desktop platform text, for which the device_id field is "1" whatever the low power
        // flag says.
        Platform::setVersionText(QStringLiteral("LNX 6,0"));
        ScreenUtil::getInstance()->width = 0;
        ScreenUtil::getInstance()->height = 0;
        GeolocationServices::getInstance()->latitude = 0;
        GeolocationServices::getInstance()->longitude = 0;
        // Needed for tests that count requests: without it, a request from an earlier row would be
        // counted in the next one, and a behaviour such as a closed connection would carry over.
        m_standin->server().clearRequests();
        m_standin->server().clearBehaviours();
        TraceCapture::lines().clear();
    }

    // Without an apps record the caller's own apps_id passes through and no version is sent. The
    // customer is different: the envelope's value wins even when nobody is signed in, so the
    // caller's "99" is replaced by "-2".
    void commonFieldsBeforeAuthentication()
    {
        const Result r = post(QStringLiteral("/api108/v2/echo"),
                              {{QStringLiteral("apps_id"), QStringLiteral("caller-app")},
                               {QStringLiteral("customer_id"), QStringLiteral("99")},
                               {QStringLiteral("note"), QStringLiteral("a&b=c+d é")}});
        QVERIFY(r.answered);
        const StandinRequest req = m_standin->server().lastRequestTo(QStringLiteral("/api108/v2/echo"));
        QCOMPARE(req.method, QStringLiteral("POST"));
        QCOMPARE(req.fields.value(QStringLiteral("apps_id")), QStringLiteral("caller-app"));
        QVERIFY(!req.fields.contains(QStringLiteral("version")));
        QCOMPARE(req.fields.value(QStringLiteral("customer_id")), QStringLiteral("-2"));
        QCOMPARE(req.fields.value(QStringLiteral("screen_size")), QStringLiteral("0x0"));
        QCOMPARE(req.fields.value(QStringLiteral("latitude")), QStringLiteral("0"));
        QCOMPARE(req.fields.value(QStringLiteral("longitude")), QStringLiteral("0"));
        QCOMPARE(req.fields.value(QStringLiteral("lang")), QStringLiteral("en_US"));
        QCOMPARE(req.fields.value(QStringLiteral("device_id")), QStringLiteral("1"));
        // The value contains the form separators & and =, a plus sign, a space and a non-ASCII
        // letter. Wrong encoding would split it into two fields, turn the plus into a space or
        // damage the last letter.
        QCOMPARE(req.fields.value(QStringLiteral("note")), QStringLiteral("a&b=c+d é"));
        QCOMPARE(req.header("authorization"), m_standin->authorization());
    }

    // Once an apps record and a customer exist, their values replace those of the caller:
    // "caller-app", "99" and "caller-id" must all be gone from the request. The apps record is
    // built without a version on purpose.
    void commonFieldsAfterAuthentication()
    {
        auto apps = std::make_shared<Apps>(QJsonObject{{QStringLiteral("apps_id"), QStringLiteral("com.quorvane.kavro.pelma")},
                                                       {QStringLiteral("mobile_id"), QStringLiteral("srv-id")}});
        AppsServices::getInstance()->apps = apps;
        auto customer = std::make_shared<Customer>();
        customer->customer_id = QStringLiteral("4711");
        UserActivity::getInstance()->saveCustomer(customer);
        ScreenUtil::getInstance()->width = 1280;
        ScreenUtil::getInstance()->height = 720;
        GeolocationServices::getInstance()->latitude = -6.2;
        GeolocationServices::getInstance()->longitude = 106.816666;

        post(QStringLiteral("/api108/v2/echo"), {{QStringLiteral("apps_id"), QStringLiteral("caller-app")},
                                                 {QStringLiteral("customer_id"), QStringLiteral("99")},
                                                 {QStringLiteral("mobile_id"), QStringLiteral("caller-id")}});
        const StandinRequest req = m_standin->server().lastRequestTo(QStringLiteral("/api108/v2/echo"));
        QCOMPARE(req.fields.value(QStringLiteral("apps_id")), QStringLiteral("com.quorvane.kavro.pelma"));
        QCOMPARE(req.fields.value(QStringLiteral("mobile_id")), QStringLiteral("srv-id"));
        // The server's answer had no version: an empty one goes out.
        QVERIFY(req.fields.contains(QStringLiteral("version")));
        // Looking up a missing key gives an empty text as well, so this line proves something only
        // together with the contains check before it.
        QCOMPARE(req.fields.value(QStringLiteral("version")), QString());
        QCOMPARE(req.fields.value(QStringLiteral("customer_id")), QStringLiteral("4711"));
        QCOMPARE(req.fields.value(QStringLiteral("screen_size")), QStringLiteral("1280x720"));
        QCOMPARE(req.fields.value(QStringLiteral("latitude")), QStringLiteral("-6.2"));
        QCOMPARE(req.fields.value(QStringLiteral("longitude")), QStringLiteral("106.816666"));
    }

    // The rows are chosen to catch default number formatting. With Qt's usual six significant
    // digits, 106.816666 would become "106.817" and 0.00001 would become "1e-05".
    void coordinatesAreDecimalNumbers_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QString>("latitudeText");
        QTest::addColumn<QString>("longitudeText");
        QTest::newRow("city") << -6.2 << 106.816666 << "-6.2" << "106.816666";
        QTest::newRow("near the equator") << 0.00001 << -0.0000025 << "0.00001" << "-0.0000025";
        // Whole numbers must carry no padding, so a fixed count of decimals, giving "45.000000",
        // would fail here.
        QTest::newRow("whole degrees") << 45.0 << -180.0 << "45" << "-180";
    }

    // envelopeFields builds the fields without sending, so the text can be checked without the
    // server. The empty argument means the caller adds no fields of its own.
    void coordinatesAreDecimalNumbers()
    {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(QString, latitudeText);
        QFETCH(QString, longitudeText);
        GeolocationServices::getInstance()->latitude = latitude;
        GeolocationServices::getInstance()->longitude = longitude;
        const FieldMap f = HttpUtil::envelopeFields({});
        QCOMPARE(f.value(QStringLiteral("latitude")).toString(), latitudeText);
        QCOMPARE(f.value(QStringLiteral("longitude")).toString(), longitudeText);
    }

    // Only the Android rows change with the low power flag: 1 gives "2" and 0 gives "1". The iOS
    // rows give "2" for both values, while the QNX and desktop rows set the flag and still expect
    // "3" and "1".
    void deviceClassCode_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<int>("lowPower");
        QTest::addColumn<QString>("expected");
        QTest::newRow("android low") << "AND 11,1" << 1 << "2";
        QTest::newRow("android high") << "AND 11,1" << 0 << "1";
        QTest::newRow("ios low") << "IOS 11,1" << 1 << "2";
        QTest::newRow("ios high") << "IOS 11,1" << 0 << "2";
        QTest::newRow("qnx") << "QNX 3,1" << 1 << "3";
        QTest::newRow("desktop") << "LNX 6,0" << 1 << "1";
    }

    // Checks the function and the envelope field side by side, so that the value sent cannot drift
    // from what getOS returns.
    void deviceClassCode()
    {
        QFETCH(QString, platform);
        QFETCH(int, lowPower);
        QFETCH(QString, expected);
        Platform::setVersionText(platform);
        UserActivity::getInstance()->saveLowPower(lowPower);
        QCOMPARE(HttpUtil::getOS(), expected);
        QCOMPARE(HttpUtil::envelopeFields({}).value(QStringLiteral("device_id")).toString(), expected);
    }

    // Sensitive fields must appear in the trace by name with a masked value, while ordinary ones
    // such as the email stay readable. The positive checks matter: an empty trace would satisfy
    // every "does not contain" check.
    void traceMasksSecrets()
    {
        post(QStringLiteral("/api108/v2/echo"), {{QStringLiteral("email"), QStringLiteral("ann@example.com")},
                                                 {QStringLiteral("password"), QStringLiteral("s3cret!")},
                                                 {QStringLiteral("old_pass"), QStringLiteral("olds3cret")},
                                                 {QStringLiteral("token"), QStringLiteral("tok-123")}});
        const QString all = TraceCapture::lines().join(QLatin1Char('\n'));
        QVERIFY(all.contains(QStringLiteral("Send Request ") + m_standin->baseUrl() + QStringLiteral("/api108/v2/echo")));
        QVERIFY(all.contains(QStringLiteral("> email:ann@example.com")));
        QVERIFY(all.contains(QStringLiteral("> password:*")));
        // This fragment is part of both the password and the old_pass values, so one check covers
        // the two fields.
        QVERIFY(!all.contains(QStringLiteral("s3cret")));
        QVERIFY(!all.contains(QStringLiteral("tok-123")));
        // Neither of these was passed as a field. They belong to the authorization of the request,
        // so this checks that the header's content is kept out of the trace too.
        QVERIFY(!all.contains(m_standin->password()));
        QVERIFY(!all.contains(HttpUtil::credential()));

        // A user name and password inside an address never reach the trace either.
        TraceCapture::lines().clear();
        QUrl withUser(m_standin->baseUrl() + QStringLiteral("/api108/v2/echo"));
        withUser.setUserName(QStringLiteral("ann"));
        withUser.setPassword(QStringLiteral("inurl-s3cret"));
        bool done = false;
        // Only the trace matters here, not the outcome, so both callbacks set the same flag.
        // Waiting for the end makes sure that lines written on completion are included in the
        // check.
        HttpUtil::getInstance()->sendHttpRequest(withUser, {}, this, [&](const QByteArray&) { done = true; },
                                                 [&](const HttpFailure&) { done = true; });
        QVERIFY(QTest::qWaitFor([&] { return done; }, 5000));
        QVERIFY(!TraceCapture::lines().join(QLatin1Char('\n')).contains(QStringLiteral("inurl-s3cret")));
    }

    // Two of the rows are JSON followed by other text, which a JSON parser rejects as a whole, and
    // the last is not JSON at all, so masking has to work on plain text as well. Each row also
    // names a part that must survive, so masking everything would fail.
    void rawAnswerTraceMasksSecrets_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("kept");
        QTest::newRow("json, nested")
            << QByteArray("{\"rcode\":1,\"data\":[{\"api_token\":\"tk 1\",\"password\":\"pw 2\"}]}") << "\"rcode\":1";
        QTest::newRow("json, then text")
            << QByteArray("{\"email\":\"ann@example.com\",\"password\":\"pw 2\",\"token\":\"tk 1\"} trailing")
            << "ann@example.com";
        // The password holds an escaped quote. A mask that stopped at the first quote character
        // would leave the tail " 2" in the trace.
        QTest::newRow("json, escaped quote")
            << QByteArray("{\"password\":\"pw\\\" 2\",\"email\":\"ann@example.com\"} x") << "ann@example.com";
        QTest::newRow("form text") << QByteArray("email=ann@example.com&password=pw&token=tk") << "ann@example.com";
    }

    void rawAnswerTraceMasksSecrets()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, kept);
        const QString traced = Trace::maskJsonText(answer);
        QVERIFY2(traced.contains(kept), qPrintable(traced));
        // "pw" and "tk" find the start of a secret, " 2" and " 1" find a tail left after a space
        // or an escaped quote. None of the four occurs in the field names or in the parts to be
        // kept, so a hit means a value leaked.
        for (const char* secret : {"pw", "tk", " 2", " 1"})
            QVERIFY2(!traced.contains(QLatin1String(secret)), qPrintable(traced));
    }

    // An answer larger than the cap is traced as its start, secrets masked, with its size;
    // as bytes or already decoded, the same line.
    void largeAnswerTraceIsCappedAndMasked()
    {
        // Each of the 3000 items takes at least 46 bytes, so the answer is well over 138,000
        // bytes. The numbers in the titles and passwords make each item distinct.
        QByteArray answer = "{\"rcode\":1,\"list\":[";
        for (int i = 0; i < 3000; ++i)
            answer += QByteArray(i ? "," : "") + "{\"title\":\"Item " + QByteArray::number(i) +
                      "\",\"user_password\":\"pwSECRET" + QByteArray::number(i) + "\"}";
        answer += "]}";
        // Guards the test itself: if the cap were raised beyond this answer, nothing would be cut
        // and the checks below would no longer test the limit.
        QVERIFY(answer.size() > Trace::ANSWER_CAP * 2);
        const QJsonValue decoded = QJsonDocument::fromJson(answer).object();
        QStringList traced;
        // Form 0 passes the raw bytes, form 1 the decoded value. The second needs the byte count
        // as an argument, because a decoded value no longer knows how long its text was.
        for (int form = 0; form < 2; ++form) {
            TraceCapture::lines().clear();
            if (form == 0)
                Trace::traceAnswer(answer, QStringLiteral("op"));
            else
                Trace::traceAnswer(decoded, answer.size(), QStringLiteral("op"));
            QCOMPARE(TraceCapture::lines().size(), 1);
            traced << TraceCapture::lines().first();
        }
        QCOMPARE(traced.at(0), traced.at(1));
        const QString& line = traced.first();
        // The answer was written with rcode first, but the line begins with list: a QJsonObject
        // keeps its keys sorted, so both forms have to be written from the decoded object to
        // match.
        QVERIFY2(line.startsWith(QStringLiteral("op : {\"list\":[{\"title\":\"Item 0\"")), qPrintable(line.left(80)));
        QVERIFY(line.endsWith(QStringLiteral(" ... (%1 bytes in all)").arg(answer.size())));
        // The 200 characters of slack leave room for the operation name in front and the size note
        // at the end.
        QVERIFY(line.size() < Trace::ANSWER_CAP + 200);
        QVERIFY(!line.contains(QStringLiteral("pwSECRET")));
        QVERIFY(line.contains(QStringLiteral("\"user_password\":\"*********\"")));
    }

    // A plain GET must not leak who the user is to another service: no authorization header and no
    // common fields, just the caller's own field in the query. The second half sends a token the
    // same way and checks that it stays out of the trace, though it is part of the address.
    void getHasNoEnvelope()
    {
        m_standin->server().setAnswer(QStringLiteral("/counter/hit"), "1", 200, "text/plain");
        bool done = false;
        HttpUtil::getInstance()->getHttpRequest(QUrl(m_standin->baseUrl() + QStringLiteral("/counter/hit")),
                                                {{QStringLiteral("id"), QStringLiteral("a b&c")}}, this,
                                                [&](const QByteArray&) { done = true; }, [&](const HttpFailure&) { done = true; });
        QVERIFY(QTest::qWaitFor([&] { return done; }, 5000));
        const StandinRequest req = m_standin->server().lastRequestTo(QStringLiteral("/counter/hit"));
        QCOMPARE(req.method, QStringLiteral("GET"));
        QVERIFY(req.header("authorization").isEmpty());
        // The value contains an & that would split the query if sent unescaped. Full decoding is
        // needed to get the original text back for the comparison.
        QCOMPARE(req.query.queryItemValue(QStringLiteral("id"), QUrl::FullyDecoded), QStringLiteral("a b&c"));
        QVERIFY(!req.query.hasQueryItem(QStringLiteral("apps_id")));

        TraceCapture::lines().clear();
        // Without this reset the wait below would return at once on the flag left by the first
        // request, and the trace would be checked too early.
        done = false;
        HttpUtil::getInstance()->getHttpRequest(QUrl(m_standin->baseUrl() + QStringLiteral("/counter/hit")),
                                                {{QStringLiteral("token"), QStringLiteral("tok-secret")}}, this,
                                                [&](const QByteArray&) { done = true; }, [&](const HttpFailure&) { done = true; });
        QVERIFY(QTest::qWaitFor([&] { return done; }, 5000));
        QVERIFY(!TraceCapture::lines().join(QLatin1Char('\n')).contains(QStringLiteral("tok-secret")));
    }

    // An upload carries the authorization header and the caller's fields but not the common ones,
    // which the missing customer_id shows. The form has two parts: the title field first, then the
    // file under the name "Filedata".
    void uploadCarriesAuthorizationOnly()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("shot.jpg"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(70000, 'x'));
        // Closing flushes the buffered bytes to disk; the uploader opens the file by its path and
        // has to find all 70000 of them.
        f.close();
        m_standin->server().setAnswer(QStringLiteral("/api108/v2/services/upload_screenshot"), "{\"rcode\":1}");
        HttpUpload* up = HttpUtil::getInstance()->uploadFileNew(
            QUrl(m_standin->baseUrl() + QStringLiteral("/api108/v2/services/upload_screenshot")),
            {{QStringLiteral("title"), QStringLiteral("hello")}}, path, QStringLiteral("Filedata"), this);
        QByteArray answer;
        qint64 lastProgress = 0;
        up->addEventListener(DataEvent::UPLOAD_COMPLETE_DATA, [&](const Event& e) {
            answer = static_cast<const DataEvent&>(e).data;
        });
        up->addEventListener(ProgressEvent::PROGRESS, [&](const Event& e) {
            lastProgress = static_cast<const ProgressEvent&>(e).bytesLoaded;
        });
        // A non-empty answer serves as the signal that the upload is complete, so the prepared
        // answer must not be empty.
        QVERIFY(QTest::qWaitFor([&] { return !answer.isEmpty(); }, 5000));
        QCOMPARE(answer, QByteArray("{\"rcode\":1}"));
        QVERIFY(lastProgress > 0);
        const StandinRequest req = m_standin->server().lastRequestTo(QStringLiteral("/api108/v2/services/upload_screenshot"));
        QVERIFY(req.header("authorization").startsWith("Basic "));
        QCOMPARE(req.header("enctype"), QByteArray("multipart/form-data"));
        QCOMPARE(req.fields.value(QStringLiteral("title")), QStringLiteral("hello"));
        QVERIFY(!req.fields.contains(QStringLiteral("customer_id")));
        QCOMPARE(req.parts.size(), 2);
        QCOMPARE(req.parts.at(1).name, QStringLiteral("Filedata"));
        QCOMPARE(req.parts.at(1).body.size(), 70000);
        QVERIFY(TraceCapture::lines().join(QLatin1Char('\n')).contains(QStringLiteral("; size:70000")));
    }

    // The server closes the connection instead of answering, the case in which the network layer
    // may repeat a request by itself. For an upload, the failure must be reported and the server
    // must have seen one request.
    void uploadIsNeverResent()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("note.m4a"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(5000, 'v'));
        f.close();
        const QString path = QStringLiteral("/api108/v2/services/upload_voice");
        StandinBehaviour b;
        b.close = true;
        m_standin->server().setBehaviour(path, b);
        HttpUpload* up = HttpUtil::getInstance()->uploadFileNew(QUrl(m_standin->baseUrl() + path), {},
                                                                file, QStringLiteral("Filedata"), this);
        bool failed = false;
        up->addEventListener(IOErrorEvent::IO_ERROR, [&](const Event&) { failed = true; });
        QVERIFY(QTest::qWaitFor([&] { return failed; }, 5000));
        // A repeated request could still arrive after the failure was reported, so the count is
        // taken only after a pause.
        QTest::qWait(300);
        QCOMPARE(m_standin->server().requestsTo(path).size(), 1);
    }

    // Every road a request can take refuses an address that is not http(s) with a host:
    // nothing is sent and the caller hears a failure; the web address still goes out.
    void onlyWebAddressesGoOut_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("address");
        const QStringList roads{QStringLiteral("post"), QStringLiteral("get"), QStringLiteral("plain get"),
                                QStringLiteral("body post"), QStringLiteral("body post once"),
                                QStringLiteral("upload"), QStringLiteral("chat get"),
                                QStringLiteral("chat post"), QStringLiteral("chat upload")};
        // "web" is the control that must succeed. Qt's network layer can answer file, data and qrc
        // addresses by itself, without any server, so these would count as answered if they were
        // not refused first. "no host" has the right scheme but an empty host. STANDIN and FILE
        // are placeholders that the test function replaces.
        const QList<std::pair<const char*, QString>> addresses{
            {"web", QStringLiteral("STANDIN/media/echo")},
            {"file", QStringLiteral("FILE")},
            {"ftp", QStringLiteral("ftp://127.0.0.1:1/x")},
            {"data", QStringLiteral("data:text/plain;base64,eyJyY29kZSI6MX0=")},
            {"qrc", QStringLiteral("qrc:/qt-project.org/qmime/freedesktop.org.xml")},
            {"relative", QStringLiteral("api108/v2/echo")},
            {"empty", QString()},
            {"no host", QStringLiteral("http:///api108/v2/echo")}};
        // Crosses 9 roads with 8 addresses, which gives 72 rows named like "chat get, ftp".
        for (const QString& road : roads)
            for (const auto& [name, address] : addresses)
                QTest::addRow("%s, %s", qPrintable(road), name) << road << address;
    }

    void onlyWebAddressesGoOut()
    {
        QFETCH(QString, road);
        QFETCH(QString, address);
        // A local file that a request must neither read nor change.
        const QString file = QStringLiteral(PELMATV_TEST_FIXTURES "/edition/auth_accepted.json");
        // Size and time of change are noted before the request and compared at the end, to show
        // that a request to the file's own address did not write to it. On the upload roads the
        // same file is also the one offered for upload.
        const QDateTime changed = QFileInfo(file).lastModified();
        const qint64 size = QFileInfo(file).size();
        m_standin->server().setAnswer(QStringLiteral("/media/echo"), "{\"rcode\":1}");
        QString target = address;
        target.replace(QLatin1String("STANDIN"), m_standin->baseUrl());
        if (target == QLatin1String("FILE"))
            target = QUrl::fromLocalFile(file).toString();
        const Result r = sendBy(road, QUrl(target), file);
        // Tests the address as written in the row, because the placeholder is already gone from
        // target. The web rows end here; the checks that follow are for refused addresses.
        if (address.startsWith(QLatin1String("STANDIN"))) {
            QVERIFY(r.answered);
            QCOMPARE(r.body, QByteArray("{\"rcode\":1}"));
            QCOMPARE(m_standin->server().requestsTo(QStringLiteral("/media/echo")).size(), 1);
            return;
        }
        QVERIFY2(r.failed && !r.answered, r.answered ? r.body.constData() : "no end");
        QCOMPARE(r.failure.text, QStringLiteral("only http and https addresses are fetched"));
        // The upload roads build their failure from an error event that has no detail, so only the
        // other roads can be compared here.
        if (!road.endsWith(QLatin1String("upload")))
            QCOMPARE(r.failure.detail, QStringLiteral("ProtocolUnknownError"));
        QCOMPARE(r.failure.status, 0);
        // Counts requests to any path, not just the expected one, so a request sent to a wrong
        // place would show as well. It relies on init having emptied the record before this row.
        QCOMPARE(m_standin->server().requests().size(), 0);
        QCOMPARE(QFileInfo(file).size(), size);
        QCOMPARE(QFileInfo(file).lastModified(), changed);
    }

    // The delivery follows from the path alone, and nothing is sent to these addresses. The last
    // two rows guard the matching: "signup_check" would pass a test on the beginning of the name
    // and "xcustomer/signup" a test on the ending of the path, yet neither may count as the
    // sign-up.
    void deliveryByOperation_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("once");
        QTest::newRow("sign-up") << "http://h/api108/v2/customer/signup" << true;
        QTest::newRow("payment") << "http://h/api108/v2/customer/subscribe" << true;
        QTest::newRow("form submit") << "http://h/api108/v2/services/form_submit" << true;
        QTest::newRow("favourite") << "http://h/api108/v2/channel/add_favorite" << true;
        QTest::newRow("login") << "http://h/api108/v2/customer/login" << false;
        QTest::newRow("list") << "http://h/api108/v2/product/fav_list" << false;
        QTest::newRow("longer name") << "http://h/api108/v2/customer/signup_check" << false;
        QTest::newRow("other folder") << "http://h/api108/v2/xcustomer/signup" << false;
    }

    void deliveryByOperation()
    {
        QFETCH(QString, url);
        QFETCH(bool, once);
        QCOMPARE(HttpUtil::deliveryFor(QUrl(url)) == HttpUtil::Delivery::SendOnce, once);
    }

    // The listener is attached after uploadFileNew has returned, so the failure to open the file
    // has to be reported later, from the event loop. Reported during the call, it would reach no
    // one and the wait would time out.
    void uploadOfMissingFileFails()
    {
        HttpUpload* up = HttpUtil::getInstance()->uploadFileNew(QUrl(m_standin->baseUrl() + QStringLiteral("/x")), {},
                                                                QStringLiteral("/nonexistent/file.jpg"),
                                                                QStringLiteral("Filedata"), this);
        bool failed = false;
        up->addEventListener(IOErrorEvent::IO_ERROR, [&](const Event&) { failed = true; });
        QVERIFY(QTest::qWaitFor([&] { return failed; }, 2000));
    }

    // A server error keeps its HTTP status, so 500 arrives as 500. When the connection closes
    // there was no answer to take a status from, and the failure carries 0.
    void transportFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("close");
        QTest::addColumn<int>("expectedStatus");
        QTest::newRow("server error") << 500 << false << 500;
        QTest::newRow("closed connection") << 0 << true << 0;
    }

    void transportFailures()
    {
        QFETCH(int, status);
        QFETCH(bool, close);
        QFETCH(int, expectedStatus);
        StandinBehaviour b;
        b.status = status;
        b.close = close;
        m_standin->server().setBehaviour(QStringLiteral("/api108/v2/echo"), b);
        const Result r = post(QStringLiteral("/api108/v2/echo"), {});
        QVERIFY(r.failed);
        QVERIFY(!r.answered);
        QCOMPARE(r.failure.status, expectedStatus);
        // The envelope retries nothing after an answer. (A connection dropped before any
        // answer byte may be resent once by the network layer itself.)
        QTest::qWait(100);
        // The closed row is left out because two requests are legitimate there under the default
        // delivery.
        if (!close)
            QCOMPARE(m_standin->server().requestsTo(QStringLiteral("/api108/v2/echo")).size(), 1);
    }

    // A request that must not go out twice: the network layer resends a request by itself when
    // the connection closes before any answer byte, unless its body cannot rewind.
    void sendOnceIsNeverResent_data()
    {
        // The "answered" row is the control: a body that cannot rewind must still be sent
        // completely and get its normal answer.
        QTest::addColumn<bool>("close");
        QTest::newRow("answered") << false;
        QTest::newRow("connection closed after the request was read") << true;
    }

    void sendOnceIsNeverResent()
    {
        QFETCH(bool, close);
        const QString path = QStringLiteral("/api108/v2/echo");
        StandinBehaviour b;
        b.close = close;
        m_standin->server().setBehaviour(path, b);
        m_standin->server().clearRequests();
        // The amount is given as a number and is expected at the server as the text "10".
        const Result r = post(path, {{QStringLiteral("amount"), 10}}, HttpUtil::Delivery::SendOnce);
        // One comparison for both rows: with close set the request must fail, without it the
        // request must not.
        QCOMPARE(r.failed, close);
        QCOMPARE(r.answered, !close);
        QTest::qWait(300);
        const auto requests = m_standin->server().requestsTo(path);
        // Comes before the use of first(), since a wrong count returns here and an empty list is
        // not accessed.
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().fields.value(QStringLiteral("amount")), QStringLiteral("10"));
        if (!close)
            QCOMPARE(HttpUtil::responseJSON(r.body)[QStringLiteral("message")].toString(), QStringLiteral("ok"));
    }

    // The changed password takes effect on the next request without any restart, so the credential
    // must not be kept from an earlier one. The right password is put back before the checks;
    // otherwise a failed check would leave all later tests refused with 401.
    void wrongCredentialsAreRefused()
    {
        Settings::instance().set(QStringLiteral("service/basic_password"), QStringLiteral("wrong"));
        const Result r = post(QStringLiteral("/api108/v2/echo"), {});
        Settings::instance().set(QStringLiteral("service/basic_password"), m_standin->password());
        QVERIFY(r.failed);
        QCOMPARE(r.failure.status, 401);
    }

    // The answer is 5000 spaces and "{}", 5002 bytes against a cap of 1000. Leading spaces are
    // allowed in JSON, so only the size can make it fail. The cap is removed before the check so
    // that it cannot affect later tests.
    void answerOverTheCapFails()
    {
        Settings::instance().set(QStringLiteral("service/max_answer_bytes"), QStringLiteral("1000"));
        m_standin->server().setAnswer(QStringLiteral("/api108/v2/big"), QByteArray(5000, ' ') + "{}");
        const Result r = post(QStringLiteral("/api108/v2/big"), {});
        Settings::instance().remove(QStringLiteral("service/max_answer_bytes"));
        QVERIFY(r.failed);
    }

    // The context object bounds the life of the callbacks: once it is deleted, neither the answer
    // nor a failure may be delivered, because the callbacks could refer to things that went with
    // it.
    void noAnswerAfterContextIsGone()
    {
        StandinBehaviour b;
        b.delayMs = 200;
        m_standin->server().setBehaviour(QStringLiteral("/api108/v2/echo"), b);
        auto* ctx = new QObject;
        bool called = false;
        HttpUtil::getInstance()->sendHttpRequest(QUrl(m_standin->baseUrl() + QStringLiteral("/api108/v2/echo")), {}, ctx,
                                                 [&](const QByteArray&) { called = true; },
                                                 [&](const HttpFailure&) { called = true; });
        // No event loop runs between the send and this line, so the context is gone before the
        // answer, delayed by 200 ms, can arrive. The 400 ms wait that follows must stay longer
        // than the delay, or the test would pass without having tested anything.
        delete ctx;
        QTest::qWait(400);
        QVERIFY(!called);
    }

    // Valid JSON of any kind, including bare scalars, comes back as its value; anything else
    // becomes an error object. For example, " -1.5e3\n" gives -1500, with the surrounding white
    // space ignored.
    void responseJSON_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("isError");
        QTest::addColumn<QJsonValue>("expected");
        QTest::newRow("object") << QByteArray("{\"rcode\":1,\"message\":\"ok\"}") << false
                                << QJsonValue(QJsonObject{{QStringLiteral("rcode"), 1}, {QStringLiteral("message"), QStringLiteral("ok")}});
        QTest::newRow("array") << QByteArray("[1,2]") << false << QJsonValue(QJsonArray{1, 2});
        QTest::newRow("scalar") << QByteArray("\"text\"") << false << QJsonValue(QStringLiteral("text"));
        QTest::newRow("number") << QByteArray(" -1.5e3\n") << false << QJsonValue(-1500.0);
        QTest::newRow("literal") << QByteArray("true") << false << QJsonValue(true);
        // This row and the next two begin like a valid number or literal, so a parser that stopped
        // after the first value it recognised would wrongly accept them. JSON does not allow a
        // leading zero either.
        QTest::newRow("status line") << QByteArray("502 Bad Gateway") << true << QJsonValue();
        QTest::newRow("word like a literal") << QByteArray("trueish") << true << QJsonValue();
        QTest::newRow("leading zero") << QByteArray("01") << true << QJsonValue();
        QTest::newRow("empty") << QByteArray() << true << QJsonValue();
        QTest::newRow("plain word") << QByteArray("hello") << true << QJsonValue();
        QTest::newRow("html page") << QByteArray("<html><body>502</body></html>") << true << QJsonValue();
        QTest::newRow("object then text") << QByteArray("{\"rcode\":1} trailing") << true << QJsonValue();
        QTest::newRow("two values") << QByteArray("1,2") << true << QJsonValue();
        QTest::newRow("truncated") << QByteArray("{\"rcode\":1,\"message\":\"o") << true << QJsonValue();
    }

    void responseJSON()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, isError);
        QFETCH(QJsonValue, expected);
        // The strict argument must make no difference for any of these rows, so each is parsed
        // both ways against the same expectation.
        for (bool strict : {true, false}) {
            const QJsonValue v = HttpUtil::responseJSON(text, strict);
            if (isError) {
                QVERIFY(v.isObject());
                // The default of -1 makes a missing or non-numeric rcode fail the check; with the
                // usual default of 0 it would look like the expected value.
                QCOMPARE(v.toObject().value(QStringLiteral("rcode")).toInt(-1), 0);
                QVERIFY(!v.toObject().value(QStringLiteral("message")).toString().isEmpty());
            } else {
                QCOMPARE(v, expected);
            }
        }
    }

    // Both settings are read when credential() is called, so no request is needed. The result is
    // the bare base64 text, without the word "Basic" that stands before it in the header.
    void credentialIsBase64OfUserAndPassword()
    {
        Settings::instance().set(QStringLiteral("service/basic_user"), QStringLiteral("kavro"));
        Settings::instance().set(QStringLiteral("service/basic_password"), QStringLiteral("Ab3$dE6!gH9"));
        QCOMPARE(HttpUtil::credential(), QStringLiteral("a2J8nx97TGXlEZYUCfWvQDj="));
        Settings::instance().set(QStringLiteral("service/basic_password"), m_standin->password());
    }
};

// Creates an application object without a GUI, which is enough for the event loop that networking
// and the waits need. The class with Q_OBJECT is defined in a .cpp file, so the generated moc code
// has to be included after it.
QTEST_GUILESS_MAIN(TestHttpUtil)
#include "tst_HttpUtil.moc"
