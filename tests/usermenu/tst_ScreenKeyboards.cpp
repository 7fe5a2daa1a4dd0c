// The account, commerce and chat screens hand their fields to the controller's keyboards:
// typing on the hosted keyboard reaches the tapped field, in the layout or over a pop-up.
#include "PlanWizard.h"
#include "UserMenuTestSupport.h"
#include "client/account/CardFields.h"
#include "client/chat/Chat.h"
#include "client/chat/IndexView.h"
#include "client/components/IconButton.h"
#include "client/components/TextBox.h"
#include "client/media/PipView.h"
#include "client/media/PlayerControl.h"
#include "client/media/StreamItem.h"
#include "client/account/CustomerMenuView.h"
#include "client/account/LoginHotelDialog.h"
#include "client/account/MyActivityView.h"
#include "client/account/ParentalView.h"
#include "client/account/PaymentDialog.h"
#include "client/account/PaymentTypeForm.h"
#include "client/account/ProfileView.h"
#include "client/account/UserInvitationView.h"
#include "client/keyboard/VirtualKeyboardGbl.h"
#include "client/keyboard/VirtualKeyboardPanel.h"
#include "client/keyboard/VirtualKeyboardView.h"
#include "foundation/services/CustomerServices.h"

#include <QAbstractButton>
#include <QJsonDocument>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// The screen under test and the field a viewer taps on it.
struct Screen
{
    // Null when the root container owns the screen. A dialog made for the row is held here, so it
    // lives until the test function returns, which is before cleanup() closes the root.
    std::unique_ptr<QWidget> owned; // screens the test makes itself
    TextBox* field = nullptr;
};

using MakeScreen = std::function<Screen(MainView*)>;

// Switches the customer menu to the given state and picks the field out of the screen it then
// shows. The cast is unchecked, so T must be the view type that belongs to that state. fieldOf is
// a plain function pointer, so callers can pass only lambdas without captures.
template <class T> Screen inMenu(MainView* root, const QString& state, TextBox* (*fieldOf)(T*))
{
    CustomerMenuView* menu = root->customerMenuView;
    menu->setCurrentState(state);
    return {nullptr, fieldOf(static_cast<T*>(menu->shownScreen()))};
}

// A dialog opened over the root container.
template <class Dialog> std::unique_ptr<Dialog> opened(MainView* root)
{
    // The caller owns the dialog, so it has to keep the pointer for as long as it uses a field
    // inside it.
    auto d = std::make_unique<Dialog>(root);
    d->open(root, false);
    return d;
}

// The plan wizard up to its provider fields.
Screen wizardField(MainView* root)
{
    auto w = planWizard(root);
    // Read before the move below, which leaves w empty. A wizard without fields gives a null box,
    // and the QVERIFY on screen.field then fails the row.
    TextBox* box = w->fields().isEmpty() ? nullptr : w->fields().first().first;
    return {std::move(w), box};
}

} // namespace

// Runs against a new root container for each function and each data row: init() builds it and
// cleanup() closes it. The tests emit a field's tapped signal themselves, so they cover the path
// from that signal to the keyboard and back to the field's text, not the mouse handling before it.
class TestScreenKeyboards : public QObject
{
    Q_OBJECT

    MainView* root = nullptr;
    MainController* controller() const { return root->controller(); }

    // Clicks the panel's keys one character at a time. A missing key records a failure and leaves
    // only this helper; the calling test carries on to its own checks.
    static void type(VirtualKeyboardPanel* panel, const QString& keys)
    {
        for (QChar c : keys) {
            QAbstractButton* key = panel->key(QString(c));
            QVERIFY2(key, qPrintable(u"no key "_s + c));
            QTest::mouseClick(key, Qt::LeftButton);
        }
    }

private Q_SLOTS:
    void init()
    {
        freshStart();
        // The edition and the signed-in customer are in place before openRoot(), so the root
        // container starts with them.
        setEdition({u"reference_user"_s, u"payment_type"_s, u"enabled_parental"_s});
        signIn();
        root = openRoot();
        // A static flag, so its value outlives the root container and has to be set for each test.
        MainController::isVirtualKeyboard = true;
    }
    void cleanup()
    {
        closeRoot();
        MainController::isVirtualKeyboard = true;
    }

