#include "ServiceTestSupport.h"
#include "foundation/services/ArmyServices.h"
#include "foundation/services/ProductServices.h"
#include "foundation/services/Settings.h"

#include <QCryptographicHash>
#include <QJsonArray>

namespace {

const QString kApi = QStringLiteral("/api108/v2/");
// HTTP succeeds here and only rcode reports the refusal, so an operation must end in its
// completion event and not in HTTPError.
const QByteArray kRefusal = "{\"rcode\":0,\"message\":\"Refused by the server\"}";

// How an operation completes.
enum class Kind
{
    // The event carries the answer as parsed JSON.
    Answer,
    // The event carries the body as one string, even when that body is JSON.
    Text,
    // The event carries no response; the result is read from the service itself, from product,
    // commentList or favList.
    Plain
};

struct Op
{
    const char* name;
    // Takes the service as an argument because operations() makes a new one for every row.
    std::function<void(ProductServices&)> call;
    QString path;
    QMap<QString, QString> fields; // the caller's fields as they must arrive
    // Empty for an operation that sends no processing event, as with getContentList.
    QString processing;
    // Not unique to a row: getProductList, getContentList and getProductDetail share one
    // completion event, and so do getListLaporan and getListLapor. The request path is what tells
    // such rows apart.
    QString completion;
    // Kept as the last member with a default, so a row may leave it out and is then checked as
    // Answer.
    Kind kind = Kind::Answer;
};

// The value contains "&" and "=". It must arrive as the single field "id=5&x=y"; sent unescaped,
// it could be read as "id=5" followed by a second field x.
const FieldMap kAdd{{QStringLiteral("addParam"), QStringLiteral("id=5&x=y")}};
const QMap<QString, QString> kAddSent{{QStringLiteral("addParam"), QStringLiteral("id=5&x=y")}};
const FieldMap kProduct{{QStringLiteral("product_id"), QStringLiteral("c1")}};
const QMap<QString, QString> kProductSent{{QStringLiteral("product_id"), QStringLiteral("c1")}};

const QList<Op>& ops()
{
    static const QList<Op> table{
        {"getProductList",
         [](ProductServices& s) {
             // Neither the empty title nor page 0 may be dropped: they must arrive as an empty
             // text and as "0".
             s.getProductList({{QStringLiteral("menu_id"), QStringLiteral("m1")},
                               {QStringLiteral("title"), QString()},
                               {QStringLiteral("page"), 0},
                               {QStringLiteral("limit"), 24}});
         },
         QStringLiteral("product/product_list"),
         {{QStringLiteral("menu_id"), QStringLiteral("m1")},
          {QStringLiteral("title"), QString()},
          {QStringLiteral("page"), QStringLiteral("0")},
          {QStringLiteral("limit"), QStringLiteral("24")}},
         QStringLiteral("HTTPProcessing"),
         QStringLiteral("HTTPProductListCompleted")},
        {"getContentList",
         [](ProductServices& s) {
             // Asks a menu path but completes with the product list event, and without a
             // processing event before it.
             s.getContentList({{QStringLiteral("menu_id"), QStringLiteral("m7")},
                               {QStringLiteral("menu_type"), QStringLiteral("menu")},
                               {QStringLiteral("limit"), 10},
                               {QStringLiteral("offset"), 3}});
         },
         QStringLiteral("menu/navigation_list"),
         {{QStringLiteral("menu_id"), QStringLiteral("m7")},
          {QStringLiteral("menu_type"), QStringLiteral("menu")},
          {QStringLiteral("limit"), QStringLiteral("10")},
          {QStringLiteral("offset"), QStringLiteral("3")}},
         QString(),
         QStringLiteral("HTTPProductListCompleted")},
        {"getBoxOfficeList",
         [](ProductServices& s) { s.getBoxOfficeList({}); },
         QStringLiteral("product/product_popular"),
         {},
         QStringLiteral("HTTPProcessing"),
         QStringLiteral("HTTPBoxOfficeListCompleted")},
        {"getProductDetail", [](ProductServices& s) { s.getProductDetail(kProduct); },
         QStringLiteral("product/product_detail"), kProductSent, QStringLiteral("HTTPProcessing"),
         QStringLiteral("HTTPProductListCompleted"), Kind::Plain},
        {"addComment",
         [](ProductServices& s) {
             // The "&" belongs to the comment text and must not end the field.
             s.addComment({{QStringLiteral("product_id"), QStringLiteral("c1")},
                           {QStringLiteral("comment_text"), QStringLiteral("Nice & short")}});
         },
         QStringLiteral("product/comment_save"),
         {{QStringLiteral("product_id"), QStringLiteral("c1")},
          {QStringLiteral("comment_text"), QStringLiteral("Nice & short")}},
         QStringLiteral("HTTPAddCommentProcessing"),
         QStringLiteral("HTTPAddCommentCompleted")},
        {"getCommentList", [](ProductServices& s) { s.getCommentList(kProduct); },
         QStringLiteral("product/comment_list"), kProductSent,
         QStringLiteral("HTTPCommentListProcessing"), QStringLiteral("HTTPCommentListCompleted"),
         Kind::Plain},
        {"addLike",
         [](ProductServices& s) {
             s.addLike({{QStringLiteral("product_id"), QStringLiteral("c1")},
                        {QStringLiteral("like"), 1}});
         },
         QStringLiteral("product/like_save"),
         {{QStringLiteral("product_id"), QStringLiteral("c1")},
          {QStringLiteral("like"), QStringLiteral("1")}},
         QStringLiteral("HTTPAddLikeProcessing"),
         QStringLiteral("HTTPAddLikeCompleted")},
        {"addFavorite", [](ProductServices& s) { s.addFavorite(kProduct); },
         QStringLiteral("product/fav_save"), kProductSent, QStringLiteral("HTTPAddFavProcessing"),
         QStringLiteral("HTTPAddFavCompleted")},
        {"removeFavorite", [](ProductServices& s) { s.removeFavorite(kProduct); },
         QStringLiteral("product/fav_remove"), kProductSent,
         QStringLiteral("HTTPRemoveFavProcessing"), QStringLiteral("HTTPRemoveFavCompleted")},
        {"getFavoriteList",
         [](ProductServices& s) { s.getFavoriteList({}); },
         QStringLiteral("product/fav_list"),
         {},
         QStringLiteral("HTTPFavListProcessing"),
         QStringLiteral("HTTPFavListCompleted"),
         Kind::Plain},
        {"getTirsaList",
         [](ProductServices& s) { s.getTirsaList({}); },
         QStringLiteral("product/tirsa_list"),
         {},
         QStringLiteral("HTTPProcessing"),
         QStringLiteral("HTTPTirsaListCompleted")},
        {"getAirportFIDS",
         [](ProductServices& s) {
             s.getAirportFIDS({{QStringLiteral("airportcode"), QStringLiteral("SOQ")}});
         },
         QStringLiteral("services/fids"),
         {{QStringLiteral("airportcode"), QStringLiteral("SOQ")}},
         QStringLiteral("HTTPProcessing"),
         QStringLiteral("HTTPAirportFIDSCompleted")},
        {"getInfoPentingZPTC", [](ProductServices& s) { s.getInfoPentingZPTC(kAdd); },
         QStringLiteral("services/infopenting_zptc"), kAddSent, QStringLiteral("HTTPProcessing"),
         QStringLiteral("HTTPInfoPentingZPTCCompleted")},
        {"getListLaporan",
         [](ProductServices& s) { s.getListLaporan({}); },
         QStringLiteral("services/get_listlaporan"),
         {},
         QStringLiteral("HTTPProcessing"),
         QStringLiteral("HTTPListLaporanCompleted")},
        {"getListLapor",
         [](ProductServices& s) { s.getListLapor({}); },
         QStringLiteral("aduan/customer_list"),
         {},
         QStringLiteral("HTTPProcessing"),
         QStringLiteral("HTTPListLaporanCompleted")},
        {"getTableData", [](ProductServices& s) { s.getTableData(kAdd); },
         QStringLiteral("services/get_listdata"), kAddSent, QStringLiteral("HTTPProcessing"),
         QStringLiteral("HTTPTableDataCompleted")},
        {"getDataKartu", [](ProductServices& s) { s.getDataKartu(kAdd); },
         QStringLiteral("services/get_datakartu"), kAddSent, QStringLiteral("HTTPProcessing"),
         QStringLiteral("HTTPDataKartuCompleted")},
        {"getHTMLContent",
         [](ProductServices& s) { s.getHTMLContent({}); },
         QStringLiteral("services/tabel_cobahtml"),
         {},
         QStringLiteral("HTTPProcessing"),
         QStringLiteral("HTTPHTMLDataCompleted"),
         Kind::Text},
        {"submitForm",
         [](ProductServices& s) {
             // The empty address selects the default path of this row; addressRule() covers
             // addresses given by the caller.
             s.submitForm({{QStringLiteral("name"), QStringLiteral("Rina")}}, QString());
         },
         QStringLiteral("services/form_submit"),
         {{QStringLiteral("name"), QStringLiteral("Rina")}},
         QStringLiteral("HTTPProcessing"),
         QStringLiteral("HTTPFormSubmitCompleted")},
        {"getCustomNavigationList",
         [](ProductServices& s) { s.getCustomNavigationList({}); },
         QStringLiteral("services/custom_tabnavigation"),
         {},
         QStringLiteral("HTTPProcessing"),
         QStringLiteral("HTTPCustomNavigationCompleted")},
        {"getGalleryList", [](ProductServices& s) { s.getGalleryList(kAdd); },
         QStringLiteral("services/gallery_list"), kAddSent, QStringLiteral("HTTPProcessing"),
         QStringLiteral("HTTPGalleryListCompleted")},
        {"getShareList",
         [](ProductServices& s) { s.getShareList(); },
         QStringLiteral("services/share_list"),
         {},
         QStringLiteral("HTTPProcessing"),
         QStringLiteral("HTTPCompleted")},
        {"getAntrianList", [](ProductServices& s) { s.getAntrianList(kAdd); },
         QStringLiteral("feature/list_wahana"), kAddSent, QStringLiteral("HTTPProcessing"),
         QStringLiteral("HTTPCompleted")},
        {"submitRefererRegistration",
         [](ProductServices& s) {
             s.submitRefererRegistration({{QStringLiteral("bank_code"), QStringLiteral("001")}});
         },
         QStringLiteral("referral/register_referer_user"),
         {{QStringLiteral("bank_code"), QStringLiteral("001")}},
         QStringLiteral("HTTPProcessing"),
         QStringLiteral("HTTPRefererRegistrationCompleted")},
        {"getReferenceStatistic",
         [](ProductServices& s) {
             s.getReferenceStatistic({{QStringLiteral("reference_number"), QStringLiteral("R-1")}});
         },
         QStringLiteral("referral/reference_history"),
         {{QStringLiteral("reference_number"), QStringLiteral("R-1")}},
         QStringLiteral("HTTPProcessing"),
         QStringLiteral("HTTPReferenceStatisticCompleted")},
        {"getReferenceIntroduction",
         [](ProductServices& s) { s.getReferenceIntroduction({}); },
         QStringLiteral("referral/introduction"),
         {},
         QStringLiteral("HTTPProcessing"),
         QStringLiteral("HTTPReferenceIntroductionCompleted")},
    };
    return table;
}

// Names used by several rows, such as HTTPProcessing, are reduced to one. The log listens for all
// rows' events, so one that belongs to another operation is noticed too.
QStringList allTypes()
{
    QStringList t{QStringLiteral("HTTPError")};
    for (const Op& op : ops())
        t << op.processing << op.completion;
    t.removeAll(QString());
    t.removeDuplicates();
    return t;
}

// Gives the whole event sequence of a row. For addLike with HTTPError as the last event it is
// HTTPAddLikeProcessing, HTTPError; for getContentList it is HTTPError alone.
QStringList expectedEvents(const Op& op, const QString& last)
{
    QStringList e;
    if (!op.processing.isEmpty())
        e << op.processing;
    e << last;
    return e;
}

} // namespace

