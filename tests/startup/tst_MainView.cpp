// The root container: its view states and panel table, the BACK and MENU keys, the tap rule
// and the exit question.
#include "StartupTestSupport.h"
#include "client/chat/IndexView.h"
#include "client/components/ClickSound.h"
#include "client/components/IconButton.h"
#include "client/components/TextBox.h"
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "foundation/manager/LanguageManager.h"
#include "client/media/OverlayPlayerView.h"
#include "client/media/PlayerControl.h"
#include "client/media/PlayerEvent.h"
#include "client/media/PlayerView.h"
#include "client/media/ResView.h"
#include "foundation/services/Settings.h"
#include "client/account/SettingView.h"
#include "client/views/AlertDialog.h"
#include "client/share/SharePreview.h"
#include "client/share/ShareView.h"
#include "client/info/CounterView.h"
#include "client/info/CustomPlayerView.h"
#include "client/account/CustomerMenuView.h"
#include "client/menu/MenuView.h"
#include "client/detail/PlayingDetailView.h"
#include "client/views/PrivacyView.h"
#include "client/guide/ScheduleList.h"
#include "client/info/SurveyView.h"
#include "client/menu/VideoListView.h"
#include "client/keyboard/VirtualKeyboardGbl.h"
#include "client/keyboard/VirtualKeyboardView.h"

#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Expected button and message texts are looked up by key and not written out, so the comparisons
// do not depend on the wording of a translation.
QString key(const char* k)
{
    return LanguageManager::instance().getTranslation(QString::fromLatin1(k));
}
} // namespace

// Drives the one MainView instance with key presses, mouse clicks and direct state changes, then
// reads back visibility, the layout flag and the state. init() builds and shows a view before each
// test function and each data row, and cleanup() deletes it, so panels opened by one row do not
// reach the next. A test that needs other start conditions deletes that view, changes the
// conditions and builds a new one; it must then set both view and bar again.
class TestMainView : public QObject
{
    Q_OBJECT

private:
    // Not owned here: this is the MainView singleton, and bar is its playerControl. Both dangle
    // once MainView::existing() is deleted, until they are assigned again.
    MainView* view = nullptr;
    PlayerControl* bar = nullptr;
    // Raised by the exit handler that init() installs, so a confirmed exit question is counted
    // instead of ending the test process.
    int exits = 0;

    // The dialog does not exist until the question is first asked, and afterwards the same object
    // is reused. Null therefore counts as closed, and a non-null pointer alone does not mean open.
    bool exitOpen() const { return view->exitAlert() && view->exitAlert()->isOpen(); }
    // Whether any scroll bar of the dialog shows.
    static bool scrollBarShown(QWidget* dialog)
    {
        // isVisible() also needs the ancestors to be shown, so the result says something only
        // while the dialog is open; for a closed one it is false.
        for (QScrollBar* b : dialog->findChildren<QScrollBar*>())
            if (b->isVisible())
                return true;
        return false;
    }
    QList<IconButton*> toggles() const { return bar->panelToggles(); }
    bool anySelected() const
    {
        // The entries are used without a null check, so panelToggles() must hold real buttons
        // only.
        for (IconButton* b : toggles())
            if (b->isChecked())
                return true;
        return false;
    }
    // As a keyboard sends it: to the widget with the focus.
    void back()
    {
        // Sending the key to the focus widget lets an open dialog or a text field see it before
        // the root does. The view stands in when nothing has the focus, because keyClick() needs a
        // widget.
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : view, Qt::Key_Escape);
    }

