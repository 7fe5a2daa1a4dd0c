// The whole client driven by a remote's keys alone: the keys go to the widget with the focus,
// as a keyboard sends them, and every step checks where the focus is and what the screen
// shows. From start-up: the menu, a live channel played, the guide, a film played, the
// sign-in through the user menu's form, an information channel and the chat, each left by
// BACK, and at the root the exit question.
#include "DemoService.h"
#include "MediaTestSupport.h"
#include "ReviewShot.h"
#include "client/account/CustomerMenuView.h"
#include "client/account/ProfileView.h"
#include "client/chat/IndexView.h"
#include "client/components/IconButton.h"
#include "client/components/KeyNavigator.h"
#include "client/components/TextBox.h"
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/guide/ScheduleList.h"
#include "client/info/CustomPlayerView.h"
#include "client/media/PlayerControl.h"
#include "client/media/PlayerView.h"
#include "client/menu/ItemMenuViewNavigationRenderer.h"
#include "client/menu/MenuView.h"
#include "client/views/AlertDialog.h"
#include "foundation/model/Product.h"
#include "foundation/user/UserActivity.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
QWidget* focus()
{
    return QApplication::focusWidget();
}

QString describe(QWidget* w)
{
    if (!w)
        return u"nothing"_s;
    QString d = QString::fromLatin1(w->metaObject()->className()) + u"/"_s + w->objectName();
    if (auto* row = qobject_cast<ItemMenuViewNavigationRenderer*>(w); row && row->product())
        d += u" "_s + row->product()->title.value().toString();
    else if (auto* row = qobject_cast<ItemMenuViewNavigationRenderer*>(w); row && row->menu())
        d += u" "_s + row->menu()->title.value().toString();
    return d;
}

// The title of the menu row with the focus, empty when the focus is on something else.
QString rowTitle(QWidget* w)
{
    auto* row = qobject_cast<ItemMenuViewNavigationRenderer*>(w);
    if (!row)
        return {};
    if (row->product())
        return row->product()->title.value().toString();
    return row->menu() ? row->menu()->title.value().toString() : QString();
}

// The text of the current row of the list with the focus.
QString currentText(QWidget* w)
{
    auto* list = qobject_cast<QAbstractItemView*>(w);
    return list ? list->currentIndex().data(Qt::DisplayRole).toString() : QString();
}
} // namespace

class TestE2eKeys : public QObject
{
    Q_OBJECT

    std::unique_ptr<DemoService> demo;
    int exits = 0;

    MainView* view() const { return demo->view(); }
    PlayerControl* bar() const { return view()->playerControl; }

    // One key to the widget with the focus (the window when nothing has it).
    void press(int key)
    {
        QWidget* target = focus() ? focus() : demo->app();
        QTest::keyClick(target, Qt::Key(key));
        QCoreApplication::processEvents();
    }
    // Presses the key until the focus is where the check wants it, at most steps times.
    bool walk(int key, const std::function<bool(QWidget*)>& there, int steps = 12)
    {
        for (int i = 0; i <= steps; ++i) {
            if (QTest::qWaitFor([&] { return focus() && there(focus()); }, i == 0 ? 200 : 50))
                return true;
            if (i < steps)
                press(key);
        }
        qWarning("focus stopped at %s", qPrintable(describe(focus())));
        return false;
    }
    bool inside(QWidget* panel) const { return focus() && panel->isAncestorOf(focus()); }
    // Into the control bar from anywhere, then along it to the button.
    bool toBarButton(QWidget* button)
    {
        if (!walk(Qt::Key_Down, [&](QWidget* w) { return bar()->isAncestorOf(w); }, 20))
            return false;
        return walk(Qt::Key_Right, [&](QWidget* w) { return w == button; }, 15) ||
               walk(Qt::Key_Left, [&](QWidget* w) { return w == button; }, 15);
    }
    // The menu by MENU, the tab of that title, then the row of that title opened by Enter,
    // rows of nodes on the way opened as well.
    bool toMenuRow(const QString& tab, const QStringList& path)
    {
        press(Qt::Key_Menu);
        if (!QTest::qWaitFor([&] { return view()->menuView->isVisible(); }, 5000))
            return false;
        QListView* tabs = view()->menuView->menuList;
        if (!walk(Qt::Key_Up, [&](QWidget* w) { return w == tabs; }, 20))
            return false;
        if (!walk(Qt::Key_Right, [&](QWidget* w) { return currentText(w) == tab; }) &&
            !walk(Qt::Key_Left, [&](QWidget* w) { return currentText(w) == tab; }))
            return false;
        press(Qt::Key_Return);
        for (const QString& title : path) {
            if (!walk(Qt::Key_Down, [&](QWidget* w) { return rowTitle(w) == title; }, 25))
                return false;
            press(Qt::Key_Return);
        }
        return true;
    }
    bool focusIs(const QString& name)
    {
        return QTest::qWaitFor([&] { return focus() && focus()->objectName() == name; }, 5000);
    }
    void shot(const QString& name) { ReviewShot(u"e2e"_s).save(demo->app(), name); }

private Q_SLOTS:
    void initTestCase()
    {
        if (const QString missing = DemoService::missingRtmp(); !missing.isEmpty())
            QSKIP(qPrintable(missing));
    }
    void init()
    {
        DemoService::forgetDevice();
        demo = std::make_unique<DemoService>();
        exits = 0;
        MainController::setExitHandler([this] { ++exits; });
    }
    void cleanup()
    {
        demo.reset();
        MainController::setExitHandler({});
    }

