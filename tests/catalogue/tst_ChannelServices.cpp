#include "ServiceTestSupport.h"
#include "foundation/services/ChannelServices.h"

#include <QJsonArray>

namespace {

const QString kApi = QStringLiteral("/api108/v2/");
const QString kAdd = kApi + QStringLiteral("channel/add_favorite");
const QString kRemove = kApi + QStringLiteral("channel/remove_favorite");
// Lists report through HTTPProcessing followed by HTTPCompleted or HTTPError; favourites report
// through http_success or http_error, and through HTTPError when the transport fails. Logging both
// families lets a test notice a report of the wrong kind.
const QStringList kTypes{QStringLiteral("HTTPProcessing"), QStringLiteral("HTTPCompleted"),
                         QStringLiteral("HTTPError"), QStringLiteral("http_success"),
                         QStringLiteral("http_error")};

// The id is a JSON value so that a test can pass it as text or as a number. The category is fixed
// at 4, which explains the /4 in the expected favourites.
QJsonObject channel(const QJsonValue& id, const QString& name)
{
    return {{QStringLiteral("channel_id"), id},
            {QStringLiteral("channel_name"), name},
            {QStringLiteral("channel_category_id"), QStringLiteral("4")}};
}

ChannelCategoryPtr category(const QString& id, const QJsonArray& channels)
{
    return std::make_shared<ChannelCategory>(QJsonObject{
        {QStringLiteral("channel_category_id"), id}, {QStringLiteral("channel_list"), channels}});
}

// The edition's channel tree: a plain category and a favourites category holding two channels.
void setTree()
{
    // Replaces the whole edition record, so favourites changed by an earlier test do not carry
    // over. It has to come first, since the tree is stored in the new record.
    setEdition();
    AppsServices::getInstance()->apps->channelCategoryList = RecordList<ChannelCategory>{
        category(QStringLiteral("4"), {channel(QStringLiteral("10"), QStringLiteral("News"))}),
        category(QStringLiteral("-1"), {channel(QStringLiteral("10"), QStringLiteral("News")),
                                        channel(QStringLiteral("11"), QStringLiteral("Sport"))}),
    };
}

// Gives each favourite as id/category, in list order, for example 10/4. Ids go through QVariant so
// that 12 and "12" read the same. The edition and its category list must exist, so this cannot be
// called after the edition is reset.
QStringList favouriteIds()
{
    QStringList ids;
    for (const auto& c : *AppsServices::getInstance()->apps->channelCategoryList.value()) {
        if (c->channel_category_id.value() == QLatin1String("-1")) {
            for (const auto& ch : c->channelList.value().value_or(RecordList<Channel>()))
                ids << ch->channel_id.value().toString() + QLatin1Char('/') +
                           ch->channel_category_id.value().toString();
        }
    }
    return ids;
}

} // namespace

class TestChannelServices : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    StandinServer& server() { return m_standin->server(); }