class TestProductServices : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;

    StandinServer& server() { return m_standin->server(); }

private Q_SLOTS:
    void initTestCase()
    {
        TraceCapture::install();
        m_standin = std::make_unique<StandinFixture>();
        // These four texts surround the app id, the mobile id and the referral code in the string
        // that is hashed. The signature tests build the same string by hand, so changing a text
        // here means changing it there.
        Settings& s = Settings::instance();
        s.set(QStringLiteral("referral/signing_text_1"), QStringLiteral("alpha-"));
        s.set(QStringLiteral("referral/signing_text_2"), QStringLiteral("-beta-"));
        s.set(QStringLiteral("referral/signing_text_3"), QStringLiteral("-gamma-"));
        s.set(QStringLiteral("referral/signing_text_4"), QStringLiteral("-delta"));
    }

    void init()
    {
        // Sets the edition afresh each time, because referenceSignature() chooses its own ids and
        // signatureWithoutEditionDoesNotFail() drops the edition altogether.
        setEdition();
        m_standin->reset();
        // foreignAddress() writes this setting row by row. Left in place, it could let the
        // envelope go to a host that the next row expects to be unlisted.
        Settings::instance().remove(QStringLiteral("service/trusted_hosts"));
        TraceCapture::lines().clear();
    }

    void sharedInstance()
    {
        QCOMPARE(ProductServices::getInstance(), ProductServices::getInstance());
    }

    // Every operation: its request, and its events on success, refusal and failure.
    void operations_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("outcome");
        // The column holds the row's index in ops(), from which operations() fetches the entry
        // again; the row name reads like "addLike refusal".
        for (int i = 0; i < ops().size(); ++i) {
            for (const char* outcome : {"success", "refusal", "failure"})
                QTest::addRow("%s %s", ops().at(i).name, outcome)
                    << i << QString::fromLatin1(outcome);
        }
    }
    void operations()
    {
        QFETCH(int, row);
        QFETCH(QString, outcome);
        const Op& op = ops().at(row);
        const QString path = kApi + op.path;
        if (outcome == QLatin1String("success"))
            fixtureText(path, &server());
        else if (outcome == QLatin1String("refusal"))
            server().setAnswer(path, kRefusal);
        else if (outcome == QLatin1String("failure"))
            server().setBehaviour(path, StandinBehaviour{500});

        // Made anew for each row, so no product or list of an earlier row remains. Locals are
        // destroyed in reverse order, so the log goes before the service it listens to.
        ProductServices svc;
        EventLog log(svc, allTypes());
        op.call(svc);
        // Accepts either ending; which one was right is decided by the comparison of the whole
        // sequence further down.
        QVERIFY(log.waitForAny({op.completion, QStringLiteral("HTTPError")}));
        QTest::qWait(20); // nothing further may follow

        // Exactly one request may have been made, which also rules out a silent second attempt
        // after the 500.
        QCOMPARE(server().requests().size(), 1);
        const StandinRequest req = server().lastRequestTo(path);
        QCOMPARE(req.path, path);
        QCOMPARE(envelopeProblem(req, *m_standin), QString());
        QCOMPARE(ownFields(req), op.fields);

        if (outcome == QLatin1String("failure")) {
            QCOMPARE(log.types(), expectedEvents(op, QStringLiteral("HTTPError")));
            QVERIFY(!log.events.last().hasResponse);
            QVERIFY(TraceCapture::contains(QStringLiteral("Http Request had an error: 500")));
            return;
        }
        QCOMPARE(log.types(), expectedEvents(op, op.completion));
        const SeenEvent& done = log.events.last();
        // The event sequence is the same for a success and a refusal; what the last event carries
        // depends on the row's kind.
        switch (op.kind) {
        case Kind::Plain:
            // No more can be checked here for either outcome; the tests for product, commentList
            // and favList look at the stored results.
            QVERIFY(!done.hasResponse);
            break;
        case Kind::Text:
            QVERIFY(done.response.isString());
            // Holds for the refusal as well, since its body is a JSON object too.
            QVERIFY(done.response.toString().startsWith(QLatin1Char('{')));
            break;
        case Kind::Answer:
            if (outcome == QLatin1String("refusal")) {
                QCOMPARE(done.response.toObject().value(QLatin1String("rcode")).toInt(), 0);
                // toInt() also gives 0 for a missing rcode, so this message is what proves that
                // the server's refusal reached the listener.
                QCOMPARE(done.response.toObject().value(QLatin1String("message")).toString(),
                         QStringLiteral("Refused by the server"));
            } else {
                QCOMPARE(done.response, fixtureAnswer(path));
            }
            break;
        }
    }

    void htmlContentComesAsText()
    {
        // The uneven spacing matters: JSON that was parsed and written out again would not keep
        // it, so equality shows that the body came through as sent.
        const QByteArray json = "{\"rcode\":1, \"x\": [1,2]}";
        server().setAnswer(kApi + QStringLiteral("services/tabel_cobahtml"), json);
        ProductServices svc;
        EventLog log(svc, {QStringLiteral("HTTPHTMLDataCompleted")});
        svc.getHTMLContent({});
        QVERIFY(log.waitFor(QStringLiteral("HTTPHTMLDataCompleted")));
        QCOMPARE(log.events.last().response.toString(), QString::fromUtf8(json));
    }

    void productDetailFillsProduct()
    {
        ProductServices svc;
        // A new service holds no product, so the one found after the request must come from the
        // answer.
        QVERIFY(!svc.product.value());
        EventLog log(svc, {QStringLiteral("HTTPProductListCompleted")});
        svc.getProductDetail(kProduct);
        QVERIFY(log.waitFor(QStringLiteral("HTTPProductListCompleted")));
        QVERIFY(svc.product.value());
        // The request asked for "c1" and the answer says "p1", so the id must come from the answer
        // and not from the caller's field.
        QCOMPARE(svc.product.value()->product_id.value(), QStringLiteral("p1"));
        QCOMPARE(svc.product.value()->countlike.value(), 4);

        // Not JSON: a product at its fallbacks, still completed.
        server().setBehaviour(kApi + QStringLiteral("product/product_detail"),
                              StandinBehaviour{0, false, 0, true});
        // Held for the comparison below: an unreadable answer must put a new object in place, with
        // an empty id, and not leave the "p1" product standing.
        const ProductPtr before = svc.product.value();
        svc.getProductDetail(kProduct);
        // Waits for the count to reach 2, because the first completion is still in the log and a
        // wait for the name could end at once.
        QVERIFY(QTest::qWaitFor([&] { return log.events.size() == 2; }));
        QVERIFY(svc.product.value() != before);
        QCOMPARE(svc.product.value()->product_id.value(), QString());
    }

    void productDetailFailureKeepsProduct()
    {
        ProductServices svc;
        EventLog log(svc,
                     {QStringLiteral("HTTPProductListCompleted"), QStringLiteral("HTTPError")});
        svc.getProductDetail(kProduct);
        QVERIFY(log.waitFor(QStringLiteral("HTTPProductListCompleted")));
        const ProductPtr kept = svc.product.value();
        // No status code is set here, unlike the 500 in operations(), yet the request must end in
        // HTTPError all the same.
        server().setBehaviour(kApi + QStringLiteral("product/product_detail"),
                              StandinBehaviour{0, true});
        svc.getProductDetail(kProduct);
        QVERIFY(log.waitFor(QStringLiteral("HTTPError")));
        // The property must still hold the same object, in contrast to the unreadable answer in
        // productDetailFillsProduct(), which replaces it.
        QCOMPARE(svc.product.value(), kept);
    }

    void commentListEmptiesThenAppends()
    {
        ProductServices svc;
        // The old entry gives the call something to remove; on a new service the check for an
        // empty list would prove nothing.
        svc.commentList = RecordList<Comment>{std::make_shared<Comment>(
            QJsonObject{{QStringLiteral("comment_id"), QStringLiteral("old")}})};
        EventLog log(svc,
                     {QStringLiteral("HTTPCommentListCompleted"), QStringLiteral("HTTPError")});
        svc.getCommentList(kProduct);
        // Checked with no wait after the call: the emptying belongs to the call itself and doesn't
        // depend on the answer.
        QVERIFY(svc.commentList.value().isEmpty()); // at once
        // Overlaps the first request. The list is emptied by both calls before the answers are
        // awaited, then each answer appends its comments, two and two, which makes the 4 expected
        // below. A list replaced by each answer would end with 2.
        svc.getCommentList(kProduct);
        QVERIFY(QTest::qWaitFor([&] { return log.events.size() == 2; }));
        QCOMPARE(svc.commentList.value().size(), 4);
        QCOMPARE(svc.commentList.value().at(0)->comment_text.value(), QStringLiteral("Great"));
        QCOMPARE(svc.commentList.value().at(3)->comment_text.value(), QStringLiteral("Thanks"));

        // Refused or failed: the list stays emptied.
        for (const StandinBehaviour& b :
             {StandinBehaviour{0, false, 0, true}, StandinBehaviour{503}}) {
            // On the first pass the list still holds the 4 comments from above, so entries that
            // survive the call would be noticed.
            server().setBehaviour(kApi + QStringLiteral("product/comment_list"), b);
            // Without this, the wait below could be met by events of the previous requests.
            log.events.clear();
            svc.getCommentList(kProduct);
            // Either ending will do, since only the list is of interest here.
            QVERIFY(log.waitForAny(
                {QStringLiteral("HTTPCommentListCompleted"), QStringLiteral("HTTPError")}));
            QVERIFY(svc.commentList.value().isEmpty());
        }
    }

    void favoriteListIsReplaced()
    {
        ProductServices svc;
        EventLog log(svc, {QStringLiteral("HTTPFavListCompleted"), QStringLiteral("HTTPError")});
        svc.getFavoriteList();
        QVERIFY(log.waitFor(QStringLiteral("HTTPFavListCompleted")));
        QCOMPARE(svc.favList.value().size(), 1);
        QCOMPARE(svc.favList.value().first()->title.value(), QStringLiteral("Harbour Run"));

        // A failure keeps the list; an answer without "fav_list" leaves a new empty one.
        server().setBehaviour(kApi + QStringLiteral("product/fav_list"), StandinBehaviour{500});
        // A failed request must leave the one favourite in place, unlike getCommentList(), which
        // empties its list as soon as it is called.
        svc.getFavoriteList();
        QVERIFY(log.waitFor(QStringLiteral("HTTPError")));
        QCOMPARE(svc.favList.value().size(), 1);
        // The 500 set above has to go first, or it could still decide the outcome in place of the
        // new answer.
        server().clearBehaviours();
        // This answer has only rcode and message. Lacking "fav_list", it must still complete and
        // must replace the stored favourite with an empty list.
        server().setAnswer(kApi + QStringLiteral("product/fav_list"), kRefusal);
        log.events.clear();
        svc.getFavoriteList();
        QVERIFY(log.waitFor(QStringLiteral("HTTPFavListCompleted")));
        QVERIFY(svc.favList.value().isEmpty());
    }

    void privateInstancesKeepTheirAnswers()
    {
        fixtureText(kApi + QStringLiteral("menu/navigation_list"), &server());
        ProductServices a;
        ProductServices b;
        // Both logs listen for the same event name on different objects; only the service that
        // made the request may send it.
        EventLog logA(a, {QStringLiteral("HTTPProductListCompleted")});
        EventLog logB(b, {QStringLiteral("HTTPProductListCompleted")});
        a.getContentList({{QStringLiteral("menu_id"), QStringLiteral("m7")}});
        QVERIFY(logA.waitFor(QStringLiteral("HTTPProductListCompleted")));
        // The absence of an event can't be waited for, so the other service gets 20 ms in which
        // one could show up.
        QTest::qWait(20);
        QVERIFY(logB.events.isEmpty());
    }

    // The submit and gallery addresses: the rule of 8 characters, and where the envelope goes.
    void addressRule_data()
    {
        QTest::addColumn<bool>("gallery");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("expectedPath");
        const QString own = QStringLiteral("OWN");
        // Both operations must follow the same address rule, so each case is added once for the
        // form and once for the gallery.
        for (bool gallery : {false, true}) {
            const QString def = kApi + (gallery ? QStringLiteral("services/gallery_list")
                                                : QStringLiteral("services/form_submit"));
            const char* n = gallery ? "gallery" : "form";
            QTest::addRow("%s none", n) << gallery << QString() << def;
            QTest::addRow("%s empty", n) << gallery << QString() << def;
            QTest::addRow("%s 8 chars", n) << gallery << QStringLiteral("http://x") << def;
            QTest::addRow("%s own address", n) << gallery << own << QStringLiteral("/forms/a b");
        }
    }
    void addressRule()
    {
        QFETCH(bool, gallery);
        QFETCH(QString, url);
        QFETCH(QString, expectedPath);
        if (url == QLatin1String("OWN")) {
            // The path contains a space, which must reach the server as a space however the
            // address is encoded on the way.
            QUrl u(m_standin->baseUrl());
            u.setPath(QStringLiteral("/forms/a b"));
            url = u.toString();
            server().setAnswer(expectedPath, "{\"rcode\":1,\"message\":\"ok\"}");
        }
        ProductServices svc;
        const QString done = gallery ? QStringLiteral("HTTPGalleryListCompleted")
                                     : QStringLiteral("HTTPFormSubmitCompleted");
        EventLog log(svc, {done, QStringLiteral("HTTPError")});
        if (gallery)
            svc.getGalleryList(kAdd, url);
        else
            svc.submitForm(kAdd, url);
        QVERIFY(log.waitFor(done));
        const StandinRequest req = server().lastRequestTo(expectedPath);
        QCOMPARE(req.path, expectedPath);
        // The given address lies on the service's own server, so the envelope must go along just
        // as it does to a default path.
        QCOMPARE(envelopeProblem(req, *m_standin), QString());
        QCOMPARE(log.last(done)->response.toObject().value(QLatin1String("rcode")).toInt(), 1);
    }

    // An address on another host gets the caller's fields only, unless that host is listed.
    void foreignAddress_data()
    {
        // Holds the text of the trusted hosts setting. A "%1" in it is replaced by the foreign
        // server's port, which is known only once that server has started.
        QTest::addColumn<QString>("trusted");
        QTest::addColumn<bool>("envelope");
        QTest::newRow("not listed") << QString() << false;
        QTest::newRow("other host listed") << QStringLiteral("forms.example.org:%1") << false;
        // The host is right, but an entry that names a port covers that port only.
        QTest::newRow("same host, other port listed") << QStringLiteral("127.0.0.1:1") << false;
        // An entry with a scheme has to match in the scheme too; the request goes over http, so an
        // https entry doesn't cover it.
        QTest::newRow("other scheme listed") << QStringLiteral("https://127.0.0.1:%1") << false;
        // Several entries may stand in one setting, separated here by a comma and a space; one
        // match among them is enough.
        QTest::newRow("listed") << QStringLiteral("forms.example.org, 127.0.0.1:%1") << true;
        // A space alone also separates entries, and an entry without a port matches whatever port
        // the foreign server was given.
        QTest::newRow("listed without port")
            << QStringLiteral("forms.example.org 127.0.0.1") << true;
        QTest::newRow("origin listed") << QStringLiteral("http://127.0.0.1:%1") << true;
    }
    void foreignAddress()
    {
        QFETCH(QString, trusted);
        QFETCH(bool, envelope);
        StandinServer foreign;
        foreign.setProtectedPrefixes({});
        // Port 0 leaves the choice of a free port to the system; the returned number goes into
        // both the address and the trusted entry.
        const quint16 port = foreign.start(0);
        QVERIFY(port);
        foreign.setAnswer(QStringLiteral("/submit"), "{\"rcode\":1,\"message\":\"taken\"}");
        if (!trusted.isEmpty())
            Settings::instance().set(QStringLiteral("service/trusted_hosts"),
                                     trusted.contains(QLatin1String("%1")) ? trusted.arg(port)
                                                                           : trusted);

        for (bool gallery : {false, true}) {
            // Both passes share the foreign server, so the form's request must be gone before the
            // gallery's is counted.
            foreign.clearRequests();
            ProductServices svc;
            const QString done = gallery ? QStringLiteral("HTTPGalleryListCompleted")
                                         : QStringLiteral("HTTPFormSubmitCompleted");
            EventLog log(svc, {done, QStringLiteral("HTTPError")});
            const QString url = QStringLiteral("http://127.0.0.1:%1/submit").arg(port);
            if (gallery)
                svc.getGalleryList(kAdd, url);
            else
                svc.submitForm(kAdd, url);
            QVERIFY(log.waitFor(done));
            QCOMPARE(log.last(done)->response.toObject().value(QLatin1String("message")).toString(),
                     QStringLiteral("taken"));
            QCOMPARE(foreign.requests().size(), 1);
            const StandinRequest req = foreign.requests().first();
            QCOMPARE(req.method, QStringLiteral("POST"));
            if (envelope) {
                QCOMPARE(envelopeProblem(req, *m_standin), QString());
            } else {
                // For an unlisted host the fields must equal the caller's exactly, so a single
                // envelope field or an authorization header that slips through fails the row.
                QVERIFY(req.header("authorization").isEmpty());
                QCOMPARE(req.fields, kAddSent);
            }
        }
        // Neither pass may have turned to the service's own server, whether or not the foreign
        // host was listed.
        QVERIFY(server().requests().isEmpty());
    }

    void unsupportedSchemeIsRefused()
    {
        ProductServices svc;
        EventLog log(svc, {QStringLiteral("HTTPProcessing"),
                           QStringLiteral("HTTPFormSubmitCompleted"), QStringLiteral("HTTPError")});
        // The processing event still comes first, then the error. Nothing may reach the server,
        // and the trace must tell of the refusal.
        svc.submitForm(kAdd, QStringLiteral("file:///etc/passwd"));
        QVERIFY(log.waitFor(QStringLiteral("HTTPError")));
        QCOMPARE(log.types(),
                 (QStringList{QStringLiteral("HTTPProcessing"), QStringLiteral("HTTPError")}));
        QVERIFY(server().requests().isEmpty());
        QVERIFY(TraceCapture::contains(QStringLiteral("Refused request")));
    }

    // The referral code's signature, computed here from the test's own signing texts.
    void referenceSignature_data()
    {
        QTest::addColumn<FieldMap>("params");
        QTest::addColumn<QString>("code");
        QTest::newRow("code") << FieldMap{{QStringLiteral("referral_number"),
                                           QStringLiteral("AB12")}}
                              << QStringLiteral("AB12");
        // A missing code and a null one are both signed as an empty text, and the code field must
        // be sent all the same.
        QTest::newRow("no code") << FieldMap{} << QString();
        QTest::newRow("null code")
            << FieldMap{{QStringLiteral("referral_number"), QVariant()}} << QString();
        // "é" takes two bytes in UTF-8 and one in Latin-1, so the digest matches only if the text
        // is hashed as UTF-8.
        QTest::newRow("non-ASCII code")
            << FieldMap{{QStringLiteral("referral_number"), QStringLiteral("Zé-7")}}
            << QStringLiteral("Zé-7");
        // An encryption_key supplied by the caller must not get through; the computed one takes
        // its place.
        QTest::newRow("given key replaced")
            << FieldMap{{QStringLiteral("referral_number"), QStringLiteral("AB12")},
                        {QStringLiteral("encryption_key"), QStringLiteral("forged")}}
            << QStringLiteral("AB12");
    }
    void referenceSignature()
    {
        QFETCH(FieldMap, params);
        QFETCH(QString, code);
        // Both ids enter the signature, so they are set to known values before the call.
        setEdition(QStringLiteral("com.quorvane.kavro.pelma"), QStringLiteral("mob-1"));
        ProductServices svc;
        EventLog log(svc, {QStringLiteral("HTTPProcessing"),
                           QStringLiteral("HTTPSaveReferenceCodeCompleted")});
        svc.saveReferenceCode(params);
        QVERIFY(log.waitFor(QStringLiteral("HTTPSaveReferenceCodeCompleted")));
        QCOMPARE(log.types().first(), QStringLiteral("HTTPProcessing"));
        const StandinRequest req =
            server().lastRequestTo(kApi + QStringLiteral("referral/save_reference_code"));
        QCOMPARE(envelopeProblem(req, *m_standin), QString());
        // The order is text 1, app id, text 2, mobile id, text 3, code, text 4. For "AB12" the
        // string ends in "-beta-mob-1-gamma-AB12-delta"; an empty code leaves "-gamma--delta" at
        // the end.
        const QByteArray signing =
            QStringLiteral("alpha-com.quorvane.kavro.pelma-beta-mob-1-gamma-%1-delta")
                .arg(code)
                .toUtf8();
        QCOMPARE(req.fields.value(QStringLiteral("encryption_key")),
                 QString::fromLatin1(
                     QCryptographicHash::hash(signing, QCryptographicHash::Md5).toHex()));
        // Needed beside the next check: for the rows without a code, an absent field would also
        // read as empty.
        QVERIFY(req.fields.contains(QStringLiteral("referral_number")));
        QCOMPARE(req.fields.value(QStringLiteral("referral_number")), code);
    }

    void signatureFollowsTheMobileId()
    {
        // App and code are the same in both calls, so a difference can come only from the mobile
        // id.
        const QString a = ArmyServices::requestSignature(
            QStringLiteral("app"), QStringLiteral("dev-a"), QStringLiteral("C"));
        const QString b = ArmyServices::requestSignature(
            QStringLiteral("app"), QStringLiteral("dev-b"), QStringLiteral("C"));
        QVERIFY(a != b);
        // An MD5 digest has 16 bytes, which makes 32 hex digits; they must be in lower case, as
        // toHex() writes them in the other signature tests.
        QCOMPARE(a.size(), 32);
        QCOMPARE(a, a.toLower());
    }

    void signatureWithoutEditionDoesNotFail()
    {
        // This clears the edition on the shared AppsServices object, so it stays cleared until
        // init() sets it again for the next test.
        AppsServices::getInstance()->apps.reset();
        ProductServices svc;
        EventLog log(svc, {QStringLiteral("HTTPSaveReferenceCodeCompleted")});
        svc.saveReferenceCode({{QStringLiteral("referral_number"), QStringLiteral("X")}});
        QVERIFY(log.waitFor(QStringLiteral("HTTPSaveReferenceCodeCompleted")));
        // Without an edition both ids are empty, so the texts around them meet: "alpha-" and
        // "-beta-" join as "alpha--beta-", and "-gamma-" follows directly. The signature is still
        // computed from what remains.
        const QByteArray signing = QByteArrayLiteral("alpha--beta--gamma-X-delta");
        QCOMPARE(server()
                     .lastRequestTo(kApi + QStringLiteral("referral/save_reference_code"))
                     .fields.value(QStringLiteral("encryption_key")),
                 QString::fromLatin1(
                     QCryptographicHash::hash(signing, QCryptographicHash::Md5).toHex()));
    }

    void signatureNeedsItsSettings()
    {
        // Removes one text of the four; that alone must be enough to leave the signature empty.
        Settings::instance().remove(QStringLiteral("referral/signing_text_3"));
        ProductServices svc;
        EventLog log(svc, {QStringLiteral("HTTPSaveReferenceCodeCompleted")});
        svc.saveReferenceCode({{QStringLiteral("referral_number"), QStringLiteral("X")}});
        QVERIFY(log.waitFor(QStringLiteral("HTTPSaveReferenceCodeCompleted")));
        // Put back ahead of the checks below, because a failed check returns at once and init()
        // doesn't restore the signing texts.
        Settings::instance().set(QStringLiteral("referral/signing_text_3"),
                                 QStringLiteral("-gamma-"));
        const StandinRequest req =
            server().lastRequestTo(kApi + QStringLiteral("referral/save_reference_code"));
        // The request still goes out and carries the field, only without a value; the trace names
        // the setting that was not found.
        QVERIFY(req.fields.contains(QStringLiteral("encryption_key")));
        QCOMPARE(req.fields.value(QStringLiteral("encryption_key")), QString());
        QVERIFY(TraceCapture::contains(QStringLiteral("not configured: referral/signing_text_3")));
    }

    void answerTraceMasksSecrets()
    {
        // The answer itself contains a token, which makes the tracing of a received body the thing
        // under test, not that of the request.
        server().setAnswer(kApi + QStringLiteral("services/share_list"),
                           "{\"rcode\":1,\"api_token\":\"tok-secret\",\"share_list\":[]}");
        ProductServices svc;
        EventLog log(svc, {QStringLiteral("HTTPCompleted")});
        svc.getShareList();
        QVERIFY(log.waitFor(QStringLiteral("HTTPCompleted")));
        // Shows that this operation was traced at all; with an empty trace the next check would
        // pass without proving anything.
        QVERIFY(TraceCapture::contains(QStringLiteral("getShareList : ")));
        QVERIFY(!TraceCapture::contains(QStringLiteral("tok-secret")));
    }
};

QTEST_MAIN(TestProductServices)
#include "tst_ProductServices.moc"
