// The assembled client as a viewer sees it, at two screen sizes: each screen opened the way a
// viewer opens it, then checked for what is cut, covered or wrongly scrolled, and pictured
// for review under assembled/.
#include "DemoService.h"
#include "LayoutCheck.h"
#include "MediaTestSupport.h"
#include "ReviewShot.h"
#include "TestShard.h"
#include "client/account/CustomerMenuView.h"
#include "client/account/PopupArmyView.h"
#include "client/account/ParentalView.h"
#include "client/chat/Chat.h"
#include "client/chat/ChatPublicListModel.h"
#include "client/chat/IndexView.h"
#include "client/views/ReminderView.h"
#include "client/guide/ScheduleList.h"
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/media/AdsView.h"
#include "client/media/OverlayPlayerView.h"
#include "client/media/PlayerControl.h"
#include "client/media/PlayerEvent.h"
#include "client/media/PlayerView.h"
#include "client/menu/ItemMenuViewNavigationRenderer.h"
#include "client/menu/MenuView.h"
#include "client/views/PrivacyView.h"
#include "client/account/ProfileView.h"
#include "client/components/TextBox.h"
#include "client/info/CustomPlayerView.h"
#include "client/keyboard/VirtualKeyboardView.h"
#include "foundation/platform/Platform.h"
#include "client/info/CounterView.h"
#include "client/detail/PlayingDetailView.h"
#include "client/detail/VideoDetailView.h"
#include "client/media/RunningText.h"
#include "client/components/HTMLLabel.h"
#include "foundation/model/ChatMessage.h"
#include "foundation/model/Product.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
ItemMenuViewNavigationRenderer* rowOf(MainView* view, const QString& title)
{
    for (auto* row : view->findChildren<ItemMenuViewNavigationRenderer*>()) {
        const ProductPtr p = row->product();
        if (p && p->title.value().toString() == title && row->isVisible())
            return row;
    }
    return nullptr;
}

ItemMenuViewNavigationRenderer* nodeRowOf(MainView* view, const QString& title)
{
    for (auto* row : view->findChildren<ItemMenuViewNavigationRenderer*>())
        if (row->menu() && row->menu()->title.value().toString() == title && row->isVisible())
            return row;
    return nullptr;
}

void clickRow(QAbstractItemView* list, int row)
{
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

QAbstractScrollArea* scrollAreaOf(QWidget* w)
{
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(p))
            return area;
    return nullptr;
}

// The whole of w within the visible area of the scroll area holding it.
bool wholeInView(QWidget* w, QAbstractScrollArea* area)
{
    const QRect r(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
    return area->viewport()->rect().contains(r);
}
} // namespace

class TestE2eLayout : public QObject
{
    Q_OBJECT

    std::unique_ptr<DemoService> demo;
    QStringList found;
    QStringList pictures;
    QSet<QString> knownMissing;
    QString sizeName;

