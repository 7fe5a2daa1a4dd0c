// The content, programme and channel panes against the stand-in, and the rows' picture rules:
// each pane takes only the answer to its own latest request; likes, comments and sharing;
// empty, refused and failed answers.
#include "DetailTestSupport.h"
#include "FakeWebPage.h"
#include "client/components/TextBox.h"
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/menu/MenuView.h"
#include "client/guide/ScheduleList.h"
#include "client/detail/ChannelDetailView.h"
#include "client/detail/ProgramDetailView.h"
#include "client/detail/TextRowsModel.h"
#include "client/detail/VideoDetailView.h"
#include "client/skins/CustomImageSkin.h"
#include "client/media/PlayerView.h"
#include "client/media/StreamItem.h"
#include "client/menu/MenuStripModel.h"
#include "client/menu/ItemVodRelatedRenderer.h"
#include "client/detail/PlayingDetailView.h"
#include "client/menu/PopupRelatedContent.h"
#include "foundation/services/ProductServices.h"

#include <QLabel>
#include <QPushButton>
#include <QListView>

#include <QBuffer>

using namespace Qt::StringLiterals;

namespace {

// For id "A" the product_id is "A" but the content_id is "c-A", which lets a test see which of the
// two a request carries. Episodes are "A-0" to "A-2", titled "Part 1" to "Part 3".
QByteArray detailAnswer(const QString& id, const QString& title, int likes = 3)
{
    QJsonArray episodes, related;
    for (int i = 0; i < 3; ++i)
        episodes.append(QJsonObject{{u"product_id"_s, u"%1-%2"_s.arg(id).arg(i)},
                                    {u"title"_s, u"Part %1"_s.arg(i + 1)},
                                    {u"thumbnail"_s, u"http://img.example/t?id=e%1.png"_s.arg(i)}});
    // The product_id is left empty so that content_related_id is the only usable id. The price
    // works out as 1500 for row 0 and 0 for row 1, and each picture address already has its own
    // width.
    for (int i = 0; i < 2; ++i)
        related.append(QJsonObject{{u"product_id"_s, QString()},
                                   {u"content_related_id"_s, u"rel-%1"_s.arg(i)},
                                   {u"title"_s, u"Related %1"_s.arg(i)},
                                   {u"price"_s, 1500 * (1 - i)},
                                   {u"thumbnail"_s, u"http://img.example/t?id=r%1.png&w=85"_s.arg(i)}});
    return json({{u"rcode"_s, 1},
                 {u"product_id"_s, id},
                 {u"content_id"_s, QString(u"c-"_s + id)},
                 {u"title"_s, title},
                 {u"countlike"_s, likes},
                 {u"countcomment"_s, 2},
                 {u"episode_list"_s, episodes},
                 {u"related_list"_s, related}});
}

// A bare result without a record. The tests use 0 and 2 as refusals, and the message is the text a
// pane may show for them.
QByteArray rcode(int code, const QString& message = QString())
{
    return json({{u"rcode"_s, code}, {u"message"_s, message}});
}

// Signs in by storing the customer directly, without a login request, so the request counts stay
// untouched. init() signs out again by storing null.
void signInAs(const QString& name)
{
    UserActivity::getInstance()->saveCustomer(std::make_shared<Customer>(QJsonObject{
        {u"customer_id"_s, u"1001"_s}, {u"display_name"_s, name}}));
}

// The three entries carry isnow as the number 1, as the text "0" and not at all, so one answer
// covers the forms the mark must handle. Entry c3 has an id only, which makes it the one without a
// title.
QByteArray scheduleAnswer(const QJsonValue& nowPlaying = QJsonValue::Undefined)
{
    QJsonObject o{{u"schedule_title"_s, u"Morning"_s},
                  {u"program_name"_s, u"News"_s},
                  {u"description"_s, u"Headlines"_s},
                  {u"playlist"_s,
                   QJsonArray{QJsonObject{{u"content_id"_s, u"c1"_s}, {u"title"_s, u"One"_s},
                                          {u"description"_s, u"First"_s}, {u"isnow"_s, 1}},
                              QJsonObject{{u"content_id"_s, u"c2"_s}, {u"title"_s, u"Two"_s},
                                          {u"isnow"_s, u"0"_s}},
                              QJsonObject{{u"content_id"_s, u"c3"_s}}}}};
    // An undefined argument means the answer has no now_playing key, which is a different case
    // from an object that lacks a title.
    if (!nowPlaying.isUndefined())
        o.insert(u"now_playing"_s, nowPlaying);
    return json(o);
}

// Reads the marks in row order. The static cast is unchecked, so this holds only while the pane's
// list uses a TextRowsModel as its direct model, with no proxy in between.
QList<bool> marks(const ChannelDetailView* pane)
{
    QList<bool> out;
    const auto* model = static_cast<const TextRowsModel*>(pane->listContent->model());
    for (const TextRowsModel::Row& r : model->rows())
        out << r.marked;
    return out;
}

} // namespace