    void walkByKeys_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1280x720") << QSize(1280, 720);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    void walkByKeys()
    {
        QFETCH(QSize, size);
        const QString tag = u"-%1"_s.arg(size.width());
        QString error;
        QVERIFY2(demo->startRtmp(&error), qPrintable(error));
        QVERIFY2(demo->makeFilm(&error), qPrintable(error));
        QVERIFY(demo->startClient(size));
        QTRY_COMPARE_WITH_TIMEOUT(demo->app()->state(), PelmaTV::State::Accepted, 10000);
        MainView* v = view();
        QTRY_VERIFY_WITH_TIMEOUT(!v->menuView->menuArray.isEmpty(), 10000);

        // MENU opens the menu with the focus on its tabs; a live channel plays from its row.
        QVERIFY(toMenuRow(u"Live TV"_s, {u"Pelma One"_s}));
        QVERIFY(bar()->btnChannel->isChecked());
        QVERIFY(focusIs(u"btnPlay"_s));
        QVERIFY(inside(v->menuView));
        // Scrolled into view, with the frame round it.
        QTRY_VERIFY(KeyNavigator::instance()->frame()->geometry().contains(
            KeyNavigator::focusRect(focus())));
        shot(u"keys-menu"_s + tag);
        press(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(picturesFlow(v, 1000), 20000);
        QCOMPARE(UserActivity::getInstance()->getLastViewed()->channel_id.value().toString(),
                 u"101"_s);
        // BACK closes what the play left open, down to the bare picture.
        for (int i = 0; i < 3 && (v->currentState() != MainView::defaultState ||
                                  bar()->btnChannel->isChecked());
             ++i)
            press(Qt::Key_Escape);
        QVERIFY(!bar()->btnChannel->isChecked());
        QVERIFY(!v->exitAlert() || !v->exitAlert()->isOpen());

        // The guide from the control bar: the focus goes in, BACK gives it back to the toggle.
        QVERIFY(toBarButton(bar()->btnSchedule));
        press(Qt::Key_Return);
        QTRY_VERIFY(v->scheduleView->isVisible());
        QTRY_VERIFY(inside(v->scheduleView));
        shot(u"keys-guide"_s + tag);
        press(Qt::Key_Escape);
        QTRY_VERIFY(!v->scheduleView->isVisible());
        QTRY_COMPARE(focus(), bar()->btnSchedule);
        shot(u"keys-controlbar"_s + tag);

        // A film from the catalogue plays.
        QVERIFY(toMenuRow(u"Movies"_s, {u"Action"_s, u"Harbour Run"_s}));
        QVERIFY(focusIs(u"btnPlay"_s));
        press(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(picturesFlow(v, 1000), 20000);
        QCOMPARE(v->mainPlayer->program->program_id.value().toString(), u"2101"_s);
        for (int i = 0; i < 3 && (v->currentState() != MainView::defaultState ||
                                  bar()->btnChannel->isChecked());
             ++i)
            press(Qt::Key_Escape);
        QVERIFY(!bar()->btnChannel->isChecked());

        // The user menu's sign-in: its row, the form's fields typed into, its submit button.
        QVERIFY(toBarButton(bar()->btnUser));
        press(Qt::Key_Return);
        CustomerMenuView* user = v->customerMenuView;
        QTRY_VERIFY(user->isVisible());
        QTRY_COMPARE(focus(), user->menuList);
        const QString login = user->menuArray().first().title;
        QVERIFY(walk(Qt::Key_Down, [&](QWidget* w) { return currentText(w) == login; }));
        shot(u"keys-list"_s + tag);
        press(Qt::Key_Return);
        ProfileView* form = user->profileView;
        QTRY_VERIFY(form->isVisible());
        QVERIFY(walk(Qt::Key_Right, [&](QWidget* w) { return w == form->email->textInput(); }) ||
                walk(Qt::Key_Down, [&](QWidget* w) { return w == form->email->textInput(); }));
        QTest::keyClicks(focus(), u"demo@pelma.test"_s);
        QVERIFY(walk(Qt::Key_Down, [&](QWidget* w) { return w == form->password->textInput(); }));
        QTest::keyClicks(focus(), u"e2e-Keys-Pass"_s);
        QVERIFY(walk(Qt::Key_Down, [&](QWidget* w) { return w == form->btnSubmit; }));
        press(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(UserActivity::getInstance()->getCustomer(), 10000);
        for (int i = 0; i < 3 && user->isVisible(); ++i)
            press(Qt::Key_Escape);
        QVERIFY(!user->isVisible());
        QVERIFY(!bar()->btnUser->isChecked());

        // An information channel in the player area, closed by BACK.
        QVERIFY(toMenuRow(u"City"_s, {u"Services"_s, u"Important numbers"_s}));
        QVERIFY(focusIs(u"btnPlay"_s));
        press(Qt::Key_Return);
        QTRY_VERIFY(v->customPlayer->isVisible());
        QVERIFY(v->customPlayer->currentState() != CustomPlayerView::defaultState);
        // The focus goes into the channel when it has a control to offer.
        if (KeyNavigator::firstIn(v->customPlayer))
            QTRY_VERIFY(inside(v->customPlayer));
        // The table once it has come (the menu it was played from closes with the bar).
        QTRY_VERIFY_WITH_TIMEOUT(ReviewShot::hasContent(demo->app()->grab().toImage()), 10000);
        shot(u"keys-info"_s + tag);
        for (int i = 0; i < 4 && v->customPlayer->isVisible(); ++i)
            press(Qt::Key_Escape);
        QVERIFY(!v->customPlayer->isVisible());
        QVERIFY(!v->exitAlert() || !v->exitAlert()->isOpen());

        // The chat panel: the focus goes in, BACK closes it and gives the focus back.
        QVERIFY(toBarButton(bar()->btnChat));
        press(Qt::Key_Return);
        QTRY_VERIFY(v->chatComponent->isVisible());
        if (KeyNavigator::firstIn(v->chatComponent))
            QTRY_VERIFY(inside(v->chatComponent));
        shot(u"keys-chat"_s + tag);
        press(Qt::Key_Escape);
        QTRY_VERIFY(!v->chatComponent->isVisible());
        QTRY_COMPARE(focus(), bar()->btnChat);

        // At the root: the exit question, its focus on staying; BACK dismisses it.
        press(Qt::Key_Escape);
        QTRY_VERIFY(v->exitAlert() && v->exitAlert()->isOpen());
        QCOMPARE(focus(), v->exitAlert()->btnNo());
        shot(u"keys-dialog"_s + tag);
        press(Qt::Key_Escape);
        QTRY_VERIFY(!v->exitAlert()->isOpen());
        QCOMPARE(exits, 0);
    }
};

QTEST_MAIN(TestE2eKeys)
#include "tst_E2eKeys.moc"