private Q_SLOTS:
    void init()
    {
        // The reset and the architecture come before getInstance(), which creates the view, so
        // that the view is built under these conditions.
        freshStart();
        Platform::setCpuArchitecture(QStringLiteral("ARM"));
        exits = 0;
        MainController::setExitHandler([this] { ++exits; });
        view = MainView::getInstance();
        view->resize(1280, 720);
        view->show();
        // A failure here leaves init() before bar is assigned. Qt Test then skips the test
        // function, so the old pointer is not used.
        QVERIFY(QTest::qWaitForWindowExposed(view));
        bar = view->playerControl;
    }

    void cleanup()
    {
        // Goes through existing() and not view, because a test may have replaced the instance;
        // deleting null does nothing. The check after it shows that the destructor cleared the
        // singleton. Otherwise the next init() would be handed a deleted view.
        delete MainView::existing();
        QVERIFY(!MainView::existing());
        // Drops the lambda that holds this test object.
        MainController::setExitHandler({});
    }

    // A second getInstance() must return the same object, and the controller must point back to
    // it. The long check asks only that the parts exist, not that they show.
    void creationHandsOverToTheController()
    {
        QCOMPARE(MainView::getInstance(), view);
        QVERIFY(view->controller());
        QCOMPARE(view->controller()->instance, view);
        QCOMPARE(view->currentState(), MainView::defaultState);
        // The sign-in panel is the exception among the panels: it is created when its state is
        // entered, as panelTable() confirms.
        QVERIFY(!view->privacyView);
        QVERIFY(view->appsImage && view->mainPlayer && view->pipComponent && view->overlayPlayer &&
                view->customPlayer && view->resView && view->runningText && view->runningText2 &&
                view->menuView && view->menuFullscreen && view->customerMenuView &&
                view->scheduleView && view->videoListView && view->playingDetailView &&
                view->shareView && view->sharePreview && view->surveyView && view->counterView &&
                view->chatComponent && view->searchBox && view->virtualKeyboard &&
                view->browserHeaderContainer && view->browserHeader && view->browserTitle &&
                view->browserClose && view->browserIndicator && view->btnLivePlay &&
                view->btnqrCode && view->soundEffect);
        // The counter waits, hidden and out of the layout, until the edition asks for it.
        QVERIFY(!MainView::includeInLayout(view->counterView));
        QVERIFY(view->playerControl->isVisible());
    }

    // One row for each view state. The position of a letter in the layout text is the column index
    // that panelTable() uses. For "videoListState" the text "yyynnyynnn" keeps poll, detail, list,
    // user and group A in the layout, and takes out search, menu, B, C and sign-in.
    void panelTable_data()
    {
        QTest::addColumn<QString>("state");
        // In the layout, by column: poll, detail, list, search, menu, user, A, B, C, sign-in.
        QTest::addColumn<QString>("layout");
        // Column 7 is a group of widgets and not a single panel, so for 7 panelTable() looks at
        // scheduleView instead of the first widget in the column.
        QTest::addColumn<int>("shown"); // column the state makes visible, -1 for none
        QTest::newRow("default") << QStringLiteral("default") << QStringLiteral("yyyyyyyyyn") << -1;
        QTest::newRow("schedule") << QStringLiteral("scheduleState") << QStringLiteral("yyyynyyyyn")
                                  << 7;
        QTest::newRow("video list")
            << QStringLiteral("videoListState") << QStringLiteral("yyynnyynnn") << 2;
        QTest::newRow("video detail")
            << QStringLiteral("videoDetailState") << QStringLiteral("yyynnnnnnn") << 1;
        QTest::newRow("survey") << QStringLiteral("surveyState") << QStringLiteral("yyynnyyynn")
                                << 0;
        QTest::newRow("privacy") << QStringLiteral("privacyState") << QStringLiteral("nnnnnnynny")
                                 << 9;
    }

    // Enters the state, checks all ten columns against the layout text, then goes back to the
    // default state and checks what was undone.
    void panelTable()
    {
        QFETCH(QString, state);
        QFETCH(QString, layout);
        QFETCH(int, shown);
        // Open the navigation menu first: a state without it takes it out, "default" brings it
        // back.
        bar->btnChannel->setChecked(true);
        // The later menu checks need this to hold: a menu that was never open could neither be
        // taken out nor come back.
        QVERIFY(view->menuView->isVisible());
        view->setCurrentState(state);
        QCOMPARE(view->currentState(), state);
        // Reads as an implication: if the state is the sign-in state, the panel must exist by now.
        QVERIFY(view->privacyView || state != MainView::privacyState);
        // Built after the state change, because privacyView is null before its state is entered
        // and the list copies the pointer. The order must match the letters of the layout text.
        const QList<QList<QWidget*>> columns = {
            {view->surveyView}, {view->playingDetailView}, {view->videoListView}, {view->searchBox},
            {view->menuView},   {view->customerMenuView},  view->groupA(),        view->groupB(),
            view->groupC(),     {view->privacyView}};
        for (int c = 0; c < columns.size(); ++c) {
            for (QWidget* w : columns[c]) {
                // Null stands for a panel not created yet, such as the sign-in panel in the other
                // states; there is nothing to check for it.
                if (!w)
                    continue;
                const bool in = layout.at(c) == QLatin1Char('y');
                // The layout flag is checked both ways, but hiding only for "n". A panel marked
                // "y" may still be hidden, for instance while its toggle is off.
                QVERIFY2(MainView::includeInLayout(w) == in,
                         qPrintable(QStringLiteral("column %1").arg(c)));
                if (!in)
                    QVERIFY(w->isHidden());
            }
        }
        if (shown == 7)
            QVERIFY(view->scheduleView->isVisible());
        else if (shown >= 0)
            QVERIFY(columns[shown].first()->isVisible());
        // Only the "default" row has "y" in column 4, so there the opened menu stays, and in the
        // other rows it must be gone.
        QCOMPARE(view->menuView->isVisible(), layout.at(4) == QLatin1Char('y'));

        // The empty text returns to "default": what the state showed closes, the menu returns.
        view->setCurrentState(QString());
        QCOMPARE(view->currentState(), MainView::defaultState);
        // Group B is left out here, so the test makes no claim about scheduleView after the return
        // to the default state.
        if (shown >= 0 && shown != 7)
            QVERIFY(columns[shown].first()->isHidden());
        QVERIFY(view->menuView->isVisible());
        QVERIFY(view->playerControl->isVisible());
        // Panels of some states only live on once created.
        QCOMPARE(view->privacyView != nullptr, state == MainView::privacyState);
        // An unknown state changes nothing.
        view->setCurrentState(QStringLiteral("noSuchState"));
        QCOMPARE(view->currentState(), MainView::defaultState);
    }

    // The largest icons the size rule gives (a desktop window is a large diagonal) still fit
    // in the control bar.
    void controlBarFitsItsButtons_data()
    {
        QTest::addColumn<int>("icon");
        QTest::newRow("default") << 60;
        QTest::newRow("largest") << SettingView::maxIconSize;
    }

    void controlBarFitsItsButtons()
    {
        QFETCH(int, icon);
        // The view from init() is dropped so that the new one is created with the icon size
        // already stored in AppsServices.
        delete MainView::existing();
        auto apps = std::make_shared<Apps>(QJsonValue(QJsonObject{}));
        apps->icon_size = icon;
        AppsServices::getInstance()->apps = apps;
        view = MainView::getInstance();
        view->resize(1280, 720);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        bar = view->playerControl;
        // QRect::bottom() is top + height - 1, so a bar flush with the lower edge of a view 720
        // high ends at 719.
        QCOMPARE(bar->geometry().bottom(), view->height() - 1);
        for (IconButton* b : bar->findChildren<IconButton*>()) {
            if (!b->isVisible())
                continue;
            // A button's own position is relative to its parent, so it is mapped to the view
            // before the two rectangles are compared.
            const QRect r(b->mapTo(view, QPoint(0, 0)), b->size());
            QVERIFY2(view->rect().contains(r), qPrintable(QStringLiteral("button at %1,%2 size %3")
                                                              .arg(r.x()).arg(r.y()).arg(r.height())));
        }
    }

    // One long sequence in which each part must leave nothing open for the next. A layer left over
    // would take the next BACK, and the exit question at the end would not appear.
    void backKey()
    {
        MainController* c = view->controller();
        // Browser and keyboard open: the first BACK closes only the browser, the second the
        // keyboard.
        c->webView = new QWidget(view);
        view->browserHeaderContainer->show();
        view->virtualKeyboard->show();
        back();
        // The controller's pointer must be cleared as well, not just the widget hidden, since a
        // second BACK is expected to go to the keyboard.
        QVERIFY(!c->webView);
        QVERIFY(view->browserHeaderContainer->isHidden());
        QVERIFY(view->virtualKeyboard->isVisible());
        back();
        QVERIFY(view->virtualKeyboard->isHidden());
        QVERIFY(!exitOpen());

        // A state or a panel open: back to "default" with the panels closed.
        view->setCurrentState(MainView::videoListState);
        bar->btnUser->setChecked(true);
        back();
        QCOMPARE(view->currentState(), MainView::defaultState);
        QVERIFY(!anySelected());
        QVERIFY(!exitOpen());

        // Only the pop-up keyboard open: closed without commit.
        c->virtualKeyboard = new VirtualKeyboardGbl(view);
        // A different keyboard from view->virtualKeyboard above: this one is a pop-up held by the
        // controller and has its own open state and closed signal.
        c->virtualKeyboard->open(view, false);
        QSignalSpy closed(c->virtualKeyboard, &PopUpContainer::closed);
        back();
        QVERIFY(!c->virtualKeyboard->isOpen());
        QCOMPARE(closed.size(), 1);
        // The first argument of closed tells whether the input was committed; BACK has to give
        // false.
        QCOMPARE(closed.first().first().toBool(), false);
        QVERIFY(!exitOpen());

        // The QR reader keeps BACK for itself.
        view->customPlayer->playQrCode();
        // False means that the root did not use the key. The state is asked directly first, then
        // the same is tried with a real key press.
        QVERIFY(!view->handleBackKey());
        back();
        QVERIFY(!exitOpen());
        // Without this the reader would go on keeping BACK, and the exit question below would not
        // open.
        view->customPlayer->stop();

        // Nothing open: the exit question, with the focus on the answer that keeps the client
        // running; BACK dismisses it, and Enter on the focused answer does not quit either.
        back();
        QVERIFY(exitOpen());
        AlertDialog* dlg = view->exitAlert();
        QCOMPARE(QApplication::focusWidget(), dlg->btnNo());
        back();
        QVERIFY(!exitOpen());
        back();
        // Asking again must reopen the same dialog object, not create a second one.
        QCOMPARE(view->exitAlert(), dlg);
        QVERIFY(exitOpen());
        QTest::mouseClick(dlg->btnNo(), Qt::LeftButton);
        QVERIFY(!exitOpen());
        // Neither BACK on the question nor a click on "no" may have reached the exit handler.
        QCOMPARE(exits, 0);
    }

    // BACK closes the layer on top and nothing beneath it; only the bare root asks to quit.
    void backClosesTheTopLayer_data()
    {
        QTest::addColumn<QString>("layer");
        QTest::newRow("share panel") << u"share"_s;
        QTest::newRow("share form") << u"sharePreview"_s;
        QTest::newRow("search field") << u"search"_s;
        QTest::newRow("information channel") << u"info"_s;
        QTest::newRow("dialog over a panel") << u"dialog"_s;
        QTest::newRow("dialog that must be answered") << u"mustAnswer"_s;
    }
    // Opens one layer, sends BACK and checks that this layer alone reacted. Further BACKs then
    // work down to the bare root, where the exit question must appear.
    void backClosesTheTopLayer()
    {
        QFETCH(QString, layer);
        MainController* c = view->controller();
        // Set by the branch that opens the layer, so the shared checks below can ask whether it is
        // still up without knowing its kind.
        std::function<bool()> open;
        if (layer == u"share"_s) {
            view->shareView->show();
            open = [&] { return view->shareView->isVisible(); };
        } else if (layer == u"sharePreview"_s) {
            view->sharePreview->show();
            open = [&] { return view->sharePreview->isVisible(); };
        } else if (layer == u"search"_s) {
            bar->btnSearch->setChecked(true);
            open = [&] { return bar->btnSearch->isChecked(); };
        } else if (layer == u"info"_s) {
            c->playCustom(CustomPlayerView::CHANNEL_INFO_TYPE_ID, u"Important numbers"_s,
                          QString(), u"zone=1"_s);
            QCOMPARE(view->customPlayer->currentState(), CustomPlayerView::infoPentingState);
            open = [&] { return view->customPlayer->isVisible(); };
        } else {
            // A dialog over the user menu: the dialog goes first, then the panel.
            bar->btnUser->setChecked(true);
            auto* dlg = new AlertDialog(view);
            // The only difference between the two dialog rows: true lets BACK close the dialog,
            // false makes it stay until it is answered.
            dlg->setBackCloses(layer == u"dialog"_s);
            dlg->open(view, true);
            // dlg is captured by value because the variable ends with this block, while open is
            // called after it.
            open = [dlg] { return dlg->isOpen(); };
        }
        QVERIFY(open());
        back();
        QVERIFY(!exitOpen());
        // BACK is used up without effect here: the dialog stays and the user panel beneath it
        // stays too. The test then closes the dialog itself so that the panel can be reached.
        if (layer == u"mustAnswer"_s) {
            QVERIFY(open());
            QVERIFY(bar->btnUser->isChecked());
            PopUpContainer::topmost()->close(true);
            QVERIFY(!open());
        } else {
            QVERIFY(!open());
        }
        // With the dialog gone the panel is now on top, so one more BACK closes it and still does
        // not ask to quit.
        if (layer == u"dialog"_s || layer == u"mustAnswer"_s) {
            QVERIFY(bar->btnUser->isChecked());
            back();
            QVERIFY(!bar->btnUser->isChecked());
            QVERIFY(!exitOpen());
        }
        if (layer == u"info"_s)
            QVERIFY(view->playerControl->isVisible());
        back();
        QVERIFY(exitOpen());
    }

    // Starts with the keyboard up, the bar hidden, the survey state set and two toggles on. A
    // single MENU press must undo these, apart from the search toggle, and open the navigation
    // menu.
    void menuKey()
    {
        view->virtualKeyboard->show();
        view->setControlBarShown(false);
        view->setCurrentState(MainView::surveyState);
        bar->btnChat->setChecked(true);
        bar->btnSearch->setChecked(true);
        QTest::keyClick(view, Qt::Key_Menu);
        QVERIFY(view->virtualKeyboard->isHidden());
        QCOMPARE(view->currentState(), MainView::defaultState);
        QVERIFY(bar->isVisible());
        QVERIFY(MainView::includeInLayout(bar));
        QVERIFY(bar->btnChannel->isChecked());
        QVERIFY(view->menuView->isVisible());
        // btnSetting may be null, hence the test of the pointer before isChecked().
        for (IconButton* b : {bar->btnSchedule, bar->btnChat, bar->btnUser, bar->btnSetting})
            QVERIFY(!b || !b->isChecked()); // no settings toggle before anything played
        QVERIFY(bar->btnSearch->isChecked()); // the rule leaves the search toggle alone
        QVERIFY(view->chatComponent->isHidden());
    }

    // One key map on every platform: Escape and Back are BACK, Menu is MENU.
    void keysOnEveryPlatform_data()
    {
        QTest::addColumn<QString>("arch");
        QTest::newRow("desktop") << u"x86_64"_s;
        QTest::newRow("ARM") << u"ARM"_s;
    }
    // Rebuilds the view after setting the architecture, so that creation as well as key handling
    // runs under it. Escape leaves the video list, MENU opens the navigation, the first Back
    // closes it and the second asks to quit.
    void keysOnEveryPlatform()
    {
        QFETCH(QString, arch);
        delete MainView::existing();
        Platform::setCpuArchitecture(arch);
        view = MainView::getInstance();
        view->resize(1280, 720);
        view->show();
        bar = view->playerControl;
        view->setCurrentState(MainView::videoListState);
        QTest::keyClick(view, Qt::Key_Escape);
        QCOMPARE(view->currentState(), MainView::defaultState);
        QTest::keyClick(view, Qt::Key_Menu);
        QVERIFY(bar->btnChannel->isChecked());
        QTest::keyClick(view, Qt::Key_Back);
        QVERIFY(!bar->btnChannel->isChecked());
        QVERIFY(!exitOpen());
        QTest::keyClick(view, Qt::Key_Back);
        QVERIFY(exitOpen());
    }

    // The two reads differ only by the stored setting, so a value cached by the first read would
    // make the second comparison fail.
    void desktopReportsArmOnlyBySetting()
    {
        Platform::setCpuArchitecture(QString());
        QVERIFY(Platform::cpuArchitecture() != QLatin1String("ARM"));
        Settings::instance().set(QStringLiteral("platform/arch"), QStringLiteral("ARM"));
        QCOMPARE(Platform::cpuArchitecture(), QStringLiteral("ARM"));
        // Settings is shared by the whole process; left in place, the entry would still be there
        // for later tests.
        Settings::instance().remove(QStringLiteral("platform/arch"));
    }

    // Checks the order in which a tap is used: buttons are ignored, a visible keyboard comes
    // before open panels, and the control bar is switched only when neither a panel nor a state is
    // open.
    void tapRule()
    {
        QWidget* picture = view->overlayPlayer;
        // A tap on a button changes nothing.
        view->setCurrentState(MainView::videoListState);
        // Passes the tapped widget directly instead of clicking, so that the button's own action
        // does not run and only the tap rule is tested.
        view->clearScreen(view->btnLivePlay);
        view->clearScreen(bar->btnStop);
        QCOMPARE(view->currentState(), MainView::videoListState);

        // With a state or a panel open, a tap closes them.
        bar->btnSchedule->setChecked(true);
        QTest::mouseClick(picture, Qt::LeftButton);
        QCOMPARE(view->currentState(), MainView::defaultState);
        QVERIFY(!anySelected());
        QVERIFY(bar->isVisible());

        // With the keyboard visible, a tap only closes it (and the search toggle).
        bar->btnUser->setChecked(true);
        bar->btnSearch->setChecked(true);
        view->virtualKeyboard->show();
        // The user panel is open as well but must survive this tap, because the keyboard uses it
        // up.
        QTest::mouseClick(picture, Qt::LeftButton);
        QVERIFY(view->virtualKeyboard->isHidden());
        QVERIFY(!bar->btnSearch->isChecked());
        QVERIFY(bar->btnUser->isChecked());
        QVERIFY(view->customerMenuView->isVisible());
        // Closed by hand so that nothing is open; otherwise the next tap would close the panel
        // instead of hiding the bar.
        bar->btnUser->setChecked(false);

        // Nothing open: the bare picture shows and hides the control bar.
        view->searchBox->show();
        // The text is there to be lost: it has to be empty once the bar has gone and come back.
        view->searchBox->setText(QStringLiteral("news"));
        QTest::mouseClick(picture, Qt::LeftButton);
        QVERIFY(bar->isHidden());
        QVERIFY(!MainView::includeInLayout(bar));
        QVERIFY(view->searchBox->isHidden());
        // Tapped on another widget than before, which shows that appsImage counts as bare picture
        // just like overlayPlayer.
        QTest::mouseClick(view->appsImage, Qt::LeftButton);
        QVERIFY(bar->isVisible());
        QCOMPARE(view->searchBox->text(), QString()); // the bar is in "stopState"
        // A hidden bar stays hidden through a state that has it.
        QTest::mouseClick(picture, Qt::LeftButton);
        // Going into a state and back must not bring up a bar that a tap has hidden.
        view->setCurrentState(MainView::videoListState);
        view->setCurrentState(QString());
        QVERIFY(bar->isHidden());

        // Unless the information host shows a screen of its own.
        view->customPlayer->playQrCode();
        // On the bare picture this tap would show the hidden bar again; with the reader on screen
        // it must not.
        QTest::mouseClick(view->customPlayer, Qt::LeftButton);
        QVERIFY(bar->isHidden());
    }

    // The first round answers "no" and the second "yes" on the same dialog, which shows both that
    // it is reused and that quitting also clears the chat.
    void exitQuestion()
    {
        // Gives the chat a login and a waiting message, so that their removal by "yes" can be seen
        // at the end.
        view->chatComponent->isLoggedIn = true;
        view->chatComponent->unsentMessages << QStringLiteral("hello");
        view->showExitDialog();
        AlertDialog* dlg = view->exitAlert();
        QVERIFY(dlg->isOpen());
        QVERIFY(dlg->isModal());
        // The dialog covers the whole view from its origin, so the area around the question
        // belongs to it too.
        QCOMPARE(dlg->geometry(), view->rect());
        QCOMPARE(dlg->message(), key("quitconfirmation"));
        QCOMPARE(dlg->btnYes()->text(), key("okquit"));
        QCOMPARE(dlg->btnNo()->text(), key("noquit"));
        QVERIFY(dlg->btnClose()->isHidden());
        QVERIFY(dlg->YesNoFrame()->isVisible());
        // A one-line question shows no scroll bar, as opened and once laid out.
        QVERIFY(!scrollBarShown(dlg));
        QCoreApplication::processEvents();
        QVERIFY(!scrollBarShown(dlg));
        // Reused, and its yes handler is there once.
        QTest::mouseClick(dlg->btnNo(), Qt::LeftButton);
        view->showExitDialog();
        QCOMPARE(view->exitAlert(), dlg);
        QTest::mouseClick(dlg->btnYes(), Qt::LeftButton);
        // The question has been opened twice by now. A handler connected at each opening would
        // have run twice and given 2.
        QCOMPARE(exits, 1);
        QVERIFY(!view->chatComponent->isLoggedIn);
        QVERIFY(view->chatComponent->unsentMessages.isEmpty());
    }

    void livePlayButton_data()
    {
        // Raw JSON that is placed as the value of live_event, so the quotes belong to the data:
        // the first row is an empty JSON string instead of an object.
        QTest::addColumn<QByteArray>("liveEvent");
        QTest::addColumn<bool>("plays");
        QTest::newRow("no live event") << QByteArray("\"\"") << false;
        QTest::newRow("no product id") << QByteArray("{\"title\":\"Final\"}") << false;
        QTest::newRow("empty product id") << QByteArray("{\"product_id\":\"\"}") << false;
        QTest::newRow("product") << QByteArray("{\"product_id\":\"55\",\"title\":\"Final\"}")
                                 << true;
    }

    void livePlayButton()
    {
        QFETCH(QByteArray, liveEvent);
        QFETCH(bool, plays);
        // For the "product" row this parses
        // {"status":1,"live_event":{"product_id":"55","title":"Final"}}.
        const QJsonDocument doc =
            QJsonDocument::fromJson(QByteArray("{\"status\":1,\"live_event\":") + liveEvent + '}');
        // Replaced after the view was built, so the click has to work from the current record and
        // not from one kept since start-up.
        AppsServices::getInstance()->apps = std::make_shared<Apps>(QJsonValue(doc.object()));
        view->btnLivePlay->show();
        QTest::mouseClick(view->btnLivePlay, Qt::LeftButton);
        MainController* c = view->controller();
        if (plays) {
            QVERIFY(c->lastRequestedProduct());
            QCOMPARE(c->lastRequestedProduct()->product_id.value().toString(),
                     QStringLiteral("55"));
            QVERIFY(!c->alert() || !c->alert()->isOpen());
        } else {
            // A refused click must do both: leave no product request behind and tell the user.
            QVERIFY(!c->lastRequestedProduct());
            QVERIFY(c->alert() && c->alert()->isOpen());
            QCOMPARE(c->alert()->message(), QStringLiteral("Unable to play"));
        }
    }

    // Entering the reader takes away its own button and the control bar, from view and from the
    // layout.
    void qrButtonOpensTheReader()
    {
        view->btnqrCode->show();
        QTest::mouseClick(view->btnqrCode, Qt::LeftButton);
        QVERIFY(view->btnqrCode->isHidden());
        QCOMPARE(view->customPlayer->currentState(), CustomPlayerView::qrCodeState);
        QVERIFY(view->customPlayer->isVisible());
        QVERIFY(bar->isHidden());
        QVERIFY(!MainView::includeInLayout(bar));
        view->customPlayer->stop();

        // A game movie takes the player area without the control bar too.
        view->setControlBarShown(true);
        // The bar was just shown again by hand, so the last check depends on the game movie and
        // not on what the reader left behind.
        auto game = std::make_shared<Channel>();
        game->channel_type_id = 5;
        view->customPlayer->playCustom(game);
        QCOMPARE(view->customPlayer->currentState(), CustomPlayerView::gamesState);
        QVERIFY(bar->isHidden());
    }

    // Picker and player are given the same list, because the row chosen in one is used as the
    // index into the other.
    void resolutionPickerSteersThePlayer()
    {
        ResView* res = view->resView;
        RecordList<Res> renditions;
        for (const char* name : {"360p", "720p"}) {
            auto r = std::make_shared<Res>();
            r->res_name = QString::fromLatin1(name);
            r->available = 1;
            renditions << r;
        }
        res->setResList(renditions);
        view->mainPlayer->resList = renditions;
        res->show();
        QStringList codes;
        // The cast relies on events of this name being PlayerEvent objects.
        view->mainPlayer->addEventListener(
            PlayerEvent::onMediaPlayer,
            [&](const Event& e) { codes << static_cast<const PlayerEvent&>(e).code; }, this);
        // Filling the list is no choice; a choice switches the rendition.
        QVERIFY(codes.isEmpty());
        // Row 1 is the second entry, "720p", as rows count from 0; the player's index must become
        // 1 too. The signal is emitted directly, so the test needs no position of the row on
        // screen.
        Q_EMIT res->resOption->clicked(res->resOption->model()->index(1, 0));
        QCOMPARE(view->mainPlayer->resListIdx, 1);
        QCOMPARE(codes, QStringList{PlayerEvent::NS_CHANGERESOLUTION});
        // Automatic resolution is on from start-up; a tap on the auto label inverts the
        // flag and switches the player.
        QVERIFY(res->autoRes());
        // Tapped twice, so that both directions are seen, with the picker's flag and the player's
        // isAuto changing together.
        QTest::mouseClick(res->autoLabel, Qt::LeftButton);
        QVERIFY(!res->autoRes());
        QVERIFY(!view->mainPlayer->isAuto);
        QTest::mouseClick(res->autoLabel, Qt::LeftButton);
        QVERIFY(res->autoRes());
        QVERIFY(view->mainPlayer->isAuto);
    }

    // Sound on means the low level 0.05; sound off sets the volume of the same effect to zero.
    void clickSoundVolume()
    {
        view->setSound(true);
        QCOMPARE(view->soundEffect->volume(), 0.05);
        view->setSound(false);
        QCOMPARE(view->soundEffect->volume(), 0.0);
    }

    void reviewExitQuestion()
    {
        view->showExitDialog();
        QVERIFY(saveReview(view, QStringLiteral("exitquestion")));
        // Must be closed before the second picture, or the question would cover the menu.
        view->exitAlert()->close(false);
        bar->btnChannel->setChecked(true);
        view->menuView->setTitle(QStringLiteral("Channels"));
        QVERIFY(saveReview(view, QStringLiteral("rootcontainer_menu")));
    }
};

QTEST_MAIN(TestMainView)
#include "tst_MainView.moc"