// The tests share one main view, one content pane and one server, so a test that changes a view
// state or leaves something playing puts it back itself. init() resets only the server and the
// customer.
class TestDetailPanes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> standin;
    // Both widgets live for the whole run. The content pane is built on the view, and
    // cleanupTestCase deletes just the view.
    MainView* view = nullptr;
    VideoDetailView* content = nullptr;

    // Counts the requests to one path since init() last reset the server, so a test can expect
    // absolute numbers.
    int sentTo(const QString& path) const { return int(standin->server().requestsTo(path).size()); }
    MainController* controller() const { return view->controller(); }

    // Returns as soon as the notice stops waiting, which a failed request brings about too, so
    // callers check the item itself. QVERIFY leaves only this helper: after a time-out the calling
    // test is marked as failed but still runs on.
    void load(const QString& id)
    {
        content->getProductDetail({{u"product_id"_s, id}});
        QVERIFY(waitUntil([&] { return !waiting(content->reminder); }));
    }

    // The pending play request accepted: what the main player was given.
    PlayerView* started()
    {
        // Null means that no play request was made, so callers verify the result before they use
        // it.
        StreamItem* request = controller()->pendingStream();
        if (!request)
            return nullptr;
        // The test completes the request by hand instead of waiting for an answer. The code has to
        // be set before the event goes out, since listeners may read it while the event is
        // dispatched.
        request->rcode = 1;
        request->dispatchEvent(Event(StreamItem::getStreamCompleted));
        return view->mainPlayer;
    }