private Q_SLOTS:
    void initTestCase()
    {
        TraceCapture::install();
        m_standin = std::make_unique<StandinFixture>();
    }

    void init()
    {
        setTree();
        m_standin->reset();
        // The failure rows search the trace for an error 500 line; one left by an earlier row
        // would let them pass wrongly.
        TraceCapture::lines().clear();
    }

    void typeIds()
    {
        QCOMPARE(ChannelServices::CHANNEL_LINEAR, 1);
        QCOMPARE(ChannelServices::CHANNEL_LINK_TYPE_ID, 9);
        QCOMPARE(ChannelServices::CHANNEL_LINK_APP_TYPE_ID, 11);
        QCOMPARE(ChannelServices::CHANNEL_ECOMMERCE_TYPE_ID, 20);
        QCOMPARE(ChannelServices::FAVORITE_CATEGORY_ID, QStringLiteral("-1"));
        // The singleton gives the same object each time, yet the tests below build their own
        // service, so no list or listener is shared between them.
        QCOMPARE(ChannelServices::getInstance(), ChannelServices::getInstance());
    }

    // The three list requests on success, refusal and failure.
    void lists_data()
    {
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("outcome");
        // The index of a name here is the op of the row, and lists() uses it for the path, the
        // call and the size, so the orders must stay in step. Three operations and three outcomes
        // give nine rows.
        const char* names[] = {"vod list", "vod categories", "programme contents"};
        for (int i = 0; i < 3; ++i) {
            for (const char* o : {"success", "refusal", "failure"})
                QTest::addRow("%s %s", names[i], o) << i << QString::fromLatin1(o);
        }
    }
    void lists()
    {
        QFETCH(int, op);
        QFETCH(QString, outcome);
        const QString paths[] = {QStringLiteral("channel/vod_list"),
                                 QStringLiteral("channel/vod_category_list"),
                                 QStringLiteral("channel/program_content_list")};
        const QString path = kApi + paths[op];
        // A refusal is an ordinary reply with rcode 0, so it ends in HTTPCompleted and leaves the
        // list empty; the 500 status ends in HTTPError and leaves the list as it was.
        if (outcome == QLatin1String("refusal"))
            server().setAnswer(path, "{\"rcode\":0,\"message\":\"no\"}");
        else if (outcome == QLatin1String("failure"))
            server().setBehaviour(path, StandinBehaviour{500});

        ChannelServices svc;
        // A list from before: kept on failure, replaced otherwise.
        svc.vodList = RecordList<Program>{std::make_shared<Program>(
            QJsonObject{{QStringLiteral("program_id"), QStringLiteral("old")}})};
        // The category list is not filled beforehand, which is why a failure expects 0 entries for
        // op 1 and 1 entry for the others.
        svc.programContentList = RecordList<Content>{std::make_shared<Content>(QJsonObject{})};
        EventLog log(svc, kTypes);
        QMap<QString, QString> sent;
        switch (op) {
        case 0:
            // The key named other must not reach the request, while page and limit go out empty
            // when the caller leaves them out.
            svc.getChannelVodList({{QStringLiteral("channel_id"), QStringLiteral("ch1")},
                                   {QStringLiteral("other"), 1}},
                                  QStringLiteral("2"), QStringLiteral("harbour film"));
            sent = {{QStringLiteral("page"), QString()},
                    {QStringLiteral("limit"), QString()},
                    {QStringLiteral("channel_id"), QStringLiteral("ch1")},
                    {QStringLiteral("program_category_id"), QStringLiteral("2")},
                    {QStringLiteral("search_key"), QStringLiteral("harbour film")}};
            break;
        case 1:
            svc.getChannelVodCategoryList({{QStringLiteral("channel_id"), QStringLiteral("ch1")}});
            sent = {{QStringLiteral("channel_id"), QStringLiteral("ch1")}};
            break;
        case 2:
            svc.getProgramContentList(QStringLiteral("v1"));
            sent = {{QStringLiteral("program_id"), QStringLiteral("v1")}};
            break;
        }
        QVERIFY(log.waitForAny({QStringLiteral("HTTPCompleted"), QStringLiteral("HTTPError")}));
        const StandinRequest req = server().lastRequestTo(path);
        QCOMPARE(envelopeProblem(req, *m_standin), QString());
        // An exact comparison of maps: an extra field fails the test just as a missing one does.
        QCOMPARE(ownFields(req), sent);

        const qsizetype sizes[] = {svc.vodList.value().size(), svc.vodCategoryList.value().size(),
                                   svc.programContentList.value().size()};
        if (outcome == QLatin1String("failure")) {
            QCOMPARE(log.types(),
                     (QStringList{QStringLiteral("HTTPProcessing"), QStringLiteral("HTTPError")}));
            QCOMPARE(sizes[op], op == 1 ? 0 : 1);
            QVERIFY(TraceCapture::contains(QStringLiteral("Http Request had an error: 500")));
            return;
        }
        QCOMPARE(log.types(),
                 (QStringList{QStringLiteral("HTTPProcessing"), QStringLiteral("HTTPCompleted")}));
        if (outcome == QLatin1String("refusal")) {
            QCOMPARE(sizes[op], 0);
            return;
        }
        switch (op) {
        case 0:
            QCOMPARE(svc.vodList.value().size(), 2);
            QCOMPARE(svc.vodList.value().at(1)->program_name.value(),
                     QStringLiteral("Mountain Film"));
            break;
        case 1:
            QCOMPARE(svc.vodCategoryList.value().size(), 2);
            QCOMPARE(svc.vodCategoryList.value().at(0)->category_name.value(),
                     QStringLiteral("Drama"));
            break;
        case 2:
            QCOMPARE(svc.programContentList.value().size(), 3);
            // The order numbers run 0, 1, 2 like the positions, so this checks the sequence as
            // well as the count.
            for (int i = 0; i < 3; ++i)
                QCOMPARE(svc.programContentList.value().at(i)->order_number.value(), i);
            break;
        }
    }

    void vodCategoriesAreAskedOnce()
    {
        ChannelServices svc;
        EventLog log(svc, kTypes);
        svc.getChannelVodCategoryList({});
        QVERIFY(log.waitFor(QStringLiteral("HTTPCompleted")));
        log.events.clear();
        svc.getChannelVodCategoryList({});
        // Leaves time for an event or request that should not come; without it the checks would
        // pass too early.
        QTest::qWait(50);
        QVERIFY(log.events.isEmpty());
        QCOMPARE(server().requests().size(), 1);
    }

    void socialNetworkCategories()
    {
        ChannelServices svc;
        EventLog log(svc, kTypes);
        svc.getChannelSNCategoryList();
        const auto list = svc.snCategoryList.value();
        QCOMPARE(list.size(), 13);
        // The All entry has an empty id. Ids do not follow positions: index 9 holds 11 and the
        // last entry, index 12, holds 10.
        QCOMPARE(list.first()->program_category_id.value(), QString());
        QCOMPARE(list.first()->category_name.value(), QStringLiteral("All"));
        QCOMPARE(list.at(9)->program_category_id.value(), QStringLiteral("11"));
        QCOMPARE(list.at(11)->category_name.value(), QStringLiteral("Club"));
        QCOMPARE(list.last()->program_category_id.value(), QStringLiteral("10"));
        QCOMPARE(list.last()->category_name.value(), QStringLiteral("School/Campus"));
        // A repeated call appends instead of replacing, 13 + 13 = 26, and the list is built
        // without a request or an event.
        svc.getChannelSNCategoryList();
        QCOMPARE(svc.snCategoryList.value().size(), 26);
        QTest::qWait(20);
        QVERIFY(log.events.isEmpty());
        QVERIFY(server().requests().isEmpty());
    }

    // Adding and removing favourites: the local change, the request and the report.
    void favourites_data()
    {
        QTest::addColumn<bool>("add");
        QTest::addColumn<QJsonValue>("id");
        QTest::addColumn<QString>("outcome");    // success, refusal, failure, none (nothing sent)
        QTest::addColumn<QStringList>("during"); // favourites right after the call
        QTest::addColumn<QStringList>("after");  // favourites after the report
        const QStringList held{QStringLiteral("10/4"), QStringLiteral("11/4")};
        // The new channel is appended and filed under the favourites category: it is passed in
        // with category 4 but listed as 12/-1.
        const QStringList withNew = held + QStringList{QStringLiteral("12/-1")};
        const QStringList without10{QStringLiteral("11/4")};
        QTest::newRow("add new") << true << QJsonValue(QStringLiteral("12"))
                                 << QStringLiteral("success") << withNew << withNew;
        QTest::newRow("add new, numeric id")
            << true << QJsonValue(12) << QStringLiteral("success") << withNew << withNew;
        // The change is made before the server answers and undone if it says no: 10, 11, 12 during
        // the request, then 10, 11 again.
        QTest::newRow("add refused") << true << QJsonValue(QStringLiteral("12"))
                                     << QStringLiteral("refusal") << withNew << held;
        QTest::newRow("add failed") << true << QJsonValue(QStringLiteral("12"))
                                    << QStringLiteral("failure") << withNew << held;
        // Adding a channel already held sends nothing, and in the next row a numeric 11 matches
        // the stored text "11".
        QTest::newRow("add held") << true << QJsonValue(QStringLiteral("11"))
                                  << QStringLiteral("none") << held << held;
        QTest::newRow("add held, numeric id")
            << true << QJsonValue(11) << QStringLiteral("none") << held << held;
        QTest::newRow("remove") << false << QJsonValue(QStringLiteral("10"))
                                << QStringLiteral("success") << without10 << without10;
        QTest::newRow("remove, numeric id")
            << false << QJsonValue(10) << QStringLiteral("success") << without10 << without10;
        QTest::newRow("remove refused") << false << QJsonValue(QStringLiteral("10"))
                                        << QStringLiteral("refusal") << without10 << held;
        QTest::newRow("remove failed") << false << QJsonValue(QStringLiteral("10"))
                                       << QStringLiteral("failure") << without10 << held;
        QTest::newRow("remove not held")
            << false << QJsonValue(QStringLiteral("12")) << QStringLiteral("none") << held << held;
    }
    void favourites()
    {
        QFETCH(bool, add);
        QFETCH(QJsonValue, id);
        QFETCH(QString, outcome);
        QFETCH(QStringList, during);
        QFETCH(QStringList, after);
        const QString path = add ? kAdd : kRemove;
        // A refusal answers with rcode 0 and gives http_error; the failure breaks the exchange
        // itself and gives HTTPError.
        if (outcome == QLatin1String("refusal"))
            server().setAnswer(path, "{\"rcode\":0,\"message\":\"Not allowed\"}");
        else if (outcome == QLatin1String("failure"))
            server().setBehaviour(path, StandinBehaviour{0, true});

        ChannelServices svc;
        EventLog log(svc, kTypes);
        // The second argument, 77, appears nowhere in the request: the envelope check expects
        // customer_id -2, and channel_id is the one field besides the common ones.
        if (add)
            svc.addChannelFavorite(channel(id, QStringLiteral("Film")), QStringLiteral("77"));
        else
            svc.removeChannelFavorite(channel(id, QStringLiteral("Film")), QStringLiteral("77"));
        // Read before the event loop runs again, so this sees the local change alone, without the
        // server's verdict.
        QCOMPARE(favouriteIds(), during);

        if (outcome == QLatin1String("none")) {
            QTest::qWait(50);
            QVERIFY(server().requests().isEmpty());
            QVERIFY(log.events.isEmpty());
            return;
        }
        QVERIFY(log.waitForAny({QStringLiteral("http_success"), QStringLiteral("http_error"),
                                QStringLiteral("HTTPError")}));
        // Leaves room for a second report, which the exact comparison of the logged types below
        // would reveal.
        QTest::qWait(20);
        QCOMPARE(favouriteIds(), after);
        const StandinRequest req = server().lastRequestTo(path);
        QCOMPARE(envelopeProblem(req, *m_standin), QString());
        QCOMPARE(ownFields(req), (QMap<QString, QString>{
                                     {QStringLiteral("channel_id"), id.toVariant().toString()}}));

        if (outcome == QLatin1String("success")) {
            QCOMPARE(log.types(), QStringList{QStringLiteral("http_success")});
            QCOMPARE(log.events.first().message, QStringLiteral("Success"));
            QCOMPARE(log.events.first().userInfo.value(QLatin1String("rcode")).toInt(), 1);
        } else if (outcome == QLatin1String("refusal")) {
            QCOMPARE(log.types(), QStringList{QStringLiteral("http_error")});
            QCOMPARE(log.events.first().message, QStringLiteral("Not allowed"));
        } else {
            // A transport failure is reported once.
            QCOMPARE(log.types(), QStringList{QStringLiteral("HTTPError")});
        }
    }

    void removedFavouriteReturnsToItsPlace()
    {
        server().setAnswer(kRemove, "{\"rcode\":\"0\",\"message\":\"no\"}");
        ChannelServices svc;
        EventLog log(svc, kTypes);
        svc.removeChannelFavorite(channel(QStringLiteral("10"), QString()), QStringLiteral("77"));
        QVERIFY(log.waitFor(QStringLiteral("http_error")));
        // Channel 10 was first of two, so an undo that merely appended it would leave 11 in front.
        QCOMPARE(favouriteIds().first(), QStringLiteral("10/4"));
    }

    void textOneCountsAsSuccess()
    {
        server().setAnswer(kAdd, "{\"rcode\":\"1\",\"message\":\"ok\"}");
        ChannelServices svc;
        EventLog log(svc, kTypes);
        svc.addChannelFavorite(channel(QStringLiteral("12"), QString()), QStringLiteral("77"));
        QVERIFY(log.waitFor(QStringLiteral("http_success")));
    }

    void withoutEdition()
    {
        AppsServices::getInstance()->apps.reset();
        ChannelServices svc;
        EventLog log(svc, kTypes);
        // With no edition there is no favourite to find, so the removal sends nothing, while the
        // addition still goes out. That is why a single request, to the add path, is expected.
        svc.removeChannelFavorite(channel(QStringLiteral("10"), QString()), QStringLiteral("77"));
        svc.addChannelFavorite(channel(QStringLiteral("10"), QString()), QStringLiteral("77"));
        QVERIFY(log.waitFor(QStringLiteral("http_success")));
        QCOMPARE(server().requests().size(), 1);
        QCOMPARE(server().requests().first().path, kAdd);
    }
};

QTEST_MAIN(TestChannelServices)
#include "tst_ChannelServices.moc"
