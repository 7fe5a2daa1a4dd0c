#include "ChatTestSupport.h"
#include "chat/config/APIService.h"
#include "chat/utils/FileUpload.h"
#include "chat/utils/HttpUtil.h"
#include "foundation/event/FileEvents.h"

#include <QTemporaryDir>
#include <QTest>

using chat::HttpRequest;

class TestChatApi : public QObject
{
    Q_OBJECT

    struct Result
    {
        // Both flags still false after send() means that no handler ran within the wait. The
        // failure test checks both flags, so that a request which reports an answer and a failure
        // is caught too.
        bool answered = false;
        bool failed = false;
        QByteArray body;
        HttpFailure failure;
    };

    // Sends one request and waits for its handler.
    Result send(const QUrl& url, const QString& method, FieldMap& fields)
    {
        // The handlers write into this local by reference, which is why the wait happens in here
        // and not in the calling test.
        Result r;
        // The comma operator lets each handler set its flag and store its data in one expression.
        // The flag is separate from the body because an answer may be empty.
        HttpRequest request{url, this, [&](const QByteArray& b) { r.answered = true, r.body = b; },
                            [&](const HttpFailure& f) { r.failed = true, r.failure = f; }};
        // Any method text other than "GET" is sent as a POST.
        if (method == QLatin1String("GET"))
            chat::HttpUtil::sendHttpRequest(request, fields);
        else
            chat::HttpUtil::postHTTPRequest(request, fields);
        (void)QTest::qWaitFor([&] { return r.answered || r.failed; }, 5000);
        return r;
    }

    // Usable only once initTestCase() has filled m_standin.
    StandinServer& server() { return m_standin->server(); }
    std::unique_ptr<StandinFixture> m_standin;

private Q_SLOTS:
    void initTestCase()
    {
        // The capture stays installed for the whole run. init() empties the collected lines, so a
        // test sees just the trace of its own row.
        TraceCapture::install();
        m_standin = startChatStandin();
    }

    // Qt Test calls this before every test function and again before every data row. It undoes the
    // domain set by roots() and the wrong password set by uploadErrors(), and endpoints() relies
    // on it to find exactly one recorded request per row.
    void init()
    {
        Settings::instance().set(QStringLiteral("chat/server_domain"), m_standin->baseUrl());
        Settings::instance().set(QStringLiteral("chat/basic_password"), m_standin->password());
        m_standin->reset();
        TraceCapture::lines().clear();
    }

    void roots_data()
    {
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QString>("root");
        QTest::newRow("host name: plain http") << "chat.example.com"
                                               << "http://chat.example.com/1.0/";
        QTest::newRow("host and port") << "chat.example.com:8080"
                                       << "http://chat.example.com:8080/1.0/";
        QTest::newRow("https address kept") << "https://chat.example.com/"
                                            << "https://chat.example.com/1.0/";
    }

    void roots()
    {
        QFETCH(QString, domain);
        QFETCH(QString, root);
        Settings::instance().set(QStringLiteral("chat/server_domain"), domain);
        QCOMPARE(APIService::SERVER_URL(), root);
        QCOMPARE(APIService::SERVER_API_PATH(), root + QStringLiteral("api/"));
        // The message-media roots hold two slashes after "1.0"; the profile root one.
        QCOMPARE(APIService::PATH_MEDIA_MESSAGE_IMAGES_URL(),
                 root + QStringLiteral("/media/images/message/"));
        QCOMPARE(APIService::PATH_MEDIA_MESSAGE_VIDEO_URL(),
                 root + QStringLiteral("/media/videos/message/"));
        QCOMPARE(APIService::PATH_MASTER_PROFILE_PICT(),
                 root + QStringLiteral("media/images/profile/"));
    }