    // Each row carries a function that makes the screen instead of a finished screen, because the
    // root container it needs is built by init() just before the row runs. popUp tells which of
    // the two keyboards must answer, and enterText is the label expected on its enter key.
    void typingReachesTheField_data()
    {
        QTest::addColumn<MakeScreen>("make");
        QTest::addColumn<bool>("popUp");
        QTest::addColumn<QString>("enterText");
        QTest::addColumn<QString>("typed");
        const QString done = u"Done"_s;
        QTest::newRow("login form") << MakeScreen([](MainView* r) {
            return inMenu<ProfileView>(r, CustomerMenuView::profileState,
                                       [](ProfileView* v) { return v->fullname; });
        }) << false << done << u"ana"_s;
        QTest::newRow("parental") << MakeScreen([](MainView* r) {
            return inMenu<ParentalView>(r, CustomerMenuView::parentalState,
                                        [](ParentalView* v) { return v->txtPassword; });
        }) << false << done << u"pin"_s;
        QTest::newRow("referral page") << MakeScreen([](MainView* r) {
            return inMenu<UserInvitationView>(r, CustomerMenuView::invitationUserState,
                                              [](UserInvitationView* v) { return v->txtRealName; });
        }) << false << done << u"ana"_s;
        QTest::newRow("payment-type form") << MakeScreen([](MainView* r) {
            return inMenu<PaymentTypeForm>(r, CustomerMenuView::paymentTypeState,
                                           [](PaymentTypeForm* v) { return v->card->cardNumber; });
        }) << false << done << u"4111"_s;
        QTest::newRow("public chat") << MakeScreen([](MainView* r) {
            return Screen{nullptr, r->chatComponent->publicChat->textInput_txt};
        }) << false << done << u"hi"_s;
        QTest::newRow("hotel dialog") << MakeScreen([](MainView* r) {
            auto d = opened<LoginHotelDialog>(r);
            TextBox* f = d->txtUserName;
            return Screen{std::move(d), f};
        }) << true << done << u"ana"_s;
        QTest::newRow("purchase dialog card") << MakeScreen([](MainView* r) {
            auto d = opened<PaymentDialog>(r);
            TextBox* f = d->card->cardNumber;
            return Screen{std::move(d), f};
        }) << true << done << u"4111"_s;
        QTest::newRow("purchase dialog sign-in") << MakeScreen([](MainView* r) {
            auto d = opened<PaymentDialog>(r);
            TextBox* f = d->signIn->password;
            return Screen{std::move(d), f};
        }) << true << done << u"pw"_s;
        // The wizard leaves the enter key's label as it was.
        QTest::newRow("plan wizard") << MakeScreen(&wizardField) << true << QString() << u"ana"_s;
    }

