// Photo galleries on the real controller: shown at once, or fetched from the stand-in's
// gallery list first and handed to the product list or the small player.
#include "../controller/ControllerTestSupport.h"
#include "StandinFixture.h"
#include "client/media/PipView.h"
#include "client/media/PlayerControl.h"
#include "client/media/PlayerView.h"
#include "client/media/StreamAlert.h"
#include "client/menu/VideoListView.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {
ProductPtr photo(const QString& id)
{
    auto p = std::make_shared<Product>();
    p->product_id = Text(id);
    p->title = Text(u"Photo %1"_s.arg(id));
    p->thumbnail = Text(u"http://127.0.0.1:9/%1.jpg"_s.arg(id));
    return p;
}

ProductPtr galleryItem(int type, const QString& addparam)
{
    auto p = std::make_shared<Product>();
    p->product_id = Text(u"g7"_s);
    p->menu_id = Text(u"m3"_s);
    p->channel_type_id = type;
    p->content_type = Text(u"photo_gallery"_s);
    p->title = Text(u"Harbour photos"_s);
    p->addparam = Text(addparam);
    return p;
}

const QByteArray kTwoPhotos = R"({"rcode":1,"product_list":[
    {"product_id":"p1","title":"Quay","content_type":"photo"},
    {"product_id":"p2","title":"Lighthouse","content_type":"photo"}],
    "filter":{"totalitem":"14"}})";
} // namespace

class TestGalleries : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> standin;
    std::unique_ptr<ControllerRig> rig;
    MainView* view = nullptr;
    MainController* c = nullptr;

    QString popUpText() const
    {
        return c->alertStream() && c->alertStream()->isOpen() ? c->alertStream()->message()
                                                              : QString();
    }
    bool popUpClosed() const { return !c->alertStream() || !c->alertStream()->isOpen(); }
    const QString galleryPath = u"/api108/v2/services/gallery_list"_s;