    // The port is stored as text and falls back to 5222 when it is absent or out of range.
    void xmppServer()
    {
        Settings& s = Settings::instance();
        s.set(QStringLiteral("chat/xmpp_host"), QStringLiteral("xmpp.example.com"));
        // Removed first so that the next check meets an absent port, whatever was stored before.
        s.remove(QStringLiteral("chat/xmpp_port"));
        QCOMPARE(APIService::SERVER_CHAT_URL(), QStringLiteral("xmpp.example.com"));
        QCOMPARE(APIService::SERVER_CHAT_PORT(), quint16(5222));
        s.set(QStringLiteral("chat/xmpp_port"), QStringLiteral("5223"));
        QCOMPARE(APIService::SERVER_CHAT_PORT(), quint16(5223));
        // 70000 is above 65535, the largest port. A plain cast to quint16 would give 70000 - 65536
        // = 4464, so the range must be checked before narrowing.
        s.set(QStringLiteral("chat/xmpp_port"), QStringLiteral("70000"));
        QCOMPARE(APIService::SERVER_CHAT_PORT(), quint16(5222));
        // init() does not touch this key, so the out-of-range text would otherwise stay in the
        // settings for later tests.
        s.remove(QStringLiteral("chat/xmpp_port"));
    }

    // Each endpoint goes out with its method and path, the caller's fields and "lang" only.
    void endpoints_data()
    {
        // The column holds finished addresses, built while the rows are made. Qt Test runs a data
        // function before init() of its first row, so the addresses use the domain setting in
        // force at that moment.
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        const QString own = QStringLiteral("1001");
        auto row = [](const char* name, const QUrl& url, const char* method, const char* path) {
            QTest::newRow(name) << url << QString::fromLatin1(method) << QString::fromLatin1(path);
        };
        using A = APIService;
        // address() called without ids leaves the path as it is. With ids it appends each as a
        // further segment in the order given, so {"1001", "1"} on the friend list ends in
        // "/1001/1".
        row("login", A::address(A::PATH_USER_LOGIN()), "POST",
            "/1.0/api/users/authentication/kavro");
        row("change password", A::address(A::PATH_USER_CHANGE_PASSWORD(), {own}), "POST",
            "/1.0/api/users/account/changepwd/1001");
        row("friend list", A::address(A::PATH_FRIEND_LIST(), {own, QStringLiteral("1")}), "GET",
            "/1.0/api/users/friend/friendlist/1001/1");
        row("group list", A::address(A::PATH_USER_GROUP_LIST(), {own}), "GET",
            "/1.0/api/users/group/all/1001");
        row("search", A::address(A::PATH_FRIEND_SEARCH(), {own}), "GET",
            "/1.0/api/users/account/search/1001");
        row("profile", A::address(A::PATH_FRIEND_PROFILE(), {QStringLiteral("2002")}), "GET",
            "/1.0/api/users/account/profile/2002");
        row("add friend", A::address(A::PATH_FRIEND_ADD(), {own}), "POST",
            "/1.0/api/users/friend/addfriend/1001");
        row("unfriend", A::address(A::PATH_FRIEND_REMOVE(), {own}), "POST",
            "/1.0/api/users/friend/unfriend/1001");
        row("reply friend", A::address(A::PATH_FRIEND_REPLY_REQUEST(), {own}), "POST",
            "/1.0/api/users/friend/reply/1001");
        row("create group", A::address(A::PATH_GROUP_CREATE(), {own}), "POST",
            "/1.0/api/group/create/1001");
        row("update group", A::address(A::PATH_GROUP_UPDATE(), {own}), "POST",
            "/1.0/api/group/update/1001");
        row("leave group", A::address(A::PATH_GROUP_LEAVE(), {own}), "POST",
            "/1.0/api/group/leave/1001");
        // The group id comes before the user's own id. Swapping the two would still give a
        // well-formed address, so only the expected path shows the order.
        row("members", A::address(A::PATH_GROUP_MEMBERS(), {QStringLiteral("77"), own}), "GET",
            "/1.0/api/group/members/77/1001");
        // The two invitation paths start with "groups", while create, update, leave and members
        // use "group".
        row("invite", A::address(A::PATH_GROUP_INVITE_MEMBER(), {own}), "POST",
            "/1.0/api/groups/invitation/invite/1001");
        row("reply invitation", A::address(A::PATH_GROUP_INVITE_REPLY(), {own}), "POST",
            "/1.0/api/groups/invitation/reply/1001");
        // An id from the server stays one segment of the path (the stand-in shows it decoded):
        // no "..", query or fragment reaches the address.
        row("id with delimiters",
            A::address(A::PATH_FRIEND_PROFILE(), {QStringLiteral("../x?y#z")}), "GET",
            "/1.0/api/users/account/profile/../x?y#z");
    }