    void typingReachesTheField()
    {
        QFETCH(MakeScreen, make);
        QFETCH(bool, popUp);
        QFETCH(QString, enterText);
        QFETCH(QString, typed);
        Screen screen = make(root);
        QVERIFY(screen.field);
        // The field starts empty, so the comparison at the end sees nothing but the typed keys.
        screen.field->setText(QString());
        Q_EMIT screen.field->tapped();
        // Read after the tap, and may be null on rows that need no pop-up keyboard; the in-layout
        // branch accepts both a null and a closed one.
        VirtualKeyboardGbl* popUpKeyboard = controller()->virtualKeyboard;
        if (popUp) {
            QVERIFY(popUpKeyboard && popUpKeyboard->isOpen());
            QVERIFY(!root->virtualKeyboard->isVisible());
            // An empty enterText means that the label is not checked.
            if (!enterText.isEmpty())
                QCOMPARE(popUpKeyboard->enterText(), enterText);
            type(popUpKeyboard->panel(), typed);
        } else {
            QVERIFY(root->virtualKeyboard->isVisible());
            QVERIFY(!popUpKeyboard || !popUpKeyboard->isOpen());
            QCOMPARE(root->virtualKeyboard->enterText(), enterText);
            type(root->virtualKeyboard->panel(), typed);
        }
        // The text must match exactly: for "4111" the keys 4, 1, 1 and 1 are clicked, and the card
        // field has to hold those four characters with no grouping added.
        QCOMPARE(screen.field->text(), typed);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        if (tag == u"referral page"_s || tag == u"hotel dialog"_s) {
            // What a viewer sees while typing, in the layout and over a dialog.
            if (tag == u"referral page"_s)
                root->playerControl->btnUser->setChecked(true);
            // The picture is named after the row, with spaces replaced: "hotel dialog" gives
            // keyboard_hotel_dialog.
            QVERIFY(usermenuShot(root, u"keyboard_"_s + QString(tag).replace(u' ', u'_')));
        }
        // For the root's own screens owned is null, qobject_cast passes the null on, and the else
        // branch closes the keyboard through the controller.
        if (auto* dialog = qobject_cast<PopUpContainer*>(screen.owned.get())) {
            // The pop-up keyboard goes with its dialog.
            dialog->close(false);
            QVERIFY(!popUpKeyboard->isOpen());
        } else {
            controller()->closeKeyboard();
        }
    }

    void lockedFieldsOpenNoKeyboard()
    {
        // The edition record is changed before the page is shown and read again through setData()
        // below, so the page reflects this value when the tap arrives.
        AppsServices::getInstance()->apps->referral_number = Text(u"expired"_s);
        Screen page =
            inMenu<UserInvitationView>(root, CustomerMenuView::invitationUserState,
                                       [](UserInvitationView* v) { return v->txtRefCode; });
        static_cast<UserInvitationView*>(root->customerMenuView->shownScreen())->setData();
        // The signal is emitted directly, so the tap arrives even if the locked field would not
        // react to a mouse. What is tested is that no keyboard follows from it.
        Q_EMIT page.field->tapped();
        QVERIFY(!root->virtualKeyboard->isVisible());
    }

    void publicChatSendsFromTheKeyboard()
    {
        chat::Chat* chat = root->chatComponent->publicChat;
        Q_EMIT chat->textInput_txt->tapped();
        QVERIFY(root->virtualKeyboard->isVisible());
        // isVisibleTo(chat) asks whether the frame itself is hidden inside the chat. isVisible()
        // would also be false when the chat panel is not on screen, and would prove nothing here.
        QVERIFY(!chat->textFrame->isVisibleTo(chat));
        QVERIFY(root->virtualKeyboard->displaySendButton());
        controller()->closeKeyboard();
        // Closing the keyboard has to bring the chat's own text row back, or the viewer is left
        // without an input.
        QVERIFY(chat->textFrame->isVisibleTo(chat));
    }

    void historyPictureInPictureGoesToTheController()
    {
        const QByteArray row = R"({"channel_id":"101","channel_name":"Pelma One",
            "channel_type_id":"2","product_id":"101"})";
        // The list is filled before the view is created, with a single product, so row 0 is the
        // only valid index for playPipRow().
        CustomerServices::getInstance()->customerHistoryList =
            QJsonArray{QJsonDocument::fromJson(row).object()};
        MyActivityView history(root);
        history.playPipRow(0);
        // The view is not attached to any menu state here; the check is that the stream reached
        // the controller that belongs to the root.
        QVERIFY(controller()->pendingPipStream());
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so its meta-object code has to be pulled in
// by the .moc include that follows.
QTEST_MAIN(TestScreenKeyboards)
#include "tst_ScreenKeyboards.moc"