private Q_SLOTS:
    void init()
    {
        freshStart();
        setEdition({});
        standin = std::make_unique<StandinFixture>();
        rig = std::make_unique<ControllerRig>();
        view = rig->open();
        c = rig->controller();
    }
    void cleanup()
    {
        rig.reset();
        standin.reset();
    }

    // The gallery in the main player: stored, shown with the bar's stop button only, and
    // the slide show on request.
    void playGalleryStoresAndShows()
    {
        const RecordList<Product> photos{photo(u"1"_s), photo(u"2"_s), photo(u"3"_s)};
        c->playGallery(1, photos, u"g7"_s, u"Harbour photos"_s, u"By the sea"_s, u"x=1"_s, true);
        UserActivity* ua = UserActivity::getInstance();
        QCOMPARE(ua->getLastViewed()->channel_type_id.value(), 18);
        QCOMPARE(ua->getLastViewed()->product_list.value().size(), 3);
        QCOMPARE(ua->getLastProgram()->program_id.value().toString(), u"g7"_s);
        QVERIFY(!ua->getLastWeather());
        PlayerView* player = view->mainPlayer;
        QCOMPARE(player->mode, PlayerView::MODE_PHOTO_GALLERY);
        QVERIFY(!player->program);
        QVERIFY(player->isVisible());
        QVERIFY(player->slideShowRunning());
        QCOMPARE(view->playerControl->currentState(), PlayerControl::radioState);
        QCOMPARE(view->playerControl->title.value(), u"Harbour photos"_s);
        QCOMPARE(c->lastRequestedProduct(), photos.at(1));

        c->playGallery(0, photos, u"g7"_s, u"Harbour photos"_s, {}, {});
        QVERIFY(!player->slideShowRunning());
    }

    // In the small player: the main player and the stored values stay as they were.
    void pipGalleryStoresNothing()
    {
        c->playPipGallery(0, {photo(u"1"_s), photo(u"2"_s)}, u"g7"_s, u"Harbour photos"_s, {}, {});
        PipView* pip = view->pipComponent;
        QVERIFY(pip->isVisible());
        QCOMPARE(pip->channel()->channel_type_id.value(), 18);
        QCOMPARE(pip->program->program_id.value().toString(), u"g7"_s);
        QVERIFY(!UserActivity::getInstance()->getLastViewed());
        QVERIFY(!view->mainPlayer->channel());
    }

    // A gallery item without a photo list plays as one photo, without a request.
    void galleryWithoutListPlaysAtOnce()
    {
        standin->server().clearRequests();
        c->playProduct(galleryItem(18, QString()));
        QCOMPARE(view->mainPlayer->mode, PlayerView::MODE_PHOTO_GALLERY);
        QCOMPARE(view->mainPlayer->channel()->product_list.value().size(), 1);
        QTest::qWait(200);
        for (const StandinRequest& r : standin->server().requests())
            QVERIFY(!r.path.contains(u"gallery_list"_s));
    }

    // Where the fetched photos go: type 18 hands them to the hidden product list, any other
    // photo item opens the list with them, the small player shows the first one.
    void galleryListRouting_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("forPip");
        QTest::newRow("gallery channel") << 18 << false;
        QTest::newRow("photo item") << 3 << false;
        QTest::newRow("small player") << 18 << true;
    }
    void galleryListRouting()
    {
        QFETCH(int, type);
        QFETCH(bool, forPip);
        standin->server().setAnswer(galleryPath, kTwoPhotos);
        if (forPip)
            c->playPipProduct(galleryItem(type, u"album=7"_s));
        else
            c->playProduct(galleryItem(type, u"album=7"_s));
        QCOMPARE(popUpText(), key("pleasewait"));
        QTRY_VERIFY(popUpClosed());
        bool sent = false;
        for (const StandinRequest& r : standin->server().requests())
            sent |= r.path == galleryPath && r.fields.value(u"addParam"_s) == u"album=7"_s;
        QVERIFY(sent);

        VideoListView* list = view->videoListView;
        if (forPip) {
            PipView* pip = view->pipComponent;
            QVERIFY(pip->isVisible());
            QCOMPARE(pip->channel()->product_list.value().size(), 2);
            QCOMPARE(pip->program->program_id.value().toString(), u"p1"_s);
            return;
        }
        // The photos as given; the list may then page on by itself.
        QVERIFY(list->productArray.size() >= 2);
        QCOMPARE(list->productArray.first()->product_id.value().toString(), u"p1"_s);
        QCOMPARE(list->title(), u"Harbour photos"_s);
        if (type == 18) {
            QVERIFY(!MainView::includeInLayout(list));
            QVERIFY(!list->isVisible());
        } else {
            QVERIFY(MainView::includeInLayout(list));
            QCOMPARE(view->currentState(), MainView::videoListState);
            QVERIFY(list->backContainer->isVisibleTo(list));
        }
    }

    // Failures say so in the pop-up with its close button; an empty list for the small
    // player shows nothing.
    void galleryListFailures_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("broken");
        QTest::addColumn<bool>("forPip");
        QTest::addColumn<QString>("shown");
        QTest::newRow("refused") << QByteArray(R"({"rcode":0,"message":"Album closed"})") << false
                                 << false << u"Album closed"_s;
        QTest::newRow("transport") << QByteArray() << true << false << key("httperror");
        QTest::newRow("no photos, small player") << QByteArray(R"({"rcode":1,"product_list":[]})")
                                                 << false << true << QString();
    }
    void galleryListFailures()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, broken);
        QFETCH(bool, forPip);
        QFETCH(QString, shown);
        if (broken) {
            StandinBehaviour b;
            b.close = true;
            standin->server().setBehaviour(galleryPath, b);
        } else {
            standin->server().setAnswer(galleryPath, body);
        }
        c->getGalleryList(galleryItem(18, u"album=7"_s), forPip);
        if (shown.isEmpty()) {
            QTRY_VERIFY(popUpClosed());
            QVERIFY(!view->pipComponent->isVisible());
            return;
        }
        QTRY_COMPARE(popUpText(), shown);
        QVERIFY(!c->alertStream()->btnClose->isHidden());
        QVERIFY(!view->mainPlayer->channel());
    }
};

QTEST_MAIN(TestGalleries)
#include "tst_Galleries.moc"
