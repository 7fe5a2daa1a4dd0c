// The user menu: its entries by sign-in state and features, the screens it opens, its
// listeners on the profile form and the settings panel, and taps on its background.
#include "UserMenuTestSupport.h"
#include "client/account/UserInvitationView.h"
#include "client/chat/IndexView.h"
#include "client/components/IconButton.h"
#include "client/media/PlayerControl.h"
#include "client/info/CustomPlayerView.h"
#include "client/account/CustomerMenuView.h"
#include "client/account/ParentalView.h"
#include "client/account/ProfileView.h"
#include "client/account/SettingView.h"

#include <QListView>
#include <QRadioButton>

using Entries = QList<CustomerMenuView::Entry>;
// Lets QtTest and QVariant handle the list as a value type.
Q_DECLARE_METATYPE(Entries)

namespace {
// Reduces entries to their ids in menu order, so a comparison checks order as well as presence. A
// blank id stays in the list as an empty string.
QStringList ids(const Entries& entries)
{
    QStringList out;
    for (const auto& e : entries)
        out << e.menu_id;
    return out;
}
} // namespace

// Each test gets a new root container from init(), so the helpers reach the menu through root at
// the time of the call and no pointer is kept from one test to the next.
class TestCustomerMenu : public QObject
{
    Q_OBJECT

    MainView* root = nullptr;
    CustomerMenuView* menu() const { return root->customerMenuView; }

    // The point is in w's own coordinates, so the caller decides which widget's margin is hit.
    void tapBackground(QWidget* w, QPoint at)
    {
        QTest::mouseClick(w, Qt::LeftButton, {}, at);
    }

private Q_SLOTS:
    // QtTest runs this before every data row too. The saved language and the edition are cleared
    // before the root is built, so it starts without what the last test left behind.
    void init()
    {
        freshStart();
        LanguageManager::instance().saveLanguage(std::nullopt);
        setEdition({});
        root = openRoot();
    }
    // Runs after a failed test as well, so the root never leaks into the next one.
    void cleanup() { closeRoot(); }