    void endpoints()
    {
        QFETCH(QUrl, url);
        QFETCH(QString, method);
        QFETCH(QString, path);
        // The keyword needs escaping: a bare "&" would cut it into "keyword=a" and a second item.
        // The caller's "lang" of "id" is there to be overwritten with "en-US".
        FieldMap fields{{QStringLiteral("keyword"), QStringLiteral("a&b é")},
                        {QStringLiteral("lang"), QStringLiteral("id")}};
        send(url, method, fields);
        // Must come before constFirst(), which needs a list that is not empty. QCOMPARE leaves the
        // function on a mismatch.
        QCOMPARE(server().requests().size(), 1);
        const StandinRequest req = server().requests().constFirst();
        QCOMPARE(req.method, method);
        QCOMPARE(req.path, path);
        QMap<QString, QString> sent = req.fields;
        if (method == QLatin1String("GET")) {
            QVERIFY(req.body.isEmpty());
            sent.clear();
            // Full decoding turns "%26" back into "&". A lesser decoding could leave escapes in
            // the value and the comparison would fail.
            for (const auto& item : req.query.queryItems(QUrl::FullyDecoded))
                sent.insert(item.first, item.second);
        }
        const QMap<QString, QString> expected{{QStringLiteral("keyword"), QStringLiteral("a&b é")},
                                              {QStringLiteral("lang"), QStringLiteral("en-US")}};
        // Comparing whole maps also catches a field that was added on the way, not just a missing
        // or changed one.
        QCOMPARE(sent, expected);
        // These calls go out without credentials. Uploads differ, as
        // uploadSendsFileHeadersAndProgress() expects the header there.
        QVERIFY(req.header("authorization").isEmpty());
        // The caller's own map now holds the "lang" that went out.
        QCOMPARE(fields.value(QStringLiteral("lang")).toString(), QStringLiteral("en-US"));
    }

    void withoutFieldsOnlyLang()
    {
        QList<QByteArray> answers;
        // One request object is used for both calls. The failure handler adds an entry as well, so
        // a failed call still counts towards the two that end the wait.
        HttpRequest request{QUrl(APIService::PATH_USER_LOGIN()), this,
                            [&](const QByteArray& b) { answers << b; },
                            [&](const HttpFailure&) { answers << ""; }};
        chat::HttpUtil::postHTTPRequest(request);
        chat::HttpUtil::sendHttpRequest(request);
        QVERIFY(QTest::qWaitFor([&] { return answers.size() == 2; }));
        QCOMPARE(server().requests().size(), 2);
        // The two requests run side by side and may arrive in either order, so each is recognised
        // by its method and not by its position.
        for (const StandinRequest& req : server().requests()) {
            if (req.method == QLatin1String("POST"))
                QCOMPARE(req.body, QByteArray("lang=en-US"));
            else
                QCOMPARE(req.query.toString(), QStringLiteral("lang=en-US"));
        }
        QCOMPARE(
            chat::HttpUtil::responseJSON(answers.at(0))->value(QLatin1String("rcode")).toString(),
            QStringLiteral("OK"));
    }