private Q_SLOTS:
    // The server and the fake web page are in place before the view is first created, so that
    // nothing the view starts can run without them.
    void initTestCase()
    {
        standin = std::make_unique<StandinFixture>();
        freshEdition();
        FakeWebPage::install();
        view = MainView::getInstance();
        view->resize(1280, 720);
        view->show();
        content = new VideoDetailView(view);
        content->setGeometry(0, 0, 1280, 720);
        content->show();
        // Puts the pane above the view's other children, which cover the same area.
        content->raise();
    }
    // Waits for a running menu request before the reset. Otherwise it could still arrive
    // afterwards and be counted among the requests of the test that follows.
    void init()
    {
        QVERIFY(waitUntil([&] { return !view->menuView->isRequestingMenu; }));
        standin->reset();
        // Starts each test signed out, which likes() and postingComments() rely on for their
        // "pleaselogin" checks.
        UserActivity::getInstance()->saveCustomer(nullptr);
    }
    // The view goes before the server, so no widget is left that could still send to a server
    // already gone.
    void cleanupTestCase()
    {
        FakeWebPage::install(false);
        delete view;
        standin.reset();
    }

    // The poster shows the loading mark while it downloads, then the picture, or the
    // placeholder when the download fails.
    void posterShowsLoadingAndOutcome()
    {
        // The skin is looked up by type inside the poster, and its state name is what the test
        // follows from here on.
        auto* skin = content->poster->findChild<CustomImageSkin*>();
        QVERIFY(skin);
        // A real PNG is encoded in memory, because the "ready" state needs a body that decodes as
        // a picture.
        QImage picture(40, 40, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        standin->server().setAnswer(u"/poster/ok"_s, png, 200, "image/png");
        StandinBehaviour broken;
        broken.status = 500;
        standin->server().setBehaviour(u"/poster/broken"_s, broken);
        // The delay is added to the picture answer set above for the same path; it keeps the
        // download open while the "loading" state is checked.
        StandinBehaviour slow;
        slow.delayMs = 300;
        standin->server().setBehaviour(u"/poster/ok"_s, slow);

        auto item = std::make_shared<Product>();
        item->thumbnail = Text(standin->baseUrl() + u"/poster/ok?id=poster-ok.png"_s);
        // Assigning the product is all it takes to start the download; no detail request is
        // involved, and the state changes within the assignment.
        content->product = item;
        QCOMPARE(skin->state(), u"loading"_s);
        QVERIFY(waitUntil([&] { return skin->state() == u"ready"_s; }));

        auto other = std::make_shared<Product>();
        other->thumbnail = Text(standin->baseUrl() + u"/poster/broken?id=poster-broken.png"_s);
        content->product = other;
        QCOMPARE(skin->state(), u"loading"_s);
        QVERIFY(waitUntil([&] { return skin->state() == u"invalid"_s; }));
        // Without a product the skin goes back to its starting state and does not keep the failed
        // mark of the item before.
        content->product = ProductPtr();
        QCOMPARE(skin->state(), u"uninitialized"_s);
    }

    // The pane shows only the answer to its latest request: a slower answer for the item
    // asked for before never fills it, and a new load returns it to "detailState".
    void detailTakesOnlyItsLatestAnswer()
    {
        // Answers are handed out in order of arrival: "First" to the first request and "Second" to
        // the next, whatever id they ask for.
        standin->server().setAnswerSequence(kDetailPath, {detailAnswer(u"A"_s, u"First"_s),
                                                          detailAnswer(u"B"_s, u"Second"_s)});
        // Records a title for each change of the product, so an old answer that appeared briefly
        // and was then replaced would still be found. The notifier object must stay in scope,
        // since its destruction ends the recording.
        QStringList seen;
        QPropertyNotifier n = content->product.addNotifier(
            [&] { seen << (content->product.value() ? content->product.value()->title.value().toString() : QString()); });
        // Starts away from "detailState", as the return to it could not be seen otherwise.
        content->setCurrentState(VideoDetailView::commentState);
        StandinBehaviour slow;
        slow.delayMs = 150;
        standin->server().setBehaviour(kDetailPath, slow);
        content->getProductDetail({{u"product_id"_s, u"A"_s}});
        QCOMPARE(content->currentState(), VideoDetailView::detailState);
        QVERIFY(waiting(content->reminder));
        // A's request must have reached the server before B is asked for. Otherwise B could arrive
        // first and be given the answer meant for A.
        QVERIFY(standin->waitForRequests(1));
        content->getProductDetail({{u"product_id"_s, u"B"_s}});
        QVERIFY(waitUntil([&] { return sentTo(kDetailPath) == 2 && !waiting(content->reminder); }));
        // Waits twice the 150 ms delay, so a late answer to A has had time to arrive before the
        // recorded titles are compared.
        QTest::qWait(300);
        QCOMPARE(seen, QStringList{u"Second"_s});
        QCOMPARE(standin->server().requestsTo(kDetailPath).at(1).fields.value(u"product_id"_s), u"B"_s);
        QCOMPARE(content->episodeList->model()->rowCount(), 3);
        QCOMPARE(content->relatedList->model()->rowCount(), 2);
    }

    // A transport failure shows "httprequesterror" for 2 s and keeps the item; a body that is
    // not JSON becomes an empty item.
    void detailFailures()
    {
        standin->server().setAnswer(kDetailPath, detailAnswer(u"A"_s, u"Kept"_s));
        load(u"A"_s);
        StandinBehaviour cut;
        // Closes the connection without an answer, which the pane sees as a transport failure and
        // not as a refusal.
        cut.close = true;
        standin->server().setBehaviour(kDetailPath, cut);
        content->getProductDetail({{u"product_id"_s, u"B"_s}});
        QVERIFY(waitUntil([&] { return shownBriefly(content->reminder, tr_("httprequesterror")); }));
        // The failed request was for B, yet the item from A is still there: the product is
        // replaced by an answer, not by the asking.
        QCOMPARE(content->product.value()->title.value().toString(), u"Kept"_s);

        StandinBehaviour bad;
        bad.badBody = true;
        standin->server().setBehaviour(kDetailPath, bad);
        load(u"C"_s);
        QVERIFY(content->product.value());
        QVERIFY(content->product.value()->title.value().isEmpty());
        QCOMPARE(content->product.value()->countlike.value(), 0);
        QCOMPARE(content->episodeList->model()->rowCount(), 0);
    }

    // Starts from 5 likes and follows the count through a signed-out try, two accepted likes and a
    // refused one.
    void likes()
    {
        standin->server().setAnswer(kDetailPath, detailAnswer(u"A"_s, u"Liked"_s, 5));
        load(u"A"_s);
        // Signed out: "pleaselogin", nothing sent.
        content->submitLike();
        QVERIFY(shownBriefly(content->reminder, tr_("pleaselogin")));
        QCOMPARE(content->product.value()->countlike.value(), 5);

        // Two likes in flight at once both count.
        signInAs(u"Ayu"_s);
        content->submitLike();
        QVERIFY(waiting(content->reminder));
        // Sent while the first like is still waiting. Each accepted answer must add to the count
        // as it is by then, 5 to 6 to 7; adding to the value seen when sending would end at 6.
        content->submitLike();
        QVERIFY(waitUntil([&] { return content->product.value()->countlike.value() == 7; }));
        QCOMPARE(sentTo(kLikePath), 2);
        const StandinRequest like = standin->server().requestsTo(kLikePath).first();
        // The request field is called product_id but carries the item's content_id, "c-A" and not
        // "A".
        QCOMPARE(like.fields.value(u"product_id"_s), u"c-A"_s);
        QCOMPARE(like.fields.value(u"like"_s), u"1"_s);
        QVERIFY(content->countLabel->text().contains(u"7"_s));

        // Any code other than acceptance has to leave the count alone; here code 2 shows the
        // server's own message and the count stays at 7.
        standin->server().setAnswer(kLikePath, rcode(2, u"Already liked"_s));
        content->submitLike();
        QVERIFY(waitUntil([&] { return shownBriefly(content->reminder, u"Already liked"_s); }));
        QCOMPARE(content->product.value()->countlike.value(), 7);
    }

    // Opening empties the shared list at once and enters "commentState" only with the answer;
    // a failure stays in "detailState" with the list empty.
    void commentList()
    {
        standin->server().setAnswer(kDetailPath, detailAnswer(u"A"_s, u"Talked about"_s));
        load(u"A"_s);
        ProductServices* shared = ProductServices::getInstance();
        // Plants an old comment in the list, which is shared through the service and not owned by
        // the pane, so that the emptying below has something to remove.
        shared->commentList = RecordList<Comment>{std::make_shared<Comment>(QJsonObject{{u"comment_id"_s, u"old"_s}})};
        content->showCommentList();
        // Checked before the event loop runs again, so the emptying comes from the call itself and
        // not from the answer.
        QVERIFY(shared->commentList.value().isEmpty());
        QCOMPARE(content->currentState(), VideoDetailView::detailState);
        QVERIFY(waitUntil([&] { return content->currentState() == VideoDetailView::commentState; }));
        QCOMPARE(shared->commentList.value().size(), 2);
        QCOMPARE(content->commentList->model()->rowCount(), 2);
        QCOMPARE(standin->server().requestsTo(kCommentListPath).first().fields.value(u"product_id"_s), u"c-A"_s);
        // In "commentState" the back button leads to the item's details.
        content->onBackButton();
        QCOMPARE(content->currentState(), VideoDetailView::detailState);

        StandinBehaviour cut;
        cut.close = true;
        standin->server().setBehaviour(kCommentListPath, cut);
        content->showCommentList();
        QVERIFY(waitUntil([&] { return shownBriefly(content->reminder, tr_("httprequesterror")); }));
        QCOMPARE(content->currentState(), VideoDetailView::detailState);
        QVERIFY(shared->commentList.value().isEmpty());
    }

    // Goes through posting signed out, with blank text, accepted and refused. The item starts with
    // a countcomment of 2 and the server's list holds two comments.
    void postingComments()
    {
        standin->server().setAnswer(kDetailPath, detailAnswer(u"A"_s, u"Talked about"_s));
        load(u"A"_s);
        content->showCommentList();
        QVERIFY(waitUntil([&] { return content->currentState() == VideoDetailView::commentState; }));
        content->commentText->setText(u"Nice one"_s);
        content->btnSend->click();
        QVERIFY(shownBriefly(content->reminder, tr_("pleaselogin")));
        QCOMPARE(sentTo(kCommentPath), 0);

        signInAs(u"Ayu"_s);
        // Clears the "pleaselogin" notice first. An empty text after addComment then proves that a
        // blank comment raises no notice of its own.
        content->reminder->notice(QString(), ReminderView::INDETERMINATE);
        content->addComment(u"  | \" |  "_s); // nothing but trimmed characters
        QVERIFY(content->reminder->text().isEmpty());
        QTest::qWait(100);
        QCOMPARE(sentTo(kCommentPath), 0);

        // The spaces around the text matter: trimming decides whether a comment is blank, but the
        // text is sent as it was typed.
        content->commentText->setText(u" Nice one "_s);
        content->btnSend->click();
        // The box is emptied by the accepted answer, so this wait also covers the request. After a
        // refusal the text stays, so the user can send it again.
        QVERIFY(waitUntil([&] { return content->commentText->text().isEmpty(); }));
        QCOMPARE(standin->server().requestsTo(kCommentPath).first().fields.value(u"comment_text"_s), u" Nice one "_s);
        // The pane builds the new comment itself and puts it first instead of loading the list
        // again, with the id "-1" and "Just Now" for the time. Rows and countcomment both go from
        // 2 to 3.
        const CommentPtr mine = ProductServices::getInstance()->commentList.value().first();
        QCOMPARE(mine->comment_id.value().toString(), u"-1"_s);
        QCOMPARE(mine->display_name.value().toString(), u"Ayu"_s);
        QCOMPARE(mine->created.value().toString(), u"Just Now"_s);
        QCOMPARE(content->commentList->model()->rowCount(), 3);
        QCOMPARE(content->product.value()->countcomment.value(), 3);

        standin->server().setAnswer(kCommentPath, rcode(0, u"Comments are closed"_s));
        content->commentText->setText(u"Again"_s);
        content->btnSend->click();
        QVERIFY(waitUntil([&] { return shownBriefly(content->reminder, u"Comments are closed"_s); }));
        QCOMPARE(content->commentText->text(), u"Again"_s);
        QCOMPARE(content->product.value()->countcomment.value(), 3);

        // Leaves the shared pane in "detailState" for the tests that follow.
        content->onBackButton();
    }

    // The two ways differ: the Facebook link is put together locally and opens at once, while the
    // Twitter one is asked from the server first and opens with the answer.
    void sharing()
    {
        AppsServices::getInstance()->apps.value()->fb_page = Text(u"https://fb.example/pelma/"_s);
        // No menu_id ("0" by default) and no menu_type: the link ends in "/".
        standin->server().setAnswer(kDetailPath, json({{u"content_id"_s, u"c 7"_s}, {u"title"_s, u"Shared"_s}}));
        load(u"A"_s);
        content->fbShare();
        QVERIFY(FakeWebPage::last());
        QCOMPARE(FakeWebPage::last()->loads.last().toString(QUrl::FullyEncoded),
                 u"https://www.facebook.com/sharer/share.php?u=https%3A%2F%2Ffb.example%2Fpelma%2Fc%207%2F0%2F"_s);
        controller()->closeWebView();

        // The item's id is one segment of the share request's path, whatever it holds.
        standin->server().setAnswer(kDetailPath, json({{u"content_id"_s, u"x/../y"_s}, {u"title"_s, u"Odd"_s}}));
        load(u"B"_s);
        content->twitterShare();
        QVERIFY(waitUntil([&] { return !waiting(content->reminder); }));
        // The undecoded path is compared, because decoding turns %2F back into a slash and
        // "x/../y" would then look like three segments.
        QCOMPARE(standin->server().requests().last().encodedPath,
                 u"/api108/v2/socialmedia/twitter_share/x%2F..%2Fy"_s);

        const QString address = standin->baseUrl() + u"/share/page.html"_s;
        // The answer's urlshare points at the test server, and the web view must load exactly that
        // address.
        standin->server().setAnswer(u"/api108/v2/socialmedia/twitter_share/c-T"_s,
                                    json({{u"urlshare"_s, address}}));
        standin->server().setAnswer(kDetailPath, json({{u"content_id"_s, u"c-T"_s}, {u"title"_s, u"Tweet"_s}}));
        load(u"T"_s);
        content->twitterShare();
        QVERIFY(waitUntil([&] { return FakeWebPage::last() && !FakeWebPage::last()->loads.isEmpty(); }));
        QCOMPARE(FakeWebPage::last()->loads.last().toString(), address);
        controller()->closeWebView();
    }

    // An episode plays the item itself at the episode's index; a related item plays alone.
    void playing()
    {
        standin->server().setAnswer(kDetailPath, detailAnswer(u"A"_s, u"Film"_s));
        load(u"A"_s);
        // The player gets a channel made for the item: type 3, id "-1" and the item's title as
        // alias. The programme id is the item's content_id, and the episode is told only by the
        // index.
        content->playEpisode(2);
        PlayerView* player = started();
        QVERIFY(player);
        QCOMPARE(player->channel()->channel_type_id.value(), 3);
        QCOMPARE(player->channel()->channel_id.value().toString(), u"-1"_s);
        QCOMPARE(player->channel()->alias.value().toString(), u"Film"_s);
        QCOMPARE(player->program->program_id.value().toString(), u"c-A"_s);
        QCOMPARE(player->playListIdx, 2);

        // With its product_id empty, the related item is played by its content_related_id,
        // "rel-1". The index is 0 although row 1 was chosen, as the row is no place in a play
        // list.
        content->playRelated(1);
        player = started();
        QVERIFY(player);
        QCOMPARE(player->program->program_id.value().toString(), u"rel-1"_s);
        QCOMPARE(player->program->program_name.value().toString(), u"Related 1"_s);
        QCOMPARE(player->playListIdx, 0);
        // Ends the main playback before the picture-in-picture request is tried.
        controller()->stop(true);
        content->playRelatedPip(0);
        QVERIFY(controller()->pendingPipStream());
        // Row 0 is the item priced at 1500 * (1 - 0), which shows that the price travels with the
        // request.
        QCOMPARE(controller()->pendingPipStream()->program->price.value(), 1500.0);
    }

    // Pane rows keep a width they are given; others get "&w=200", even without a "?".
    void paneRowPictures()
    {
        standin->server().setAnswer(kDetailPath, detailAnswer(u"A"_s, u"Pictures"_s));
        load(u"A"_s);
        QCOMPARE(content->episodeList->model()->index(0, 0).data(MenuStripModel::UrlRole).toString(),
                 u"http://img.example/t?id=e0.png&w=200"_s);
        QCOMPARE(content->relatedList->model()->index(0, 0).data(MenuStripModel::UrlRole).toString(),
                 u"http://img.example/t?id=r0.png&w=85"_s);
        using R = MenuStripModel::WidthRule;
        // The rule looks for a width, not for a "?", so the bare name still gets "&w=200".
        // AppendAlways does not look at all and leaves an address with two widths.
        QCOMPARE(MenuStripModel::widthUrl(Text(u"pic.png"_s), R::AppendWhenMissing), u"pic.png&w=200"_s);
        QCOMPARE(MenuStripModel::widthUrl(Text(u"a?id=x&w=85"_s), R::AppendAlways), u"a?id=x&w=85&w=200"_s);
        // A missing or empty address stays as it is; adding the width would turn it into a request
        // for no picture.
        QVERIFY(MenuStripModel::widthUrl(Text(), R::AppendWhenMissing).isNull());
        QVERIFY(MenuStripModel::widthUrl(Text(QString()), R::AppendWhenMissing).isEmpty());
    }

    // The related pop-up's pictures: a quarter of its width, cut to a whole number.
    void relatedRowSize_data()
    {
        // 1080 / 4 gives 270 exactly, while 999 / 4 is 249.75 and must become 249, not 250.
        QTest::addColumn<int>("popupWidth");
        QTest::addColumn<int>("side");
        QTest::newRow("1080") << 1080 << 270;
        QTest::newRow("999") << 999 << 249;
    }
    void relatedRowSize()
    {
        QFETCH(int, popupWidth);
        QFETCH(int, side);
        PopupRelatedContent popup(view);
        popup.resize(popupWidth, 600);
        // One product without a picture is enough, since the side comes from the pop-up's width. A
        // quarter of its height, 150, would match neither row.
        popup.setRelatedContents({std::make_shared<Product>(QJsonObject{{u"title"_s, u"One"_s}})});
        QCOMPARE(popup.rows()->thumbnailWidth, side);
        QCOMPARE(popup.rows()->thumbnailHeight, side);
    }

    // A programme without a programme to ask for says so at once, without waiting.
    void programWithoutProgramme()
    {
        ProgramDetailView pane(view);
        pane.getProgramDetail(channelOf(5, u"Series"_s), nullptr);
        QVERIFY(!waiting(pane.reminder));
        QVERIFY(!pane.emptyLabel->isHidden());
        // Gives a request sent by mistake time to reach the server; a count taken at once would be
        // 0 either way.
        QTest::qWait(100);
        QCOMPARE(sentTo(kProgramPlayPath), 0);
    }

    void programEntries()
    {
        ProgramDetailView pane(view);
        const ChannelPtr channel = channelOf(5, u"Series"_s, u"2301"_s);
        const ProgramPtr program = programOf(u"2301"_s, u"Market Street"_s);
        pane.getProgramDetail(channel, program);
        QVERIFY(waiting(pane.reminder));
        QVERIFY(waitUntil([&] { return !waiting(pane.reminder); }));
        // The entries come from the server's own default answer, so the row count is compared with
        // the play list and not with a fixed number.
        QVERIFY(pane.playList.size() >= 2);
        QVERIFY(pane.emptyLabel->isHidden());
        QCOMPARE(pane.listContent->model()->rowCount(), pane.playList.size());
        QVERIFY(!pane.listContent->currentIndex().isValid()); // a new list starts unselected
        QCOMPARE(standin->server().requestsTo(kProgramPlayPath).first().fields.value(u"program_id"_s), u"2301"_s);

        // A failure keeps the list and says so; the call selects the first row at once.
        StandinBehaviour cut;
        cut.close = true;
        standin->server().setBehaviour(kProgramPlayPath, cut);
        // Remembers the size from the first load, so the check after the failure does not depend
        // on how many entries there were.
        const qsizetype before = pane.playList.size();
        pane.getProgramDetail(channel, program);
        QCOMPARE(pane.listContent->currentIndex().row(), 0);
        QVERIFY(waitUntil([&] { return shownBriefly(pane.reminder, tr_("httprequesterror")); }));
        QCOMPARE(pane.playList.size(), before);

        // Refused: the list empties without a message.
        standin->server().clearBehaviours();
        standin->server().setAnswer(kProgramPlayPath, rcode(0, u"No"_s));
        pane.getProgramDetail(channel, program);
        QVERIFY(waitUntil([&] { return !waiting(pane.reminder); }));
        QVERIFY(pane.playList.isEmpty());
        QVERIFY(pane.reminder->text().isEmpty());

        // An entry plays the pane's channel and programme at the entry's place (the
        // controller routes by the channel's type; an on-demand one shows the index).
        const ChannelPtr films = channelOf(3, u"Films"_s, u"-1"_s);
        pane.getProgramDetail(films, program);
        QVERIFY(waitUntil([&] { return !waiting(pane.reminder); }));
        pane.playEpisode(2);
        QVERIFY(controller()->pendingStream());
        // These compare pointers, so the request has to hold the very channel and programme given
        // to the pane, not equal copies.
        QCOMPARE(controller()->pendingStream()->channel, films);
        QCOMPARE(controller()->pendingStream()->program, program);
        PlayerView* player = started();
        QVERIFY(player);
        QCOMPARE(player->playListIdx, 2);
        controller()->stop(true);
    }

    // No now-playing entry, or one without ids: five empty texts, nothing sent.
    void channelWithoutEntry()
    {
        ChannelDetailView pane(view);
        pane.getChannelDetail(channelOf(1, u"Linear"_s), nullptr);
        // A content id alone does not make an entry worth asking for; the schedule and programme
        // ids are both empty here.
        pane.getChannelDetail(channelOf(1, u"Linear"_s), scheduleOf(QString(), QString(), u"c1"_s));
        QTest::qWait(100);
        QCOMPARE(sentTo(kScheduleDetailPath), 0);
        QVERIFY(pane.titleProgram.isEmpty() && pane.titleNowPlaying.isEmpty());
        QCOMPARE(pane.listContent->model()->rowCount(), 0);
        QVERIFY(!waiting(pane.reminder));
    }

    // One pane takes three answers in turn, so each step also shows that nothing of the one before
    // is left behind.
    void channelAnswers()
    {
        ChannelDetailView pane(view);
        standin->server().setAnswer(kScheduleDetailPath, scheduleAnswer(QJsonObject{{u"description"_s, u"Now"_s}}));
        pane.getChannelDetail(channelOf(1, u"Linear"_s, u"ch-9"_s), scheduleOf(u"s1"_s, u"p1"_s, u"c1"_s));
        QVERIFY(waiting(pane.reminder));
        QVERIFY(waitUntil([&] { return !waiting(pane.reminder); }));
        // The ids come from two objects: schedule and content id from the entry, channel id and
        // type from the channel. The numeric type arrives as the text "1".
        const StandinRequest sent = standin->server().requestsTo(kScheduleDetailPath).first();
        QCOMPARE(sent.fields.value(u"schedule_id"_s), u"s1"_s);
        QCOMPARE(sent.fields.value(u"content_id"_s), u"c1"_s);
        QCOMPARE(sent.fields.value(u"channel_id"_s), u"ch-9"_s);
        QCOMPARE(sent.fields.value(u"channel_type_id"_s), u"1"_s);
        QCOMPARE(pane.titleProgram, u"Morning"_s);
        QCOMPARE(pane.nameProgram, u"News"_s);
        QCOMPARE(pane.titleNowPlaying, u" - "_s); // now_playing without its title
        QCOMPARE(pane.descNowPlaying, u"Now"_s);
        // Follows the isnow values of the entries: 1 marks the first, while "0" and a missing
        // value leave the others unmarked.
        QCOMPARE(marks(&pane), (QList<bool>{true, false, false}));

        // Without now_playing both texts stay empty; a failure leaves the pane cleared.
        standin->server().setAnswer(kScheduleDetailPath, scheduleAnswer());
        // An entry without a content id is still requested, unlike one that has no schedule and
        // programme ids.
        pane.getChannelDetail(channelOf(1, u"Linear"_s), scheduleOf(u"s1"_s, u"p1"_s));
        QVERIFY(waitUntil([&] { return !waiting(pane.reminder); }));
        QVERIFY(pane.titleNowPlaying.isEmpty() && pane.descNowPlaying.isEmpty());
        StandinBehaviour cut;
        cut.close = true;
        standin->server().setBehaviour(kScheduleDetailPath, cut);
        pane.getChannelDetail(channelOf(1, u"Linear"_s), scheduleOf(u"s1"_s, u"p1"_s));
        QVERIFY(waitUntil([&] { return shownBriefly(pane.reminder, tr_("httprequesterror")); }));
        // The texts of the last good answer are gone: unlike the content pane, which keeps its
        // item, this one is cleared when a new request starts.
        QVERIFY(pane.titleProgram.isEmpty());
        QVERIFY(pane.playList.isEmpty());
    }

    // The flag may come as a number or as text, so both forms are tried; the undefined row stands
    // for an entry without the key.
    void onAirMark_data()
    {
        QTest::addColumn<QJsonValue>("isnow");
        QTest::addColumn<bool>("red");
        QTest::newRow("number 1") << QJsonValue(1) << true;
        QTest::newRow("text 1") << QJsonValue(u"1"_s) << true;
        QTest::newRow("number 0") << QJsonValue(0) << false;
        QTest::newRow("text 0") << QJsonValue(u"0"_s) << false;
        QTest::newRow("none") << QJsonValue(QJsonValue::Undefined) << false;
    }
    void onAirMark()
    {
        QFETCH(QJsonValue, isnow);
        QFETCH(bool, red);
        QJsonObject entry{{u"title"_s, u"x"_s}};
        if (!isnow.isUndefined())
            entry.insert(u"isnow"_s, isnow);
        QCOMPARE(ChannelDetailView::isNow(entry), red);
    }

    // A new entry of the same schedule re-marks the list without a request; another schedule
    // reloads; while the page is hidden nothing changes; an older answer never fills the pane.
    void followingThePlayer()
    {
        // Uses the view's own page and not a local pane, because the page is what listens to the
        // controller and decides between marking and loading.
        PlayingDetailView* page = view->playingDetailView;
        view->setCurrentState(MainView::videoDetailState);
        UserActivity* ua = UserActivity::getInstance();
        // The page takes its channel and entry from here, so both are saved before showDetail().
        ua->saveLastViewed(channelOf(1, u"Linear"_s));
        ua->saveScheduleNow(scheduleOf(u"s1"_s, u"p1"_s, u"c1"_s));
        standin->server().setAnswer(kScheduleDetailPath, scheduleAnswer());
        page->showDetail();
        ChannelDetailView* pane = page->channelDetailView;
        QVERIFY(pane);
        QVERIFY(waitUntil([&] { return pane->playList.size() == 3; }));

        // Same schedule and programme, new content: the mark moves from c1 to c3 within the event,
        // and the request count stays at 1.
        ua->saveScheduleNow(scheduleOf(u"s1"_s, u"p1"_s, u"c3"_s));
        controller()->dispatchEvent(Event(MainController::onScheduleNowUpdated));
        QCOMPARE(marks(pane), (QList<bool>{false, false, true}));
        QCOMPARE(pane->titleNowPlaying, u" - "_s); // the entry has no title
        QCOMPARE(sentTo(kScheduleDetailPath), 1);

        // Leaving the state hides the page. The entry is now of another schedule, which would
        // cause a request if the page were showing.
        view->setCurrentState(QString());
        ua->saveScheduleNow(scheduleOf(u"s2"_s, u"p2"_s));
        controller()->dispatchEvent(Event(MainController::onScheduleNowUpdated));
        QTest::qWait(100);
        QCOMPARE(sentTo(kScheduleDetailPath), 1);

        view->setCurrentState(MainView::videoDetailState);
        StandinBehaviour slow;
        slow.delayMs = 150;
        standin->server().setBehaviour(kScheduleDetailPath, slow);
        standin->server().setAnswerSequence(kScheduleDetailPath,
                                            {json({{u"schedule_title"_s, u"Old"_s}}), json({{u"schedule_title"_s, u"New"_s}})});
        // Back on the page, the same event now loads schedule s2. Its request is the second since
        // the reset and is the one that will be given "Old".
        controller()->dispatchEvent(Event(MainController::onScheduleNowUpdated));
        QVERIFY(standin->waitForRequests(2));
        // Overtakes the s2 request, which is known to have arrived but is held for 150 ms. The
        // answer "Old" then belongs to a request that is no longer the latest.
        pane->getChannelDetail(channelOf(1, u"Linear"_s), scheduleOf(u"s3"_s, u"p3"_s));
        QVERIFY(waitUntil([&] { return sentTo(kScheduleDetailPath) == 3 && !waiting(pane->reminder); }));
        // Leaves time for the overtaken answer to come in, so that "New" is checked after it could
        // have done harm.
        QTest::qWait(300);
        QCOMPARE(pane->titleProgram, u"New"_s);
        // Takes the shared view out of the detail state again, so the page stops following the
        // player.
        view->setCurrentState(QString());
    }
};

// Supplies main() with the application object and runs the private slots in the order they are
// declared. The .moc include below is needed because the Q_OBJECT class is defined in a source
// file.
QTEST_MAIN(TestDetailPanes)
#include "tst_DetailPanes.moc"