    // Each row pairs a sign-in state and a feature list with the exact ids expected, in order.
    void entriesByEditionAndSignIn_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QStringList>("features");
        QTest::addColumn<QStringList>("expected");
        const QStringList all = {"payment_type",     "ecommerce_demo", "enabled_parental",
                                 "promocode_list",   "reference_user", "fids"};
        QTest::newRow("nobody, no features")
            << false << QStringList{} << QStringList{"login", "settings", "about"};
        // Of the six features only two add entries when nobody is signed in: reference_user adds
        // one, fids adds a blank one and myflight, which makes 3 + 1 + 2 = 6.
        QTest::newRow("nobody, every feature")
            << false << all
            << QStringList{"login", "settings", "about", "reference_user", "", "myflight"};
        QTest::newRow("signed in, no features")
            << true << QStringList{} << QStringList{"login", "myactivity", "settings", "about"};
        // Signed in, there are four basic entries, one for each of the first five features and two
        // for fids: 4 + 5 + 2 = 11. The entries do not follow the order of the feature list.
        QTest::newRow("signed in, every feature")
            << true << all
            << QStringList{"login",  "paymenttype", "myactivity", "mycart",
                           "parental", "settings",  "about",      "mypromo",
                           "reference_user", "",   "myflight"};
    }
    void entriesByEditionAndSignIn()
    {
        QFETCH(bool, signedIn);
        QFETCH(QStringList, features);
        QFETCH(QStringList, expected);
        setEdition(features);
        if (signedIn)
            signIn();
        // The root was built in init() with no features, so the menu has to be initialised again
        // to take in this row's edition and customer.
        menu()->init();
        const Entries entries = menu()->menuArray();
        QCOMPARE(ids(entries), expected);
        QCOMPARE(entries.first().title, signedIn ? key("profile") : key("login"));
        // The list widget's model must agree with the array, blank entry included.
        QCOMPARE(menu()->menuList->model()->rowCount(), expected.size());
        // The blank entry sits just before My Flight and has no title either.
        if (expected.contains(QStringLiteral("myflight"))) {
            QCOMPARE(entries.value(entries.size() - 2).title, QString());
            QCOMPARE(entries.last().title, QStringLiteral("My Flight"));
        }
        // Guards the title check above: it would prove nothing if both keys gave the same text or
        // an empty one.
        QVERIFY(!key("profile").isEmpty() && key("profile") != key("login"));
    }

    // After the first init() the menu is not initialised again here; the later changes have to
    // come through its listeners on the profile form.
    void profileEventsRebuildTheEntries()
    {
        setEdition({QStringLiteral("payment_type")});
        menu()->init();
        QCOMPARE(menu()->menuArray().first().title, key("login"));
        // Set by hand so that the check after the logout sees a real change from true to false.
        root->chatComponent->isLoggedIn = true;
        signIn();
        // signIn() only stores the customer. The event, sent here in place of a real login through
        // the form, is what tells the menu.
        menu()->profileView->dispatchEvent(Event(ProfileView::LoginSuccess));
        QCOMPARE(menu()->menuArray().first().title, key("profile"));
        QVERIFY(ids(menu()->menuArray()).contains(QStringLiteral("paymenttype")));

        menu()->profileView->logout();
        QCOMPARE(ids(menu()->menuArray()), (QStringList{"login", "settings", "about"}));
        QVERIFY(!root->chatComponent->isLoggedIn); // the chat panel was told
    }

    // The referral page opens signed out too: an inviter's code goes in before signing in.
    void referralEntryOpensSignedInOrNot()
    {
        setEdition({QStringLiteral("reference_user")});
        menu()->init();
        menu()->selectMenu(QStringLiteral("reference_user"));
        QCOMPARE(menu()->currentState(), CustomerMenuView::invitationUserState);
        QVERIFY(menu()->invitationUserView);
        QCOMPARE(menu()->shownScreen(), menu()->invitationUserView);
        // The expected row is looked up by id, so the check does not depend on where the entry
        // stands.
        QCOMPARE(menu()->selectedIndex(), menu()->getMenuIndex(QStringLiteral("reference_user")));

        // Signs in and initialises the menu again, then repeats the choice to cover the other
        // state.
        signIn();
        menu()->init();
        menu()->selectMenu(QStringLiteral("reference_user"));
        QCOMPARE(menu()->currentState(), CustomerMenuView::invitationUserState);
    }

    // Walks one menu through several choices in a row, so each step starts from the state the last
    // one left.
    void choosingEntriesOpensTheirScreens()
    {
        setEdition({QStringLiteral("enabled_parental"), QStringLiteral("fids")});
        signIn();
        menu()->init();

        // Features off: the referral entry is not there and nothing happens.
        menu()->selectMenu(QStringLiteral("reference_user"));
        QCOMPARE(menu()->currentState(), CustomerMenuView::defaultState);
        QVERIFY(!menu()->invitationUserView);

        menu()->selectMenu(QStringLiteral("login"));
        QCOMPARE(menu()->currentState(), CustomerMenuView::profileState);
        QCOMPARE(menu()->shownScreen(), menu()->profileView);
        QCOMPARE(menu()->selectedIndex(), 0);

        // The parental screen is made on first use: null before the entry is chosen, set after it.
        QVERIFY(!menu()->parentalView);
        menu()->selectMenu(QStringLiteral("parental"));
        ParentalView* parental = menu()->parentalView;
        QVERIFY(parental);
        QCOMPARE(menu()->shownScreen(), static_cast<QWidget*>(parental));
        // Goes to another screen and back, so that the pointer comparison shows the same screen is
        // used again and not a new one built.
        menu()->selectMenu(QStringLiteral("about"));
        menu()->selectMenu(QStringLiteral("parental"));
        QCOMPARE(menu()->parentalView, parental); // kept

        // My Flight opens in the player area; the menu keeps its state and no row is chosen.
        menu()->selectMenu(QStringLiteral("myflight"));
        QCOMPARE(root->customPlayer->currentState(), CustomPlayerView::myFlightState);
        QVERIFY(root->customPlayer->isVisible());
        // Still the parental state from the step before, although the selected row has been
        // cleared.
        QCOMPARE(menu()->currentState(), CustomerMenuView::parentalState);
        QCOMPARE(menu()->selectedIndex(), -1);

        // A tap on a row chooses it.
        const int settings = menu()->getMenuIndex(QStringLiteral("settings"));
        // Checking the user button is what shows the menu. The wait lets it become visible before
        // the row's rectangle is used for a click.
        root->playerControl->btnUser->setChecked(true);
        QTRY_VERIFY(menu()->isVisible());
        const QRect row = menu()->menuList->visualRect(menu()->menuList->model()->index(settings, 0));
        QTest::mouseClick(menu()->menuList->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(menu()->currentState(), CustomerMenuView::settingState);
        QCOMPARE(menu()->shownScreen(), menu()->settingView);
    }

    // Two taps close things one level at a time: the first leaves the screen but keeps the menu,
    // the second closes the menu.
    void backgroundTaps()
    {
        root->playerControl->btnUser->setChecked(true);
        QTRY_VERIFY(menu()->isVisible());
        menu()->selectMenu(QStringLiteral("settings"));
        // Found by object name, so renaming that widget breaks the test here.
        QWidget* area = menu()->findChild<QWidget*>(QStringLiteral("screenArea"));
        QVERIFY(area && area->isVisible());
        // The margin of the screen area returns to the list alone.
        tapBackground(area, QPoint(2, 2));
        QCOMPARE(menu()->currentState(), CustomerMenuView::defaultState);
        QCOMPARE(menu()->selectedIndex(), -1);
        QVERIFY(root->playerControl->btnUser->isChecked());
        // The panel's own margin, with no screen shown, closes the menu.
        tapBackground(menu(), QPoint(4, menu()->height() - 4));
        QVERIFY(!root->playerControl->btnUser->isChecked());
        // The button changes at once; hiding the menu may take a while, so this check waits.
        QTRY_VERIFY(!menu()->isVisible());
    }

    // Compares the last row as well as the first, so relabelling only the top of the list would
    // not pass.
    void languageChangeRelabelsEveryRow()
    {
        menu()->init();
        const QString english = menu()->menuArray().last().title;
        menu()->settingView->langOpt2->click();
        QCOMPARE(LanguageManager::instance().getLanguage().value, QStringLiteral("ja_JP"));
        // key() translates into the language current at the call, so this expects the new
        // language's text.
        QCOMPARE(menu()->menuArray().first().title, key("login"));
        QVERIFY(menu()->menuArray().last().title != english);
        // Also checks what the list displays, not just the array behind it.
        QCOMPARE(menu()->menuList->model()->index(0, 0).data().toString(), key("login"));
        // Switching back must bring the first title again, which shows the change works in both
        // directions.
        menu()->settingView->langOpt1->click();
        QCOMPARE(menu()->menuArray().last().title, english);
    }

    // Takes pictures of the full menu and two of its screens. Without an output folder it still
    // walks through them, and usermenuShot returns true each time.
    void review()
    {
        setEdition({"payment_type", "ecommerce_demo", "enabled_parental", "promocode_list",
                    "reference_user", "fids"});
        signIn();
        menu()->init();
        root->playerControl->btnUser->setChecked(true);
        QTRY_VERIFY(menu()->isVisible());
        menu()->setSelectedIndex(0);
        QVERIFY(usermenuShot(root, QStringLiteral("usermenu_entries")));
        menu()->selectMenu(QStringLiteral("settings"));
        QVERIFY(usermenuShot(root, QStringLiteral("usermenu_settings")));
        menu()->selectMenu(QStringLiteral("about"));
        QVERIFY(usermenuShot(root, QStringLiteral("usermenu_about")));
    }
};

QTEST_MAIN(TestCustomerMenu)
#include "tst_CustomerMenu.moc"