    // All four secret values begin with "s3cret", so a single search of the joined trace covers
    // them. The e-mail address is the counterexample that must stay readable.
    void traceMasksSecrets()
    {
        FieldMap fields{{QStringLiteral("user_pass"), QStringLiteral("s3cret-one")},
                        {QStringLiteral("old_pass"), QStringLiteral("s3cret-two")},
                        {QStringLiteral("new_pass"), QStringLiteral("s3cret-three")},
                        {QStringLiteral("push_token"), QStringLiteral("s3cret-four")},
                        {QStringLiteral("user_email"), QStringLiteral("ana@example.com")}};
        const QUrl url =
            APIService::address(APIService::PATH_FRIEND_SEARCH(), {QStringLiteral("1001")});
        // GET is the harder case here, because it puts the secret values into the address itself.
        send(url, QStringLiteral("GET"), fields);
        const QString all = TraceCapture::lines().join(QLatin1Char('\n'));
        QVERIFY(!all.contains(QLatin1String("s3cret")));
        // The address as the caller set it (the query would show the values), then the fields.
        QVERIFY(TraceCapture::lines().contains(QStringLiteral("Send Request ") + url.toString()));
        QVERIFY(TraceCapture::lines().contains(QStringLiteral("> user_pass:**********")));
        QVERIFY(TraceCapture::lines().contains(QStringLiteral("> user_email:ana@example.com")));
        // "lang" was not among the caller's fields, so the trace has to be written after the
        // helper added it.
        QVERIFY(TraceCapture::lines().contains(QStringLiteral("> lang:en-US")));
        // The secrets did reach the server.
        QCOMPARE(server().requests().constFirst().query.queryItemValue(QStringLiteral("new_pass")),
                 QStringLiteral("s3cret-three"));
    }

