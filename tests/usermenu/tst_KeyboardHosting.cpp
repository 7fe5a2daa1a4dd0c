// The controller's hosting of the on-screen keyboards on a forced device: targets, labels,
// pages, the opening call's callbacks, the control bar, and the two searches.
#include "UserMenuTestSupport.h"
#include "client/components/IconButton.h"
#include "client/components/KeyboardTarget.h"
#include "client/components/TextBox.h"
#include "client/media/PlayerControl.h"
#include "client/menu/VideoListView.h"
#include "client/keyboard/VirtualKeyboardGbl.h"
#include "client/keyboard/VirtualKeyboardPanel.h"
#include "client/keyboard/VirtualKeyboardView.h"

#include <QAbstractButton>
#include <QLineEdit>

// Drives the controller with real clicks on the panel's keys and reads the results from the
// keyboard, the control bar and the callbacks. The docked keyboard belongs to the root container;
// the pop-up one is held by the controller.
class TestKeyboardHosting : public QObject
{
    Q_OBJECT

    MainView* root = nullptr;
    MainController* controller() const { return root->controller(); }
    VirtualKeyboardView* keyboard() const { return root->virtualKeyboard; }
    // Both conditions are needed: the bar must take part in the layout and not be hidden.
    // isHidden() looks at the bar's own flag, so a parent that is not shown does not matter.
    bool barShown() const
    {
        return MainView::includeInLayout(root->playerControl) && !root->playerControl->isHidden();
    }
    // Looks up one key per character by its label, so the text may only use characters the panel
    // has keys for.
    void type(const QString& keys)
    {
        for (QChar c : keys)
            QTest::mouseClick(keyboard()->panel()->key(QString(c)), Qt::LeftButton);
    }
    void enter() { QTest::mouseClick(keyboard()->panel()->key(QStringLiteral("done")), Qt::LeftButton); }

private Q_SLOTS:
    void init()
    {
        freshStart();
        setEdition({});
        root = openRoot();
        // The start-up sets it to whether this is a device; these tests act as one.
        MainController::isVirtualKeyboard = true;
    }
    // The flag is static and outlives the root, so it is set back here for offDevicesNothingOpens,
    // even when that test fails halfway.
    void cleanup()
    {
        closeRoot();
        MainController::isVirtualKeyboard = true;
    }

    void offDevicesNothingOpens()
    {
        MainController::isVirtualKeyboard = false;
        TextBox box(root);
        controller()->openKeyboard(&box);
        QVERIFY(!keyboard()->isVisible());
        controller()->openKeyboardPopUp(&box);
        // The pop-up is made when needed, so a refused opening leaves the pointer null; the docked
        // one exists anyway and is checked by visibility.
        QVERIFY(!controller()->virtualKeyboard);
    }

    // A second opening while the keyboard is up moves it to the new field but keeps the callbacks
    // of the first call.
    void retargetingKeepsTheFirstCallsCallbacks()
    {
        // Parented to the root but on the stack: they are destroyed at the end of this function,
        // before cleanup() deletes the root, so nothing is deleted twice.
        TextBox first(root), second(root);
        first.setText(QStringLiteral("ab"));
        second.setText(QStringLiteral("1234"));
        second.setPrompt(QStringLiteral("PIN"));
        second.setDisplayAsPassword(true);
        second.setRestrict(QStringLiteral("0-9"));
        QList<QPair<bool, QString>> firstClosed;
        int secondClosed = 0;
        // Needed for the later checks to mean anything: the bar has to be there to be hidden and
        // brought back.
        QVERIFY(barShown());
        controller()->openKeyboard(&first, QStringLiteral("Done"),
                                   [&](bool commit, const QString& t) { firstClosed.append({commit, t}); });
        QVERIFY(keyboard()->isVisible());
        QVERIFY(!barShown());
        // The first field has no restriction and gets letters; the second, limited to 0-9, gets
        // the number page.
        QCOMPARE(keyboard()->currentState(), KeyboardTarget::LOWERCASE_PAGE);
        QVERIFY(!keyboard()->displaySendButton());
        controller()->openKeyboard(&second, QStringLiteral("OK"),
                                   [&](bool, const QString&) { ++secondClosed; });
        // Text, prompt, password display, page and enter label all follow the second field.
        QCOMPARE(keyboard()->textInput()->text(), QStringLiteral("1234"));
        QCOMPARE(keyboard()->prompt(), QStringLiteral("PIN"));
        QVERIFY(keyboard()->displayAsPassword());
        QCOMPARE(keyboard()->currentState(), KeyboardTarget::NUMBER_PAGE);
        QCOMPARE(keyboard()->enterText(), QStringLiteral("OK"));
        controller()->closeKeyboard();
        QVERIFY(!keyboard()->isVisible());
        QCOMPARE(firstClosed.size(), 1);
        // closeKeyboard() reports commit as false, and only to the first call's callback.
        QVERIFY(!firstClosed.first().first);
        QCOMPARE(secondClosed, 0);
        QVERIFY(barShown());
        // Closed: the next opening registers its own callbacks.
        controller()->openKeyboard(&second, QString(), [&](bool, const QString&) { ++secondClosed; });
        // An empty enter text falls back to "Done" and does not keep the "OK" of the last opening.
        QCOMPARE(keyboard()->enterText(), QStringLiteral("Done"));
        controller()->closeKeyboard();
        QCOMPARE(secondClosed, 1);
        QCOMPARE(firstClosed.size(), 1);
    }