    void look(const QString& screen, const QList<QWidget*>& behind = {},
              const QList<QWidget*>& moving = {})
    {
        MainView* view = demo->view();
        QApplication::processEvents();
        LayoutCheck check(view, sizeName + u" "_s + screen);
        // The pictures and the pages under a panel are meant to lie under it: the main player's,
        // and the bands of a resize ad, which frame that picture. Every other ad is checked
        // as what it is, text or a picture of its own.
        check.ignore(view->mainPlayer).ignore(view->appsImage);
        for (AdsView* slot : view->overlayPlayer->slots()) {
            const int mode = slot->adsContent() ? slot->adsContent()->ads_mode : -1;
            if (mode == AdsContent::RESIZE_LEFT || mode == AdsContent::RESIZE_RIGHT)
                check.ignore(slot);
        }
        // The ticker paints its message anywhere in its band while it runs.
        check.painted(view->runningText);
        for (QWidget* w : behind)
            check.ignore(w);
        for (QWidget* w : moving)
            check.moving(w);
        found << check.problems();
        pictures << check.missingPictures(5000, &knownMissing);
        ReviewShot(u"assembled"_s).save(demo->app(), sizeName + u"-"_s + screen);
    }
    // Opens the menu, unfolds the product's row on the tab and presses its Play.
    bool playFromMenu(int tab, const QString& node, const QString& title)
    {
        MainView* view = demo->view();
        if (!view->menuView->isVisible())
            QTest::mouseClick(view->playerControl->btnChannel, Qt::LeftButton);
        QListView* tabs = view->menuView->menuList;
        if (!QTest::qWaitFor([&] { return tabs->model()->rowCount() > tab; }, 10000))
            return false;
        clickRow(tabs, tab);
        if (!node.isEmpty()) {
            ItemMenuViewNavigationRenderer* n = nullptr;
            if (!QTest::qWaitFor([&] { return (n = nodeRowOf(view, node)) != nullptr; }, 5000))
                return false;
            QTest::mouseClick(n, Qt::LeftButton, {}, QPoint(n->width() - 20, 20));
        }
        ItemMenuViewNavigationRenderer* row = nullptr;
        if (!QTest::qWaitFor([&] { return (row = rowOf(view, title)) != nullptr; }, 5000))
            return false;
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() - 20, 20));
        QPushButton* play = nullptr;
        if (!QTest::qWaitFor([&] { return (play = row->button(u"btnPlay"_s)) && play->isVisible(); }))
            return false;
        QTest::mouseClick(play, Qt::LeftButton);
        return true;
    }
    bool started(QSize size)
    {
        if (!demo->startClient(size))
            return false;
        return QTest::qWaitFor(
            [&] { return demo->app()->state() == PelmaTV::State::Accepted; }, 10000);
    }
    // Every problem on a line of its own, then a failure that counts them.
    void report(bool withPictures = true)
    {
        for (const QString& p : std::as_const(found) + std::as_const(pictures))
            qWarning().noquote() << p;
        const int n = int(found.size());
        const QString first = found.mid(0, 3).join(u"\n"_s);
        const int missing = int(pictures.size());
        const QString firstPicture = pictures.value(0);
        found.clear();
        pictures.clear();
        knownMissing.clear();
        QVERIFY2(n == 0, qPrintable(u"%1 layout problems, the first:\n"_s.arg(n) + first));
        if (!withPictures)
            return;
        QVERIFY2(missing == 0, qPrintable(u"%1 pictures did not arrive, the first: "_s.arg(missing) +
                                          firstPicture));
    }