    void failuresReachTheFaultHandler_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("close");
        // No HTTP answer arrives on a closed connection, so the failure is expected to carry
        // status 0.
        QTest::newRow("connection closed") << 0 << true;
        QTest::newRow("server error") << 500 << false;
    }

    void failuresReachTheFaultHandler()
    {
        QFETCH(int, status);
        QFETCH(bool, close);
        const QString path = QStringLiteral("/1.0/api/users/friend/addfriend/1001");
        // The behaviour is keyed by path, so this text has to match the path of the address sent
        // below.
        server().setBehaviour(path, {status, close, 0, false});
        FieldMap fields;
        const Result r =
            send(APIService::address(APIService::PATH_FRIEND_ADD(), {QStringLiteral("1001")}),
                 QStringLiteral("POST"), fields);
        // Exactly one of the two handlers may run: a 500 is a failure even though the server did
        // answer.
        QVERIFY(r.failed);
        QVERIFY(!r.answered);
        QVERIFY(!r.failure.text.isEmpty());
        QCOMPARE(r.failure.status, status);
    }

    void noHandlerAfterContextIsGone()
    {
        bool called = false;
        // A context of its own, not the test object, so that it can be destroyed while the request
        // is under way.
        auto* context = new QObject;
        HttpRequest request{QUrl(APIService::PATH_USER_LOGIN()), context,
                            [&](const QByteArray&) { called = true; },
                            [&](const HttpFailure&) { called = true; }};
        QNetworkReply* reply = chat::HttpUtil::postHTTPRequest(request);
        // The spy watches the reply itself, which must outlive the context. Without it the test
        // could not tell a handler that was held back from a request that never ended.
        QSignalSpy finished(reply, &QNetworkReply::finished);
        // Deleted before the event loop has run again, so the reply cannot have finished yet and
        // the handlers cannot have been called legitimately.
        delete context;
        QVERIFY(finished.wait());
        QVERIFY(!called);
    }

    // The whole text must be one JSON object. An object wrapped in HTML or in an array is not dug
    // out, and a trailing comma is not repaired, but blanks around the object are accepted.
    void responseJSON_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("isObject");
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("plain text") << QByteArray("Internal error") << false;
        QTest::newRow("trailing comma") << QByteArray("{\"rcode\":\"OK\",}") << false;
        QTest::newRow("html") << QByteArray("<html>{\"rcode\":\"OK\"}</html>") << false;
        QTest::newRow("array") << QByteArray("[{\"rcode\":\"OK\"}]") << false;
        QTest::newRow("text value") << QByteArray("\"OK\"") << false;
        QTest::newRow("object") << QByteArray(" {\"rcode\":\"OK\",\"items\":[1]} ") << true;
    }

    void responseJSON()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, isObject);
        const auto answer = chat::HttpUtil::responseJSON(text, true);
        // Also guards the next step: on a mismatch QCOMPARE returns, so the value is read only
        // when there is one.
        QCOMPARE(answer.has_value(), isObject);
        if (isObject)
            QCOMPARE(answer->value(QLatin1String("rcode")).toString(), QStringLiteral("OK"));
    }

    void uploadSendsFileHeadersAndProgress()
    {
        QTemporaryDir dir;
        // The blank in the name shows that the file name reaches the server unchanged.
        const QString path = dir.filePath(QStringLiteral("note 1.wav"));
        QByteArray bytes(300000, '\0');
        // Because 7 is odd, the low byte of i * 7 runs through all 256 values before it repeats,
        // for example 259 becomes 3 at i = 37. The content thus includes zero bytes and line
        // breaks, which a text-minded upload would damage.
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char(i * 7);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // Closing flushes the buffered bytes, so the upload finds the full 300000 on disk.
        f.close();

        chat::FileUpload* upload =
            chat::HttpUtil::uploadFileNew(QUrl(APIService::PATH_CHAT_UPLOAD_VIDEO()), {}, path,
                                          QStringLiteral("video_file"), this);
        QList<qint64> loaded;
        qint64 total = 0;
        QByteArray answer;
        bool ioError = false;
        // The listener gets the base type. The cast down is valid because this event name is
        // raised with a ProgressEvent, and the same pairing holds for the other listeners.
        upload->addEventListener(ProgressEvent::PROGRESS, [&](const Event& e) {
            const auto& p = static_cast<const ProgressEvent&>(e);
            loaded << p.bytesLoaded;
            total = p.bytesTotal;
        });
        upload->addEventListener(DataEvent::UPLOAD_COMPLETE_DATA, [&](const Event& e) {
            answer = static_cast<const DataEvent&>(e).data;
        });
        upload->addEventListener(IOErrorEvent::IO_ERROR, [&](const Event&) { ioError = true; });
        // Waiting for either outcome ends a failed upload at once instead of after the timeout.
        QVERIFY(QTest::qWaitFor([&] { return !answer.isEmpty() || ioError; }));
        QVERIFY(!ioError);
        QCOMPARE(chat::HttpUtil::responseJSON(answer)->value(QLatin1String("video_id")).toString(),
                 QStringLiteral("vid-7702.wav"));

        const StandinRequest req =
            server().lastRequestTo(QStringLiteral("/1.0/api/users/upload/video"));
        QCOMPARE(req.method, QStringLiteral("POST"));
        QCOMPARE(req.header("enctype"), QByteArray("multipart/form-data"));
        QCOMPARE(req.header("authorization"), m_standin->authorization());
        // Only the start is compared, since the multipart boundary follows the type.
        QVERIFY(req.header("content-type").startsWith("multipart/form-data"));
        QCOMPARE(req.parts.size(), 1); // the file only: no "lang", no envelope
        QCOMPARE(req.parts.at(0).name, QStringLiteral("video_file"));
        QCOMPARE(req.parts.at(0).fileName, QStringLiteral("note 1.wav"));
        QCOMPARE(req.parts.at(0).body, bytes);

        QVERIFY(!loaded.isEmpty());
        // Progress may repeat a value but must never go back, and the last report has to reach the
        // total.
        QVERIFY(std::is_sorted(loaded.begin(), loaded.end()));
        QCOMPARE(loaded.last(), total);
        // The total counts the multipart envelope as well as the file, so it must exceed 300000.
        QVERIFY(total > bytes.size());
        QVERIFY(TraceCapture::lines().contains(QStringLiteral("uploading:") +
                                 QUrl::fromLocalFile(path).toString() + QStringLiteral("; path:") +
                                 QDir::toNativeSeparators(path) + QStringLiteral("; size:300000")));
    }

    void uploadWithFields()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.jpg"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // This overload of write() stops at the first zero byte, so it suits this content but not
        // the byte pattern of the previous test.
        f.write("\xff\xd8\xff\xe0 jpeg");
        f.close();
        chat::FileUpload* upload =
            chat::HttpUtil::uploadFileNew(QUrl(APIService::PATH_CHAT_UPLOAD_PHOTO()),
                                          {{QStringLiteral("caption"), QStringLiteral("hi")}}, path,
                                          QStringLiteral("image_file"), this);
        QByteArray answer;
        upload->addEventListener(DataEvent::UPLOAD_COMPLETE_DATA, [&](const Event& e) {
            answer = static_cast<const DataEvent&>(e).data;
        });
        // No error listener here: a failed upload shows up as this wait running out.
        QVERIFY(QTest::qWaitFor([&] { return !answer.isEmpty(); }));
        const StandinRequest req =
            server().lastRequestTo(QStringLiteral("/1.0/api/users/upload/photo"));
        QCOMPARE(req.fields.value(QStringLiteral("caption")), QStringLiteral("hi"));
        // The file is looked up as the last part because the caller's fields travel in the same
        // multipart body, ahead of it.
        QCOMPARE(req.parts.last().name, QStringLiteral("image_file"));
        QCOMPARE(req.parts.last().contentType, QByteArray("image/jpeg"));
    }

    void uploadErrors_data()
    {
        QTest::addColumn<bool>("missingFile");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("close");
        QTest::addColumn<int>("requests");
        // An empty password column means that the valid one from init() stays in place. With no
        // file to read, no request may go out at all.
        QTest::newRow("no such file") << true << QString() << false << 0;
        QTest::newRow("wrong credentials") << false << QStringLiteral("wrong") << false << 1;
        QTest::newRow("connection closed") << false << QString() << true << 1;
    }

    void uploadErrors()
    {
        QFETCH(bool, missingFile);
        QFETCH(QString, password);
        QFETCH(bool, close);
        QFETCH(int, requests);
        if (!password.isEmpty())
            Settings::instance().set(QStringLiteral("chat/basic_password"), password);
        if (close)
            server().setBehaviour(QStringLiteral("/1.0/api/users/upload/photo"),
                                  {0, true, 0, false});
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.jpg"));
        if (!missingFile) {
            // The inner scope matters: the destructor of f closes and flushes the file before the
            // upload opens it.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("jpeg");
        }
        chat::FileUpload* upload =
            chat::HttpUtil::uploadFileNew(QUrl(APIService::PATH_CHAT_UPLOAD_PHOTO()), {}, path,
                                          QStringLiteral("image_file"), this);
        QString error;
        bool completed = false;
        // The listener is added after uploadFileNew() has returned, yet the row without a file
        // expects its error here. Such an error must therefore be raised later, from the event
        // loop, and with a text that is not empty.
        upload->addEventListener(IOErrorEvent::IO_ERROR, [&](const Event& e) {
            error = static_cast<const IOErrorEvent&>(e).text;
        });
        upload->addEventListener(DataEvent::UPLOAD_COMPLETE_DATA,
                                 [&](const Event&) { completed = true; });
        QVERIFY(QTest::qWaitFor([&] { return !error.isEmpty() || completed; }));
        QVERIFY(!completed);
        // The network layer may send a request again once after a closed connection.
        QCOMPARE(server().requests().isEmpty(), requests == 0);
    }
};

// Runs the tests with a QCoreApplication, which supplies the event loop the network classes need
// without a display. The moc include below is required because the Q_OBJECT class is declared in a
// .cpp file.
QTEST_GUILESS_MAIN(TestChatApi)
#include "tst_ChatApi.moc"