    // With no target the keyboard starts empty and uses the enter text as its prompt. The close
    // callback is left empty, so closing has to cope without one.
    void withoutTargetAndWithSend()
    {
        QStringList sent;
        int opened = 0;
        // Hidden beforehand, so that closing must restore the earlier state and not simply show
        // the bar.
        root->setControlBarShown(false);
        controller()->openKeyboard(nullptr, QStringLiteral("Send"), {},
                                   [&](const QString& t) { sent.append(t); }, [&] { ++opened; });
        QCOMPARE(opened, 1);
        QCOMPARE(keyboard()->prompt(), QStringLiteral("Send"));
        QVERIFY(keyboard()->textInput()->text().isEmpty());
        QVERIFY(keyboard()->displaySendButton());
        type(QStringLiteral("hi"));
        // Send hands over the typed text through its own callback, without the enter key.
        QTest::mouseClick(keyboard()->btSend(), Qt::LeftButton);
        QCOMPARE(sent, QStringList{QStringLiteral("hi")});
        controller()->closeKeyboard();
        QVERIFY(!barShown()); // it was hidden before the opening
    }

    // The pop-up differs from the docked keyboard in three ways shown here: it leaves the control
    // bar alone, refuses a second opening and keeps its last enter label.
    void popUpKeyboard()
    {
        TextBox box(root);
        box.setRestrict(QStringLiteral("0-9"));
        int opened = 0, closed = 0;
        controller()->openKeyboardPopUp(&box, QStringLiteral("Go"), [&](bool commit, const QString&) {
            // Inside a lambda QVERIFY returns only from the lambda. A failure is still recorded,
            // and closed then stays at 0.
            QVERIFY(!commit);
            ++closed;
        }, {}, [&] { ++opened; });
        VirtualKeyboardGbl* popUp = controller()->virtualKeyboard;
        QVERIFY(popUp && popUp->isOpen());
        QCOMPARE(popUp->currentState(), KeyboardTarget::NUMBER_PAGE);
        QCOMPARE(popUp->enterText(), QStringLiteral("Go"));
        QVERIFY(barShown()); // the bar is not touched
        controller()->openKeyboardPopUp(&box, QStringLiteral("Again"), {}, {}, [&] { ++opened; });
        QCOMPARE(popUp->enterText(), QStringLiteral("Go")); // refused while open
        // The refused call must not run its opened callback either, so the count stays at 1.
        QCOMPARE(opened, 1);
        controller()->closeKeyboardPopUp();
        QVERIFY(!popUp->isOpen());
        QCOMPARE(closed, 1);
        // Without an enter text the key keeps its label; the keyboard is reused.
        controller()->openKeyboardPopUp(&box);
        QCOMPARE(controller()->virtualKeyboard, popUp);
        QCOMPARE(popUp->enterText(), QStringLiteral("Go"));
        controller()->closeKeyboardPopUp();
        // The first opening's close callback is not kept for the second, which passed none.
        QCOMPARE(closed, 1);
    }

    // Covers both ways into a search, the dialog and the search field, each with a commit and with
    // a case that must not list anything.
    void searchesReachTheProductList()
    {
        IconButton* toggle = root->playerControl->btnSearch;
        toggle->setChecked(true);
        controller()->showSearchDialog();
        QCOMPARE(keyboard()->prompt(), key("search"));
        type(QStringLiteral("news"));
        enter();
        QCOMPARE(root->currentState(), MainView::videoListState);
        QCOMPARE(root->videoListView->searchKey, QStringLiteral("news"));
        QVERIFY(!toggle->isChecked());

        // A committed empty search lists nothing but clears the toggle.
        root->setCurrentState(QString());
        toggle->setChecked(true);
        controller()->showSearchDialog();
        // Enter with nothing typed. The "news" of the search before must not be left in the
        // keyboard, or the list would open again.
        enter();
        QCOMPARE(root->currentState(), MainView::defaultState);
        QVERIFY(!toggle->isChecked());

        // From the search field: its text is searched, then it is cleared and hidden.
        root->searchBox->show();
        root->searchBox->setText(QStringLiteral("sport"));
        controller()->doSearchDialog();
        // The field's text is carried into the keyboard, so enter alone is enough to search for
        // it.
        QCOMPARE(keyboard()->textInput()->text(), QStringLiteral("sport"));
        enter();
        QCOMPARE(root->currentState(), MainView::videoListState);
        QCOMPARE(root->videoListView->searchKey, QStringLiteral("sport"));
        QVERIFY(root->searchBox->text().isEmpty());
        QVERIFY(!root->searchBox->isVisible());
        QVERIFY(!root->videoListView->backContainer->isVisible());
        // Closed without commit, nothing more happens.
        root->setCurrentState(QString());
        root->searchBox->setText(QStringLiteral("x"));
        controller()->doSearchDialog();
        controller()->closeKeyboard();
        // The state was reset just before, so staying at the default shows that no search ran; the
        // field also keeps its text, unlike after a commit.
        QCOMPARE(root->currentState(), MainView::defaultState);
        QCOMPARE(root->searchBox->text(), QStringLiteral("x"));
    }
};

QTEST_MAIN(TestKeyboardHosting)
#include "tst_KeyboardHosting.moc"