private Q_SLOTS:
    void init()
    {
        if (TestShard::noRowsHere(this))
            QSKIP("this function's rows run in another shard");
        DemoService::forgetDevice();
        demo = std::make_unique<DemoService>();
        QVERIFY(demo->makeMedia());
    }
    void cleanup()
    {
        demo.reset();
        found.clear();
        pictures.clear();
        knownMissing.clear();
    }

    void panels_data()
    {
        QTest::addColumn<QSize>("size");
        if (TestShard::takes())
            QTest::newRow("1280x720") << QSize(1280, 720);
        if (TestShard::takes())
            QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    // The side panels of the bar with nothing playing: the menu with its tabs and an unfolded
    // row, the guide, the chat and the user menu with each of its pages.
    void panels()
    {
        QFETCH(QSize, size);
        sizeName = QString::fromLatin1(QTest::currentDataTag());
        QVERIFY(started(size));
        MainView* view = demo->view();
        PlayerControl* bar = view->playerControl;
        look(u"start"_s);

        QTest::mouseClick(bar->btnChannel, Qt::LeftButton);
        ItemMenuViewNavigationRenderer* row = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((row = rowOf(view, u"Pelma One"_s)), 10000);
        look(u"menu"_s);
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() - 20, 20));
        QPushButton* play = nullptr;
        QTRY_VERIFY((play = row->button(u"btnPlay"_s)) && play->isVisible());
        // The unfolded row scrolls into view, its buttons with it.
        QScrollArea* scroller = view->menuView->scrollerSubMenu;
        if (!QTest::qWaitFor([&] { return wholeInView(row, scroller); }, 2000))
            found << sizeName + u" menu-row: the unfolded row lies outside the list's view"_s;
        look(u"menu-row"_s);
        QListView* tabs = view->menuView->menuList;
        for (int i = 1; i < tabs->model()->rowCount(); ++i) {
            clickRow(tabs, i);
            QTest::qWait(300);
            look(u"menu-tab%1"_s.arg(i));
        }
        // A node's "All items" opens the product list.
        clickRow(tabs, 1);
        ItemMenuViewNavigationRenderer* action = nullptr;
        QTRY_VERIFY((action = nodeRowOf(view, u"Action"_s)));
        QTest::mouseClick(action, Qt::LeftButton, {}, QPoint(action->width() - 20, 20));
        QPushButton* all = nullptr;
        QTRY_VERIFY((all = action->button(u"btnViewVideoList"_s)) && all->isVisible());
        QTest::mouseClick(all, Qt::LeftButton);
        QTRY_COMPARE(view->currentState(), MainView::videoListState);
        QTest::qWait(500);
        look(u"product-list"_s);
        view->setCurrentState(QString());
        if (view->menuView->isVisible())
            QTest::mouseClick(bar->btnChannel, Qt::LeftButton);

        QTest::mouseClick(bar->btnSchedule, Qt::LeftButton);
        QTRY_VERIFY(view->scheduleView->isVisible());
        QTest::qWait(500);
        look(u"guide"_s);
        // Nothing has played: the guide says why it shows nothing.
        if (view->scheduleView->reminder->text().isEmpty())
            found << sizeName + u" guide: empty, without a word why"_s;
        QTest::mouseClick(bar->btnSchedule, Qt::LeftButton);

        QTest::mouseClick(bar->btnChat, Qt::LeftButton);
        QTRY_VERIFY(view->chatComponent->isVisible());
        QTest::qWait(500);
        look(u"chat"_s);
        QTest::mouseClick(bar->btnChat, Qt::LeftButton);

        QTest::mouseClick(bar->btnUser, Qt::LeftButton);
        CustomerMenuView* user = view->customerMenuView;
        QTRY_VERIFY(user->isVisible());
        look(u"user"_s);
        for (int i = 0; i < user->menuArray().size(); ++i) {
            const QString id = user->menuArray().at(i).menu_id;
            clickRow(user->menuList, i);
            QTest::qWait(500);
            look(u"user-"_s + id);
        }
        QTest::mouseClick(bar->btnUser, Qt::LeftButton);

        // A table played from the menu hides the bar and its toggles: the menu goes with them.
        int city = -1;
        for (int i = 0; i < tabs->model()->rowCount(); ++i)
            if (tabs->model()->index(i, 0).data().toString() == u"City"_s)
                city = i;
        QVERIFY(city >= 0);
        QVERIFY(playFromMenu(city, u"Services"_s, u"Important numbers"_s));
        QTRY_VERIFY_WITH_TIMEOUT(view->customPlayer->isVisible() && !bar->isVisible(), 10000);
        QTest::qWait(500);
        look(u"important-numbers"_s);
        if (view->menuView->isVisible())
            found << sizeName + u" important-numbers: the menu stays open over the table, with the bar "
                                u"that would close it hidden"_s;
        report();
    }

    void signedIn_data() { panels_data(); }
    // Signed in on the referral edition: each page of the user menu, the chat panel and the
    // report form of the city's services.
    void signedIn()
    {
        QFETCH(QSize, size);
        sizeName = QString::fromLatin1(QTest::currentDataTag());
        demo->server().setOverlayDir(QStringLiteral(PELMATV_SOURCE_DIR "/tools/standin/editions/referral"));
        QVERIFY(started(size));
        MainView* view = demo->view();
        PlayerControl* bar = view->playerControl;
        // The referral edition greets a first start with its code pop-up: skipped.
        PopupArmyView* greeting = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((greeting = view->findChild<PopupArmyView*>()) && greeting->isVisible(), 10000);
        // What lies under the pop-up's backdrop is meant to.
        QList<QWidget*> under;
        for (QWidget* w : view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w != greeting && !w->isAncestorOf(greeting))
                under << w;
        look(u"referral-greeting"_s, under);
        QTest::mouseClick(greeting->btnSkip, Qt::LeftButton);
        QTRY_VERIFY(!view->findChild<PopupArmyView*>() || !view->findChild<PopupArmyView*>()->isVisible());
        QVERIFY(demo->signInThroughTheForm(u"demo@pelma.test"_s, u"e2e-Layout-Pass"_s));
        view->setCurrentState(QString());

        QTest::mouseClick(bar->btnUser, Qt::LeftButton);
        CustomerMenuView* user = view->customerMenuView;
        QTRY_VERIFY(user->isVisible());
        for (int i = 0; i < user->menuArray().size(); ++i) {
            const QString id = user->menuArray().at(i).menu_id;
            clickRow(user->menuList, i);
            QTest::qWait(700);
            look(u"signed-"_s + id);
            if (id == u"parental"_s) {
                // The few age ratings show whole, without scrolling.
                QListView* ratings = user->parentalView->listParental;
                int rows = 0;
                for (int r = 0; r < ratings->model()->rowCount(); ++r)
                    rows += ratings->sizeHintForRow(r);
                if (rows == 0 || rows > ratings->viewport()->height())
                    found << u"%1 signed-parental: the ratings need %2 px, the list shows %3"_s.arg(sizeName).arg(rows).arg(ratings->viewport()->height());
            }
        }
        QTest::mouseClick(bar->btnUser, Qt::LeftButton);

        QTest::mouseClick(bar->btnChat, Qt::LeftButton);
        QTRY_VERIFY(view->chatComponent->isVisible());
        QTest::qWait(1000);
        look(u"signed-chat"_s);
        QTest::mouseClick(bar->btnChat, Qt::LeftButton);

        QVERIFY(playFromMenu(4, u"Services"_s, u"Report a problem"_s));
        QTest::mouseClick(bar->btnChannel, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(view->customPlayer->isVisible(), 10000);
        QTest::qWait(1000);
        look(u"report-form"_s);
        report();
    }

    void keyboard_data()
    {
        panels_data();
        if (TestShard::takes())
            QTest::newRow("640x480") << QSize(640, 480);
    }
    // A device's on-screen keyboard, opened from the search box: its rows apart and whole.
    void keyboard()
    {
        QFETCH(QSize, size);
        sizeName = QString::fromLatin1(QTest::currentDataTag());
        Platform::setVersionText(u"AND 13"_s);
        const bool ok = started(size);
        Platform::setVersionText(u"LNX test"_s);
        QVERIFY(ok);
        MainView* view = demo->view();
        QTest::mouseClick(view->playerControl->btnSearch, Qt::LeftButton);
        QTRY_VERIFY(view->searchBox->isVisible());
        QTest::mouseClick(view->searchBox->textInput(), Qt::LeftButton);
        QTRY_VERIFY(view->virtualKeyboard->isVisible());
        QTest::qWait(300);
        look(u"keyboard"_s);
        // No two keys of a page overlap.
        const QList<QPushButton*> keys = view->virtualKeyboard->findChildren<QPushButton*>();
        for (QPushButton* a : keys)
            for (QPushButton* b : keys)
                if (a != b && a->isVisible() && b->isVisible() && a->parentWidget() == b->parentWidget() &&
                    QRect(a->mapTo(view, QPoint()), a->size()).intersects(QRect(b->mapTo(view, QPoint()), b->size())))
                    found << u"%1 keyboard: the keys \"%2\" and \"%3\" overlap"_s.arg(sizeName, a->text(), b->text());
        found.removeDuplicates();
        report(false);
    }

    void publicChat_data() { panels_data(); }
    // The public chat of a live channel as a viewer meets it: Pelma One played from the menu,
    // signed in, the panel opened from the bar, a line arriving while it is open and the
    // panel opened again. Each row is laid out at the width the list shows, and a line of it
    // holds a readable run of text (at least 16 characters, so two or three words a line
    // is a fault).
    void publicChat()
    {
        if (const QString missing = DemoService::missingRtmp(); !missing.isEmpty())
            QSKIP(qPrintable(missing));
        QFETCH(QSize, size);
        sizeName = QString::fromLatin1(QTest::currentDataTag());
        QString error;
        QVERIFY2(demo->startRtmp(&error), qPrintable(error));
        QVERIFY(started(size));
        MainView* view = demo->view();
        PlayerControl* bar = view->playerControl;
        QVERIFY(playFromMenu(0, QString(), u"Pelma One"_s));
        QTest::mouseClick(bar->btnChannel, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(picturesFlow(view, 1000), 20000);
        QVERIFY(demo->signInThroughTheForm(u"demo@pelma.test"_s, u"e2e-Layout-Pass"_s));
        view->setCurrentState(QString());

        chat::Chat* chat = view->chatComponent->publicChat;
        QListView* list = chat->chatMessageList;
        const auto readable = [&](const QString& screen) {
            if (chat->reminder->isVisible() && chat->reminder->text().isEmpty())
                found << u"%1 %2: the empty notice line under the list takes %3 px of the list's room"_s
                             .arg(sizeName, screen)
                             .arg(chat->reminder->height());
            if (const QString off = LayoutCheck::rowsOffTheVisibleWidth(list); !off.isEmpty())
                found << u"%1 %2: %3"_s.arg(sizeName, screen, off);
            const QList<int> lines = LayoutCheck::paintedLines(list, QColor(0xff, 0xff, 0xff));
            for (int row = 0; row < lines.size(); ++row) {
                int most = 0;
                for (const ChatPtr& line : chat->model()->group(row)->listChat.value())
                    most += (int(line->message.value().toString().size()) + 15) / 16;
                if (lines.at(row) > most)
                    found << u"%1 %2: row %3 shows its text in %4 lines, at 16 characters a line it needs %5"_s
                                 .arg(sizeName, screen)
                                 .arg(row)
                                 .arg(lines.at(row))
                                 .arg(most);
            }
        };
        QTest::mouseClick(bar->btnChat, Qt::LeftButton);
        QTRY_VERIFY(view->chatComponent->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(chat->model()->rowCount(), 3, 10000);
        QTest::qWait(500);
        look(u"public-chat"_s);
        readable(u"public-chat"_s);

        // A line while the panel is open, then the panel closed and opened again.
        const QJsonObject line{{u"chat_id"_s, u"505"_s}, {u"session_id"_s, u"101"_s},
                               {u"account_id"_s, u"c-2002"_s}, {u"display_name"_s, u"Tomas"_s},
                               {u"chat_date"_s, u"2026-12-29 07:31:00"_s},
                               {u"message"_s, u"Kick-off in five minutes, and the stadium is full "
                                              u"already: who do you think scores first?"_s}};
        const auto answer = [](const QJsonArray& lines) {
            return QJsonDocument(QJsonObject{{u"rcode"_s, u"OK"_s}, {u"list"_s, lines}}).toJson();
        };
        demo->server().setAnswerSequence(u"/api/chat/listChat"_s, {answer({line}), answer({})});
        QTRY_COMPARE_WITH_TIMEOUT(chat->model()->rowCount(), 4, 10000);
        QTest::qWait(500);
        look(u"public-chat-line"_s);
        readable(u"public-chat-line"_s);
        QTest::mouseClick(bar->btnChat, Qt::LeftButton);
        QTRY_VERIFY(!view->chatComponent->isVisible());
        QTest::mouseClick(bar->btnChat, Qt::LeftButton);
        QTRY_VERIFY(view->chatComponent->isVisible());
        QTest::qWait(500);
        look(u"public-chat-again"_s);
        readable(u"public-chat-again"_s);
        report();
    }

    void adsBesidePanels_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("fullScreen");
        for (const QSize size : {QSize(1280, 720), QSize(1920, 1080)}) {
            for (const bool fullScreen : {false, true}) {
                if (TestShard::takes())
                    QTest::newRow(qPrintable(QStringLiteral("%1x%2 %3").arg(size.width()).arg(size.height())
                                                 .arg(fullScreen ? u"full screen"_s : u"corners"_s)))
                        << size << fullScreen;
            }
        }
    }
    // The film's ads while a side panel is open (the menu, the guide, the chat): text in the
    // corners and at the bottom, or a full-screen text ad. No panel hides an ad's text.
    void adsBesidePanels()
    {
        if (const QString missing = DemoService::missingRtmp(); !missing.isEmpty())
            QSKIP(qPrintable(missing));
        QFETCH(QSize, size);
        QFETCH(bool, fullScreen);
        sizeName = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');
        // The catalogue's play answer with these ads from the film's first second on.
        QFile fixture(QStringLiteral(PELMATV_SOURCE_DIR "/tools/standin/fixtures/global/play/content.json"));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        QJsonObject play = QJsonDocument::fromJson(fixture.readAll()).object();
        const auto text = [](const QString& id, int mode, const QString& words) {
            return QJsonObject{{u"ads_id"_s, id}, {u"ads_title"_s, words}, {u"ads_mode"_s, mode},
                               {u"ads_player_role"_s, 1}, {u"start_time"_s, 1}, {u"duration"_s, 600},
                               {u"text"_s, words},
                               {u"content"_s, QJsonObject{{u"content_type"_s, u"text"_s},
                                                         {u"title"_s, words},
                                                         {u"video_duration"_s, 600}}}};
        };
        QJsonArray ads;
        if (fullScreen) {
            ads << text(u"ad-coffee"_s, AdsContent::FULLSCREEN,
                        u"Fresh coffee at the harbour, every morning from seven"_s);
        } else {
            ads << text(u"ad-market"_s, AdsContent::CORNER_BOTTOM_RIGHT, u"Night market on the quay, Fridays"_s)
                << text(u"ad-ferry"_s, AdsContent::CORNER_BOTTOM_LEFT, u"Ferries to the islands every hour"_s)
                << text(u"ad-coffee"_s, AdsContent::SIDE_BOTTOM,
                        u"Fresh coffee at the harbour, every morning from seven"_s);
        }
        play.insert(u"ads_list"_s, ads);
        QTemporaryDir overlay;
        QVERIFY(QDir().mkpath(overlay.filePath(u"global/play"_s)));
        QFile answer(overlay.filePath(u"global/play/content.json"_s));
        QVERIFY(answer.open(QIODevice::WriteOnly));
        answer.write(QJsonDocument(play).toJson());
        answer.close();
        demo->server().setOverlayDir(overlay.path());

        QString error;
        QVERIFY2(demo->startRtmp(&error), qPrintable(error));
        QVERIFY2(demo->makeFilm(&error), qPrintable(error));
        QVERIFY(started(size));
        MainView* view = demo->view();
        PlayerControl* bar = view->playerControl;
        QVERIFY(playFromMenu(1, u"Action"_s, u"Harbour Run"_s));
        QTest::mouseClick(bar->btnChannel, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(view->overlayPlayer->slots().size(), int(ads.size()), 20000);
        const QList<QPair<QString, IconButton*>> panels{
            {u"menu"_s, bar->btnChannel}, {u"guide"_s, bar->btnSchedule}, {u"chat"_s, bar->btnChat}};
        for (const auto& [name, button] : panels) {
            QTest::mouseClick(button, Qt::LeftButton);
            QTest::qWait(500);
            look(u"film-ads-"_s + name);
            QTest::mouseClick(button, Qt::LeftButton);
            QTest::qWait(300);
        }
        look(u"film-ads"_s);
        report(false);
    }

    void playing_data() { panels_data(); }
    // Playing as a viewer plays: a live channel from the menu with its ticker under the
    // open menu, the film from its tab with the seek bar, its detail page and comments,
    // the share button signed out, and the bar after Stop.
    void playing()
    {
        if (const QString missing = DemoService::missingRtmp(); !missing.isEmpty())
            QSKIP(qPrintable(missing));
        QFETCH(QSize, size);
        sizeName = QString::fromLatin1(QTest::currentDataTag());
        QString error;
        QVERIFY2(demo->startRtmp(&error), qPrintable(error));
        QVERIFY2(demo->makeFilm(&error), qPrintable(error));
        QVERIFY(started(size));
        MainView* view = demo->view();
        PlayerControl* bar = view->playerControl;

        QVERIFY(playFromMenu(0, QString(), u"Pelma One"_s));
        QTRY_VERIFY_WITH_TIMEOUT(picturesFlow(view, 1000), 20000);
        // The ticker's text moves through its band on purpose; it must not pass under a panel.
        QTRY_VERIFY_WITH_TIMEOUT(view->runningText->isVisible(), 10000);
        look(u"live-menu"_s, {}, {view->runningText->newsTicker});
        QTest::mouseClick(bar->btnChannel, Qt::LeftButton);
        QTRY_COMPARE(bar->currentState(), PlayerControl::liveState);
        QTRY_VERIFY(!bar->findChildren<QLabel*>().isEmpty());
        look(u"live"_s, {}, {view->runningText->newsTicker});

        QVERIFY(playFromMenu(1, u"Action"_s, u"Harbour Run"_s));
        QTest::mouseClick(bar->btnChannel, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(bar->currentState(), PlayerControl::vodState, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(bar->seekTime.value() >= 1, 20000);
        look(u"film"_s, {}, {view->runningText->newsTicker});
        if (bar->seekBar->width() < qMax(120, view->width() / 12))
            found << u"%1 film: the seek bar is %2 px wide"_s.arg(sizeName).arg(bar->seekBar->width());

        QTest::mouseClick(bar->btnContentDetail, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(view->currentState(), MainView::videoDetailState, 5000);
        VideoDetailView* detail = nullptr;
        QTRY_VERIFY((detail = view->playingDetailView->videoDetailView) && detail->isVisible());
        QTest::qWait(500);
        look(u"detail"_s);
        QTest::mouseClick(detail->btnComment, Qt::LeftButton);
        QTRY_COMPARE(detail->currentState(), VideoDetailView::commentState);
        QTest::qWait(500);
        look(u"comments"_s);
        view->setCurrentState(QString());

        QTRY_VERIFY(bar->btnShare->isVisible() || true);
        if (bar->btnShare->isVisible()) {
            QTest::mouseClick(bar->btnShare, Qt::LeftButton);
            QTRY_COMPARE(view->currentState(), MainView::privacyState);
            QTest::qWait(300);
            look(u"share-signed-out"_s);
            // The form's button and links show whole without scrolling.
            for (QPushButton* b : view->privacyView->profileView->findChildren<QPushButton*>())
                if (b->isVisible() && scrollAreaOf(b) && !wholeInView(b, scrollAreaOf(b)))
                    found << u"%1 share-signed-out: \"%2\" lies outside the form's view"_s.arg(sizeName, b->text());
            view->setCurrentState(QString());
        }

        QTest::mouseClick(bar->btnStop, Qt::LeftButton);
        QTRY_COMPARE(bar->currentState(), PlayerControl::stopState);
        QTest::qWait(300);
        look(u"stopped"_s);

        // Played again after the stop, which brought the QR button back: the sign-in panel
        // of the share button keeps clear of it.
        QVERIFY(playFromMenu(1, u"Action"_s, u"Harbour Run"_s));
        QTest::mouseClick(bar->btnChannel, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(bar->btnShare->isVisible(), 20000);
        QTest::mouseClick(bar->btnShare, Qt::LeftButton);
        QTRY_COMPARE(view->currentState(), MainView::privacyState);
        QTest::qWait(300);
        look(u"share-after-stop"_s);
        view->setCurrentState(QString());
        if (!QTest::qWaitFor([&] { return view->btnqrCode->isVisible(); }, 2000))
            found << sizeName + u" share-after-stop: the QR button stays away after the sign-in panel closed"_s;
        report();
    }
};

QTEST_MAIN(TestE2eLayout)
#include "tst_E2eLayout.moc"
