// The account screens against the stand-in: the login form and its account states, the
// parental rating, the viewing history and the hotel-guest greeting.
#include "AccountTestSupport.h"
#include "ReviewBackdrop.h"
#include "ReviewShot.h"
#include "client/account/MyActivityView.h"
#include "client/account/ParentalView.h"
#include "client/account/PromoDialog.h"
#include "client/components/TextBox.h"
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/media/PlayerControl.h"
#include "client/views/AlertDialog.h"
#include "client/account/LoginHotelDialog.h"
#include "client/views/PopUpContainer.h"
#include "client/account/ProfileView.h"
#include "client/views/ReminderView.h"
#include "client/views/TermConditionDialog.h"
#include "foundation/services/CustomerServices.h"

#include <QDirIterator>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QString tr_(const QString& key)
{
    // Looks the text up at run time, so expected notices follow the locale chain set by
    // AccountEnvironment instead of fixed wording.
    return LanguageManager::instance().getTranslation(key);
}

// Every file of the plain store holding the text.
QStringList plainFilesHolding(const QString& dir, const QString& text)
{
    QStringList found;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // Matches the UTF-8 bytes of the text. A file that cannot be opened is skipped, and a
        // folder without files gives an empty list.
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(text.toUtf8()))
            found << f.fileName();
    }
    return found;
}

// Records the five ProfileView result events in arrival order, so a test can compare which ones
// fired and in what sequence. The listeners capture this, so the object has to stay alive and in
// place while the watched source can still dispatch.
struct Events
{
    QStringList types;
    void watch(EventDispatcher& source, QObject* context)
    {
        for (const QString& t : {ProfileView::LoginSuccess, ProfileView::SignupSuccess,
                                 ProfileView::LogoutSuccess, ProfileView::LoginMorikSuccess,
                                 ProfileView::LoginMorikFailed})
            source.addEventListener(t, [this](const Event& e) { types << e.type(); }, context);
    }
};

} // namespace

class TestAccountScreens : public QObject
{
    Q_OBJECT

    std::unique_ptr<AccountEnvironment> env;
    // Parent for the pop-ups under test, which are then found through findChildren(). It is sized
    // but not shown.
    QWidget root;

    StandinServer& server() { return env->server(); }
    QString path(const QString& p) const { return env->path(p); }
    // Has to match the storage/data_dir that AccountEnvironment sets, or the searches for leaked
    // passwords would look in the wrong folder.
    QString dataDir() const { return env->m_root.filePath(u"data"_s); }

    // Waits until the notice is no longer the wait notice.
    static bool settled(ReminderView* reminder)
    {
        // The wait notice must already be showing when this is called. Otherwise the condition
        // holds at once and the caller goes on before the answer has arrived.
        return waitUntil([reminder] { return reminder->text() != tr_(u"pleasewait"_s); });
    }

    // Logs in from the login form as the stand-in's demo customer.
    static void loginAs(ProfileView& view, const QString& password)
    {
        // Returns as soon as the request is started; the caller waits for the answer through
        // settled() or the recorded events.
        view.setCurrentState(ProfileView::loginState);
        view.email->setText(u"demo@pelma.test"_s);
        view.password->setText(password);
        view.login();
    }

    void setFeatures(const QStringList& features)
    {
        // Changes the shared Apps object, so the list stays in force until the next init() empties
        // it.
        AppsServices::getInstance()->apps.value()->featureList = std::optional(features);
    }

private Q_SLOTS:
    void initTestCase()
    {
        TraceCapture::install();
        env = std::make_unique<AccountEnvironment>();
        Settings& s = Settings::instance();
        s.set(u"chat/server_domain"_s, env->standin.baseUrl());
        s.set(u"chat/basic_user"_s, u"kavro"_s);
        s.set(u"chat/basic_password"_s, env->standin.password());
        root.resize(1280, 720);
        // Dialogs that the views open by themselves, such as the promo pop-up, are looked up under
        // this widget.
        PopUpContainer::setRootContainer(&root);
    }

    void init()
    {
        // Stores customer 4711 again and clears the trace lines, so a password found in the trace
        // comes from the current row.
        env->reset();
        setFeatures({});
        // This flag and the two service fields below are global state that a test may change.
        // Resetting them here keeps one test's login or chat setting out of the next.
        MainController::CHAT_MORIK_ENABLED = false;
        CustomerServices::getInstance()->customer = nullptr;
        CustomerServices::getInstance()->customerHistoryList = QJsonArray();
    }

    void cleanupTestCase() { TraceCapture::uninstall(); }

    // A login answer: accepted, refused and failed, and what each leaves stored.
    void login_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("behaviour"); // 0 fixture or answer, 1 not JSON, 2 dropped
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("notice");
        // The customer id left in the store. Each row starts with 4711: an accepted login replaces
        // it with 1001, while a received answer that is no sign-in, even one that is not JSON,
        // leaves no customer at all.
        QTest::addColumn<QString>("storedId");
        QTest::newRow("accepted") << QByteArray() << 0 << true << QString() << u"1001"_s;
        QTest::newRow("refused with message")
            << J("{'rcode':0,'message':'Wrong e-mail or password'}") << 0 << false
            << u"Wrong e-mail or password"_s << QString();
        // A sign-in needs rcode 1 and a customer id.
        QTest::newRow("no rcode") << J("{'customer_id':'1001','message':'Who are you?'}") << 0
                                  << false << u"Who are you?"_s << QString();
        // The answer has an id but the wrong rcode and no message, so the notice falls back to the
        // general request error.
        QTest::newRow("rcode 2") << J("{'rcode':2,'customer_id':'1001'}") << 0 << false
                                 << tr_(u"httprequesterror"_s) << QString();
        QTest::newRow("rcode 1 without id") << J("{'rcode':1,'customer_id':''}") << 0 << false
                                            << tr_(u"httprequesterror"_s) << QString();
        // The decoder's message.
        QTest::newRow("not JSON") << QByteArray() << 1 << false << u"illegal value"_s
                                  << QString();
        // A transport failure changes nothing stored.
        QTest::newRow("dropped") << QByteArray() << 2 << false << tr_(u"httprequesterror"_s)
                                 << u"4711"_s;
    }

    void login()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, behaviour);
        QFETCH(bool, signedIn);
        QFETCH(QString, notice);
        QFETCH(QString, storedId);
        const QString loginPath = path(u"customer/login"_s);
        if (!answer.isEmpty())
            server().setAnswer(loginPath, answer);
        // The last field makes the reply something other than JSON, the second drops the
        // connection; both match the key of the behaviour column.
        if (behaviour == 1)
            server().setBehaviour(loginPath, StandinBehaviour{0, false, 0, true});
        if (behaviour == 2)
            server().setBehaviour(loginPath, StandinBehaviour{0, true, 0, false});

        ProfileView view;
        Events events;
        events.watch(view, this);
        // A view made while 4711 is stored starts on the profile, as logoutClearsBoth() checks.
        // The empty state name brings it to the login form.
        view.setCurrentState(QString());
        QCOMPARE(view.currentState(), ProfileView::loginState);
        view.email->setText(u"Demo@Pelma.test"_s); // the login tests no address
        view.password->setText(u"S3cret pw!"_s);
        view.login();
        // Read before the event loop runs again, so login() itself must have set the wait notice.
        // settled() relies on that.
        QCOMPARE(view.reminder->text(), tr_(u"pleasewait"_s));
        QVERIFY(settled(view.reminder));

        const StandinRequest sent = server().lastRequestTo(loginPath);
        // Values must arrive as typed: the capitals of the address and the space and exclamation
        // mark of the password have to survive form encoding.
        QCOMPARE(sent.fields.value(u"email"_s), u"Demo@Pelma.test"_s);
        QCOMPARE(sent.fields.value(u"password"_s), u"S3cret pw!"_s);
        QCOMPARE(sent.fields.value(u"army_login"_s), u"0"_s);
        QCOMPARE(view.reminder->text(), notice);
        QCOMPARE(view.currentState(), signedIn ? ProfileView::profileState : ProfileView::loginState);
        QCOMPARE(events.types, signedIn ? QStringList{ProfileView::LoginSuccess} : QStringList());
        const CustomerPtr stored = UserActivity::getInstance()->getCustomer();
        // A cleared store gives a null customer, which is compared as an empty id.
        QCOMPARE(stored ? stored->customer_id.value().toString() : QString(), storedId);
        if (signedIn) {
            // The typed password has to be stored with the customer, since the parental screen
            // later compares its own password box with it.
            QCOMPARE(stored->password.value().toString(), u"S3cret pw!"_s);
            QCOMPARE(CustomerServices::getInstance()->customer.value(), view.customer());
        }
        // The password is kept only in the encrypted store, never traced.
        QVERIFY(plainFilesHolding(dataDir(), u"S3cret pw!"_s).isEmpty());
        QVERIFY(!TraceCapture::contains(u"S3cret pw!"_s));
    }

    void loginNeedsBoth()
    {
        ProfileView view;
        view.setCurrentState(ProfileView::loginState);
        // One pair lacks the address and the other the password; both must end in the same notice.
        for (const auto& [mail, pass] : {std::pair{u""_s, u"pw"_s}, std::pair{u"a@b.cd"_s, u""_s}}) {
            view.email->setText(mail);
            view.password->setText(pass);
            view.login();
            QCOMPARE(view.reminder->text(), tr_(u"insertuidandpas"_s));
        }
        // A request would leave through the event loop. Without this pause the check below would
        // pass even if one had just been started.
        QTest::qWait(50);
        QVERIFY(server().requestsTo(path(u"customer/login"_s)).isEmpty());
    }

    // The checks of each account state: the first failing one is shown, nothing is sent.
    void formChecks_data()
    {
        QTest::addColumn<QString>("state");
        // The list has seven entries in the order in which formChecks() fills its boxes. Values
        // that the state's checks do not reach are left empty.
        QTest::addColumn<QStringList>("fields"); // email, name, mobile, birthday, old, new, confirm
        QTest::addColumn<QString>("notice");
        const QString su = ProfileView::signupState;
        const QString good = u"ana@example.id"_s;
        // A lone space counts as no address, so the "required" notice wins over the format notice.
        QTest::newRow("signup no email") << su << QStringList{u" "_s, u"Ana"_s, u""_s, u""_s, u""_s, u"secret1"_s, u"secret1"_s} << tr_(u"emailisrequired"_s);
        // The box holds a valid address after other text. It must still be refused, so the pattern
        // has to cover the whole box instead of finding an address inside it.
        QTest::newRow("signup address in junk") << su << QStringList{u"x ana@example.id"_s, u"Ana"_s, u""_s, u""_s, u""_s, u"secret1"_s, u"secret1"_s} << tr_(u"invalidemailformat"_s);
        QTest::newRow("signup name of spaces") << su << QStringList{good, u"   "_s, u""_s, u""_s, u""_s, u"secret1"_s, u"secret1"_s} << tr_(u"nameisrequired"_s);
        QTest::newRow("signup bad date") << su << QStringList{good, u"Ana"_s, u""_s, u"1990-01-31"_s, u""_s, u"secret1"_s, u"secret1"_s} << u"format dd-mm-yyyy"_s;
        // 31-02-1990 has the right shape but February has no such day, so the check must validate
        // the date itself as well as the pattern.
        QTest::newRow("signup impossible date") << su << QStringList{good, u"Ana"_s, u""_s, u"31-02-1990"_s, u""_s, u"secret1"_s, u"secret1"_s} << u"format dd-mm-yyyy"_s;
        // Six characters are typed but three of them are trailing spaces. The length is taken
        // without those, so "abc   " counts as 3 and falls under the minimum of 6.
        QTest::newRow("signup short password") << su << QStringList{good, u"Ana"_s, u""_s, u""_s, u""_s, u"abc   "_s, u"abc   "_s} << tr_(u"passwordsixchar"_s);
        QTest::newRow("signup retype differs") << su << QStringList{good, u"Ana"_s, u""_s, u""_s, u""_s, u"secret1"_s, u"secret2"_s} << tr_(u"invalidandretypepassword"_s);
        const QString fp = ProfileView::forgetPasswordState;
        QTest::newRow("forget no email") << fp << QStringList{u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s} << tr_(u"emailisrequired"_s);
        // The address has an @ but no dot in the part after it, which the format check refuses.
        QTest::newRow("forget bad email") << fp << QStringList{u"ana@example"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s} << tr_(u"invalidemailformat"_s);
        const QString ep = ProfileView::editProfileState;
        QTest::newRow("edit empty name") << ep << QStringList{good, u""_s, u"0811"_s, u""_s, u""_s, u""_s, u""_s} << tr_(u"nameisrequired"_s);
        // The sign-up rows leave the mobile number empty and still reach later checks, such as the
        // one for the date. The edit form does require it.
        QTest::newRow("edit empty mobile") << ep << QStringList{good, u"Ana"_s, u""_s, u""_s, u""_s, u""_s, u""_s} << tr_(u"mobilenoisrequired"_s);
        const QString cp = ProfileView::changePasswordState;
        QTest::newRow("change no old") << cp << QStringList{good, u""_s, u""_s, u""_s, u""_s, u"secret1"_s, u"secret1"_s} << tr_(u"oldpasswordrequired"_s);
        QTest::newRow("change short") << cp << QStringList{good, u""_s, u""_s, u""_s, u"old"_s, u"12345"_s, u"12345"_s} << tr_(u"passwordsixchar"_s);
        // The old password "old" has three characters and draws no length notice, so the minimum
        // of six applies to the new one alone.
        QTest::newRow("change retype differs") << cp << QStringList{good, u""_s, u""_s, u""_s, u"old"_s, u"secret1"_s, u"secret9"_s} << tr_(u"invalidandretypepassword"_s);
    }

    void formChecks()
    {
        QFETCH(QString, state);
        QFETCH(QStringList, fields);
        QFETCH(QString, notice);
        ProfileView view;
        // The state is set before the boxes are filled. Entering the edit state loads the stored
        // customer into them, as submits() checks for the name, and would overwrite the row's
        // values.
        view.setCurrentState(state);
        // Same order as the fields column, so fields.at(i) belongs to boxes[i]. A new field needs
        // this array, the loop bound of 7 and each data row changed together.
        TextBox* boxes[] = {view.email, view.fullname, view.mobileno, view.birthday,
                            view.oldpassword, view.password, view.confirmpassword};
        for (int i = 0; i < 7; ++i)
            boxes[i]->setText(fields.at(i));
        view.btnSubmit->click();
        QCOMPARE(view.reminder->text(), notice);
        QTest::qWait(50);
        // The whole request log must be empty, not just one path, because the rows cover four
        // different operations.
        QVERIFY(server().requests().isEmpty());
        QCOMPARE(view.currentState(), state);
    }

    // Each account submit with an accepted, a refused and a failed answer.
    void submits_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("answer"); // 0 accepted (fixture), 1 refused, 2 dropped
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("after");
        const QString fail = tr_(u"httprequesterror"_s);
        const QString refusal = u"Not today"_s;
        // One entry per form, expanded to three rows by the loop below. A refused and a failed
        // submit share refusedAfter, since both leave the user on the form they came from.
        const struct
        {
            QString state, op, okNotice, okAfter, refusedAfter;
        } ops[] = {
            {ProfileView::signupState, u"customer/signup"_s, u"Registration success"_s,
             ProfileView::profileState, ProfileView::signupState},
            {ProfileView::forgetPasswordState, u"customer/forget_password"_s,
             u"A new password was sent"_s, ProfileView::loginState,
             ProfileView::forgetPasswordState},
            {ProfileView::editProfileState, u"customer/update_profile"_s, u"Profile updated"_s,
             ProfileView::editProfileState, ProfileView::editProfileState},
            {ProfileView::changePasswordState, u"customer/change_password"_s,
             u"Password changed"_s, ProfileView::changePasswordState,
             ProfileView::changePasswordState},
        };
        for (const auto& o : ops) {
            // The part after the slash names the rows, so customer/signup gives "signup accepted",
            // "signup refused" and "signup failed".
            const QByteArray name = o.op.section(u'/', 1).toUtf8();
            // newRow() keeps its own copy of the tag, so the temporary byte array need not outlive
            // the statement.
            QTest::newRow(QByteArray(name + " accepted").constData())
                << o.state << o.op << 0 << o.okNotice << o.okAfter;
            QTest::newRow(QByteArray(name + " refused").constData())
                << o.state << o.op << 1 << refusal << o.refusedAfter;
            QTest::newRow(QByteArray(name + " failed").constData())
                << o.state << o.op << 2 << fail << o.refusedAfter;
        }
    }

    void submits()
    {
        QFETCH(QString, state);
        QFETCH(QString, op);
        QFETCH(int, answer);
        QFETCH(QString, notice);
        QFETCH(QString, after);
        const QString opPath = path(op);
        if (op == u"customer/forget_password"_s)
            server().setAnswer(opPath, J("{'rcode':1,'message':'A new password was sent'}"));
        if (op == u"customer/update_profile"_s)
            server().setAnswer(opPath, J("{'rcode':1,'message':'Profile updated'}"));
        // Has to follow the accepted answers above: for the same path the answer set last is the
        // one sent, and a refused row needs this one.
        if (answer == 1)
            server().setAnswer(opPath, J("{'rcode':0,'message':'Not today'}"));
        if (answer == 2)
            server().setBehaviour(opPath, StandinBehaviour{0, true, 0, false});

        ProfileView view; // the stored customer 4711 is signed in
        Events events;
        events.watch(view, this);
        view.setCurrentState(state);
        if (state == ProfileView::signupState) {
            view.email->setText(u"Neo@Example.ID"_s);
            view.fullname->setText(u"Neo"_s);
            // An empty birthday is allowed and must be sent as an empty birthdate, which is
            // checked further down.
            view.birthday->setText(u""_s);
            // Seven characters with the trailing space and six without it, so the password just
            // meets the minimum. The space must still reach the server and the store.
            view.password->setText(u"sixsix "_s);
            view.confirmpassword->setText(u"sixsix "_s);
        } else if (state == ProfileView::forgetPasswordState) {
            view.email->setText(u"ana@example.id"_s);
        } else if (state == ProfileView::editProfileState) {
            // The edit form starts from the stored customer, so the name is already there before
            // the test changes it.
            QCOMPARE(view.fullname->text(), u"Ana"_s);
            view.fullname->setText(u"Ana Edited"_s);
            // The stored gender is F. Choosing the other option makes the M in the request proof
            // that the button was read.
            view.genderOpt0->setChecked(true);
        } else {
            view.oldpassword->setText(u"pw-4711"_s);
            view.password->setText(u"newer-pw"_s);
            view.confirmpassword->setText(u"newer-pw"_s);
        }
        view.btnSubmit->click();
        QCOMPARE(view.reminder->text(), tr_(u"pleasewait"_s));
        QVERIFY(settled(view.reminder));
        QCOMPARE(view.reminder->text(), notice);
        QCOMPARE(view.currentState(), after);
        QVERIFY(server().lastRequestTo(opPath).method == u"POST"_s);
        const StandinRequest sent = server().lastRequestTo(opPath);
        const CustomerPtr stored = UserActivity::getInstance()->getCustomer();
        // In contrast to a refused login, no outcome of these four operations leaves the store
        // without a customer.
        QVERIFY(stored);

        if (op == u"customer/signup"_s) {
            QCOMPARE(sent.fields.value(u"password"_s), u"sixsix "_s); // sent as typed
            QCOMPARE(sent.fields.value(u"gender"_s), u"F"_s);         // neither option chosen
            QCOMPARE(sent.fields.value(u"birthdate"_s), QString());
            QCOMPARE(events.types, answer == 0 ? QStringList{ProfileView::SignupSuccess}
                                               : QStringList());
            // An accepted sign-up replaces 4711 by the new customer 1002. A refused or dropped one
            // keeps 4711 signed in.
            QCOMPARE(stored->customer_id.value().toString(), answer == 0 ? u"1002"_s : u"4711"_s);
            if (answer == 0) {
                QCOMPARE(stored->password.value().toString(), u"sixsix "_s);
                QCOMPARE(stored->gender.value().toString(), u"F"_s);
            }
        } else if (op == u"customer/update_profile"_s) {
            QCOMPARE(sent.fields.value(u"customer_id"_s), u"4711"_s);
            QCOMPARE(sent.fields.value(u"email"_s), u"ana@example.id"_s);
            QCOMPARE(sent.fields.value(u"gender"_s), u"M"_s);
            // Only an accepted edit is stored; the boxes keep it either way.
            QCOMPARE(stored->display_name.value().toString(),
                     answer == 0 ? u"Ana Edited"_s : u"Ana"_s);
            // The form keeps the edited name after a refusal, so the user can submit again without
            // retyping it.
            QCOMPARE(view.fullname->text(), u"Ana Edited"_s);
            // The accepted answer carries just rcode and message, so the stored record has to be
            // updated from the form while its password is carried over.
            QCOMPARE(stored->password.value().toString(), u"pw-4711"_s);
        } else if (op == u"customer/change_password"_s) {
            // The old password goes out as password and the new one as new_password. Swapping the
            // two would still send a complete request, so both are compared.
            QCOMPARE(sent.fields.value(u"password"_s), u"pw-4711"_s);
            QCOMPARE(sent.fields.value(u"new_password"_s), u"newer-pw"_s);
            QCOMPARE(stored->password.value().toString(),
                     answer == 0 ? u"newer-pw"_s : u"pw-4711"_s);
        } else {
            // The address stays in its box when the form moves on to the login state, ready for
            // use with the new password.
            QCOMPARE(view.email->text(), u"ana@example.id"_s);
            QCOMPARE(stored->customer_id.value().toString(), u"4711"_s);
        }
        // The three passwords are searched for in each row, used or not. pw-4711 always matters
        // because init() stores it with the customer beforehand.
        for (const QString secret : {u"sixsix "_s, u"newer-pw"_s, u"pw-4711"_s}) {
            QVERIFY(!TraceCapture::contains(secret));
            QVERIFY(plainFilesHolding(dataDir(), secret).isEmpty());
        }
    }

    // A late answer of a request the form left behind is not taken.
    void lateAnswerDropped()
    {
        const QString loginPath = path(u"customer/login"_s);
        // The third field holds the login answer back for 300 ms, which gives the form time to
        // move on and send its second request.
        server().setBehaviour(loginPath, StandinBehaviour{0, false, 300, false});
        ProfileView view;
        Events events;
        events.watch(view, this);
        loginAs(view, u"first"_s);
        view.setCurrentState(ProfileView::forgetPasswordState);
        view.email->setText(u"ana@example.id"_s);
        view.btnSubmit->click();
        // This wait ends with the answer to the password request, which is not delayed; the login
        // answer is still on its way.
        QVERIFY(settled(view.reminder));
        // 500 ms outlasts the 300 ms delay, so the late login answer has had time to arrive before
        // the checks. Checking earlier would prove nothing about it.
        QTest::qWait(500);
        // Shows that the login request did reach the server, so the missing event below means its
        // answer was dropped, not that it was never sent.
        QCOMPARE(server().requestsTo(loginPath).size(), 1);
        QCOMPARE(events.types, QStringList());
        QCOMPARE(view.currentState(), ProfileView::loginState); // from the accepted request
        // Had the late answer been taken, the stored id would now be 1001.
        QCOMPARE(UserActivity::getInstance()->getCustomer()->customer_id.value().toString(),
                 u"4711"_s);
    }

    void storedAcrossRestart()
    {
        // Removes the customer stored by init(), so that the first view opens on the login form
        // and the login is what fills the store.
        UserActivity::getInstance()->saveCustomer(nullptr);
        {
            // The inner block destroys the first view before the reload, so the second view has to
            // get its customer from the store.
            ProfileView view;
            QCOMPARE(view.currentState(), ProfileView::loginState);
            loginAs(view, u"kept only secret"_s);
            QVERIFY(settled(view.reminder));
        }
        UserActivity::getInstance()->reload(); // as after a restart
        ProfileView again;
        // With a stored customer a new view opens on the profile, without any login call.
        QCOMPARE(again.currentState(), ProfileView::profileState);
        QCOMPARE(again.customer()->customer_id.value().toString(), u"1001"_s);
        QCOMPARE(again.customer()->password.value().toString(), u"kept only secret"_s);
        QVERIFY(again.details->text().contains(u"Demo Viewer"_s));
        // The first secrets is the environment's pointer to the memory store, the second that
        // store's contents. Finding the password here and not in the plain files shows where it
        // was put.
        QVERIFY(env->secrets->secrets.values().contains(u"kept only secret"_s));
        QVERIFY(plainFilesHolding(dataDir(), u"kept only secret"_s).isEmpty());
    }

    void logoutClearsBoth()
    {
        // Adds a chat account beside customer 4711 from init(), so the test can show that one
        // logout removes both.
        UserActivity::getInstance()->saveMorikUser(O("{'account_id':'9','password':'chatpw'}"));
        ProfileView view;
        Events events;
        events.watch(view, this);
        QCOMPARE(view.currentState(), ProfileView::profileState);
        view.btnSubmit->click(); // the profile's button logs out
        // Read directly after the click, without a wait: logging out is complete when the button's
        // handler returns.
        QCOMPARE(view.currentState(), ProfileView::loginState);
        QCOMPARE(events.types, QStringList{ProfileView::LogoutSuccess});
        QVERIFY(!UserActivity::getInstance()->getCustomer());
        QVERIFY(!UserActivity::getInstance()->getMorikUser());
        QTest::qWait(50);
        // Logging out is purely local, so the server must have seen no request even after the
        // pause.
        QVERIFY(server().requests().isEmpty());
    }

    // With the social chat on, the chat account logs in with the customer's e-mail and
    // the typed password.
    void chatLoginFollows()
    {
        MainController::CHAT_MORIK_ENABLED = true;
        // With the promo feature on, the missing pop-up at the end is due to this being a login.
        // With it off, that check would pass for the wrong reason.
        setFeatures({u"promocode_list"_s});
        ProfileView view;
        Events events;
        events.watch(view, this);
        loginAs(view, u"chat-and-tv"_s);
        // Waits for the events and not for the notice, because the outcome of the second login is
        // reported by its own event.
        QVERIFY(waitUntil([&] { return events.types.size() == 2; }));
        QCOMPARE(events.types,
                 (QStringList{ProfileView::LoginSuccess, ProfileView::LoginMorikSuccess}));
        const StandinRequest chat = server().lastRequestTo(u"/1.0/api/users/authentication/kavro"_s);
        // Accepts the address either percent-encoded in the raw body, where @ is %40, or as a
        // decoded field, so the check does not depend on how the body was parsed.
        QVERIFY(QString::fromUtf8(chat.body).contains(u"demo%40pelma.test"_s) ||
                chat.fields.values().contains(u"demo@pelma.test"_s));
        // A login opens no promo pop-up.
        QVERIFY(root.findChildren<PromoDialog*>().isEmpty());
        QVERIFY(!TraceCapture::contains(u"chat-and-tv"_s));
    }

    void promoAfterSignup_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accepted") << true;
        QTest::newRow("refused") << false;
    }

    void promoAfterSignup()
    {
        QFETCH(bool, accepted);
        setFeatures({u"promocode_list"_s});
        if (!accepted)
            server().setAnswer(path(u"customer/signup"_s), J("{'rcode':0,'message':'Taken'}"));
        ProfileView view;
        view.setCurrentState(ProfileView::signupState);
        view.email->setText(u"new@pelma.test"_s);
        view.fullname->setText(u"New"_s);
        view.password->setText(u"secret1"_s);
        view.confirmpassword->setText(u"secret1"_s);
        view.signup();
        QVERIFY(settled(view.reminder));
        // The promo code comes from a further request after the sign-up has settled, so the
        // accepted row waits again. The refused row has nothing to wait for; 200 ms gives an
        // unwanted dialog time to appear.
        if (accepted)
            QVERIFY(waitUntil([&] { return !root.findChildren<PromoDialog*>().isEmpty(); }));
        else
            QTest::qWait(200);
        const QList<PromoDialog*> dialogs = root.findChildren<PromoDialog*>();
        QCOMPARE(dialogs.size(), accepted ? 1 : 0);
        // Counts the requests as well as the dialogs, so a refused sign-up must not even ask for a
        // code.
        QCOMPARE(server().requestsTo(path(u"customer/get_customer_promo_code"_s)).size(),
                 accepted ? 1 : 0);
        if (!accepted)
            return;
        PromoDialog* promo = dialogs.first();
        QCOMPARE(promo->promoCode(), u"PELMA7"_s);
        QVERIFY(promo->isOpen());
        promo->termsLink()->click();
        const QList<TermConditionDialog*> terms = root.findChildren<TermConditionDialog*>();
        QCOMPARE(terms.size(), 1);
        QVERIFY(terms.first()->isOpen());
        // Closing the terms must close just that dialog; the promo dialog that opened it stays.
        terms.first()->button()->click();
        QVERIFY(promo->isOpen());
        // Closing also removes the dialog from the widget tree, possibly a little later, hence the
        // polling below. The promo pointer must not be used after this line.
        promo->btnClose()->click();
        QVERIFY(waitUntil([&] { return root.findChildren<PromoDialog*>().isEmpty(); }));
    }

    void parentalLoadAndSave()
    {
        const QString list = path(u"parental/parental_list"_s);
        const QString save = path(u"parental/parental_save"_s);
        // The current rating is a number here, the rows' ids texts; two rows match.
        server().setAnswer(list, J("{'rcode':1,'parental_id':2,'parental_list':["
                                   "{'parental_id':'1','parental_name':'All ages'},"
                                   "{'parental_id':'2','parental_name':'13+'},"
                                   "{'parental_id':'2','parental_name':'13+ again'},"
                                   "{'parental_id':'3','parental_name':'18+'}]}"));
        ParentalView view;
        view.init();
        QVERIFY(settled(view.reminder));
        QCOMPARE(view.parentalList().size(), 4);
        // The current rating 2 matches rows 1 and 2, and the last match is taken. It also has to
        // match although one side is a number and the other a text.
        QCOMPARE(view.selectedIdx(), 2);
        // selectedIdx() is the remembered row and chosenRow() the ticked one. They part when the
        // user picks a row and has not yet saved it, as the following steps do.
        QCOMPARE(view.chosenRow(), 2);
        QCOMPARE(view.reminder->text(), QString());

        // Shown again: nothing is sent, the remembered row is selected again.
        view.choose(0);
        view.txtPassword->setText(u"typed"_s);
        view.init();
        // Showing the screen again must empty the password box, so a password typed earlier does
        // not linger there.
        QCOMPARE(view.txtPassword->text(), QString());
        QCOMPARE(view.chosenRow(), 2);
        QCOMPARE(server().requestsTo(list).size(), 1);

        // Picks the row with id 3. The choice stays ticked through the refusals below and is what
        // the accepted save finally sends.
        view.choose(3);
        // These are decided in the view against the stored password pw-4711. Spaces alone count as
        // missing, a leading space before the right password makes it wrong, and so does one
        // different digit; the comparison does not trim.
        const struct
        {
            QString typed, notice;
        } refusals[] = {{u"   "_s, tr_(u"passwordrequired"_s)},
                        {u" pw-4711"_s, tr_(u"invalidpassword"_s)},
                        {u"pw-4712"_s, tr_(u"invalidpassword"_s)}};
        for (const auto& r : refusals) {
            view.txtPassword->setText(r.typed);
            view.btSave->click();
            QCOMPARE(view.reminder->text(), r.notice);
        }
        // Gives a wrongly started save time to reach the server before the log is read.
        QTest::qWait(50);
        QVERIFY(server().requestsTo(save).isEmpty());

        // Refused by the server: the box and the remembered row stay.
        server().setAnswer(save, J("{'rcode':0,'parental_list':''}"));
        view.txtPassword->setText(u"pw-4711"_s);
        view.btSave->click();
        QVERIFY(settled(view.reminder));
        // The refusal has no message, so the general request error is shown.
        QCOMPARE(view.reminder->text(), tr_(u"httprequesterror"_s));
        QCOMPARE(view.txtPassword->text(), u"pw-4711"_s);
        QCOMPARE(view.selectedIdx(), 2);

        // Drops the scripted refusal and the scripted list alike. The view keeps the four rows it
        // has already loaded, so the save still refers to them.
        server().clearAnswers();
        // The box still holds pw-4711 from the refused attempt, so a second click is enough.
        view.btSave->click();
        QVERIFY(settled(view.reminder));
        QCOMPARE(server().lastRequestTo(save).fields.value(u"parental_id"_s), u"3"_s);
        // The password is compared locally and must not travel with the request.
        QVERIFY(!QString::fromUtf8(server().lastRequestTo(save).body).contains(u"pw-4711"_s));
        // The saved row is labelled 18+, so this text cannot be that row's own label.
        QCOMPARE(view.reminder->text(), u"13+"_s);
        QCOMPARE(view.selectedIdx(), 3);
        QCOMPARE(view.txtPassword->text(), QString());

        // A language change loads again and ticks the current rating.
        server().setAnswer(list, J("{'rcode':1,'parental_id':'3','parental_list':["
                                   "{'parental_id':'1','parental_name':'Semua umur'},"
                                   "{'parental_id':'3','parental_name':'18+'}]}"));
        // Loads even though rows are present, where init() would skip the request.
        view.getParentalList();
        QVERIFY(settled(view.reminder));
        // Id 3 is now row 1 of a list of two. The old index 3 would lie outside it, so the
        // position has to be worked out from the id after each load.
        QCOMPARE(view.selectedIdx(), 1);
        QCOMPARE(ParentalView::labelOf(view.parentalList().at(0).toObject()), u"Semua umur"_s);
    }

    void parentalLoadFails()
    {
        const QString list = path(u"parental/parental_list"_s);
        // A bare refusal without a message or a list leaves the view empty and shows the general
        // error.
        server().setAnswer(list, J("{'rcode':0}"));
        ParentalView view;
        view.init();
        QVERIFY(settled(view.reminder));
        QCOMPARE(view.reminder->text(), tr_(u"httprequesterror"_s));
        QVERIFY(view.parentalList().isEmpty());
        server().clearAnswers();
        server().setBehaviour(list, StandinBehaviour{0, true, 0, false});
        view.init(); // still empty: loads again
        // Both failures end in the same notice, so the text alone could be left over from the
        // first. The request count proves that a second load took place.
        QVERIFY(waitUntil([&] { return server().requestsTo(list).size() == 2; }));
        QVERIFY(settled(view.reminder));
        QCOMPARE(view.reminder->text(), tr_(u"httprequesterror"_s));
    }

    void historyLines_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QStringList>("lines");
        // Type 2 is titled by channel_alias and ignores content_title. The duration 3725 is 1 hour
        // (3600), 2 minutes (120) and 5 seconds, written 01:02.05.
        QTest::newRow("live") << J("{'channel_type_id':'2','channel_alias':'Pelma One',"
                                   "'content_title':'News','res_name':'720p','start_date':"
                                   "'2024-01-05 07:00:00','duration':'3725','mobile_id':'tv-1'}")
                              << QStringList{u"Pelma One"_s, u"Resolution 720p"_s,
                                             u"Time 2024-01-05 07:00:00 [01:02.05]"_s,
                                             u"Watch From tv-1"_s};
        // Type 3 is titled by content_title instead. The type and the duration are numbers here
        // rather than texts, and 59.7 seconds are cut to 59, not rounded up to a minute.
        QTest::newRow("on demand, number types")
            << J("{'channel_type_id':3,'channel_alias':'Films','content_title':'A Film',"
                 "'res_name':'480p','start_date':'d','duration':59.7,'mobile_id':'m'}")
            << QStringList{u"A Film"_s, u"Resolution 480p"_s, u"Time d [00:00.59]"_s,
                           u"Watch From m"_s};
        // 360000 seconds are exactly 100 hours, so the hour part grows to three digits without
        // wrapping. Absent fields leave their label with nothing after it, hence the two spaces in
        // the time line.
        QTest::newRow("hundred hours")
            << J("{'channel_type_id':'8','channel_alias':'Cam','duration':'360000'}")
            << QStringList{u"Cam"_s, u"Resolution "_s, u"Time  [100:00.00]"_s,
                           u"Watch From "_s};
    }

    void historyLines()
    {
        QFETCH(QByteArray, row);
        QFETCH(QStringList, lines);
        QCOMPARE(MyActivityView::linesOf(QJsonDocument::fromJson(row).object()), lines);
    }

    void historyPlay_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("play");   // type/program
        QTest::addColumn<QString>("pip");
        // A live row with schedule type 2 plays as type 3 with content 77 as its program, while
        // the small picture stays on the live channel, type 2 without a program.
        QTest::newRow("live, recorded schedule")
            << J("{'channel_id':'5','channel_type_id':'2','content_id':'77','schedule_type_id':'2'}")
            << u"3/77"_s << u"2/-"_s;
        // Without a schedule type the row counts as live, and its content id is not used as a
        // program.
        QTest::newRow("live, no schedule type")
            << J("{'channel_id':'5','channel_type_id':'2','content_id':'77'}") << u"2/-"_s
            << u"2/-"_s;
        // Schedule type 1 is live as well, and is given as a number to show that both JSON forms
        // are read.
        QTest::newRow("live, schedule type 1")
            << J("{'channel_id':'5','channel_type_id':'1','content_id':'77','schedule_type_id':1}")
            << u"1/-"_s << u"1/-"_s;
        // Type 7 is turned into type 3 with the content as program, for the full and the small
        // picture alike.
        QTest::newRow("radio") << J("{'channel_id':'5','channel_type_id':'7','content_id':'78'}")
                               << u"3/78"_s << u"3/78"_s;
        QTest::newRow("on demand") << J("{'channel_id':'5','channel_type_id':'3','content_id':'79'}")
                                   << u"3/79"_s << u"3/79"_s;
    }

    void historyPlay()
    {
        QFETCH(QByteArray, row);
        QFETCH(QString, play);
        QFETCH(QString, pip);
        // Folds a result into "type/program", with "-" for no program, so one comparison covers
        // both. Every row uses channel 5, and a different id is reported as its own text.
        const auto text = [](const MyActivityView::Playable& p) -> QString {
            if (p.channel->channel_id.value().toString() != u"5"_s)
                return u"wrong channel"_s;
            return QString::number(p.channel->channel_type_id.value()) + u'/' +
                   (p.program ? p.program->program_id.value().toString() : u"-"_s);
        };
        const QJsonObject r = QJsonDocument::fromJson(row).object();
        QCOMPARE(text(MyActivityView::playOf(r)), play);
        QCOMPARE(text(MyActivityView::pipOf(r)), pip);
    }

    void historyScreen()
    {
        const QString history = path(u"customer/customer_history"_s);
        MyActivityView view;
        QList<QPair<ChannelPtr, ProgramPtr>> played;
        // Collects the requests to play in a local list. The view asks for playback by signal, so
        // no player is needed here.
        connect(&view, &MyActivityView::playRequested, this,
                [&](ChannelPtr c, ProgramPtr p) { played.append({c, p}); });
        view.init();
        QCOMPARE(view.reminder->text(), tr_(u"pleasewait"_s));
        QVERIFY(settled(view.reminder));
        QCOMPARE(view.reminder->text(), QString());
        QCOMPARE(server().lastRequestTo(history).fields.value(u"customer_id"_s), u"4711"_s);
        QCOMPARE(view.videoFormatList->model()->rowCount(), 1);
        view.playRow(0);
        QCOMPARE(played.size(), 1);
        QCOMPARE(played.first().first->channel_type_id.value(), 1);

        // The rows stay until the next answer; an empty one empties the list.
        server().setAnswer(history, J("{'rcode':1,'history_list':[]}"));
        // Delays the answer by 200 ms, so the row count read right after init() is still the old
        // 1. Once the empty answer arrives it becomes 0.
        server().setBehaviour(history, StandinBehaviour{0, false, 200, false});
        view.init();
        QCOMPARE(view.videoFormatList->model()->rowCount(), 1);
        QVERIFY(settled(view.reminder));
        QCOMPARE(view.videoFormatList->model()->rowCount(), 0);
        // An empty history is a normal answer and leaves no notice, unlike the dropped connection
        // below.
        QCOMPARE(view.reminder->text(), QString());

        server().setBehaviour(history, StandinBehaviour{0, true, 0, false});
        view.init();
        QVERIFY(settled(view.reminder));
        QCOMPARE(view.reminder->text(), tr_(u"httprequesterror"_s));
    }

    void hotelChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("alert"); // empty: the dialog closes
        // With both boxes empty the alert speaks of the name, so the name is checked before the
        // password.
        QTest::newRow("both empty") << u""_s << u""_s << u"Please input your name"_s;
        QTest::newRow("no password") << u"Ana"_s << u""_s << u"Please input your room password"_s;
        // Two spaces pass as a name because the box is tested without trimming. The sign-up form,
        // by contrast, refuses a name of spaces.
        QTest::newRow("name of spaces") << u"  "_s << u"room"_s << QString();
        QTest::newRow("name and password") << u"Ana"_s << u"room"_s << QString();
    }

    void hotelChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, alert);
        LoginHotelDialog dialog(&root);
        dialog.showDialog(false);
        QVERIFY(dialog.isOpen() && dialog.isModal());
        dialog.txtUserName->setText(name);
        dialog.txtRoomPassword->setText(password);
        dialog.txtEmail->setText(u"not an address"_s); // taken as it stands
        dialog.btnNext->click();
        // The dialog stays open exactly in the rows that expect an alert, and closes when the
        // input is accepted.
        QCOMPARE(dialog.isOpen(), !alert.isEmpty());
        // The alert is a child of the dialog. A null result means none was raised and is compared
        // as an empty text.
        AlertDialog* shown = dialog.findChild<AlertDialog*>();
        QCOMPARE(shown ? shown->message() : QString(), alert);
        // The guest's entries are checked in the dialog alone; nothing is sent to the server.
        QCOMPARE(server().requests().size(), 0);
    }

    void hotelQuit()
    {
        bool exited = false;
        // Makes Yes set a flag instead of ending the test process. The handler refers to a local
        // variable, so it has to be removed before this function returns, which the last line
        // does.
        MainController::setExitHandler([&exited] { exited = true; });
        LoginHotelDialog dialog(&root);
        dialog.showDialog();
        dialog.txtUserName->setText(u"Ana"_s);
        dialog.btnCancel->click();
        AlertDialog* question = dialog.exitAlert();
        QVERIFY(question && question->isOpen() && question->isModal());
        QCOMPARE(question->message(), tr_(u"quitconfirmation"_s));
        // isVisibleTo() asks whether the button would appear if the question did. Plain
        // isVisible() would be false here for any child, because root is not shown.
        QVERIFY(!question->btnClose()->isVisibleTo(question));
        dialog.cancel(); // open already: nothing changes
        // A second cancel while the question is open must not stack another one on top.
        QCOMPARE(dialog.findChildren<AlertDialog*>().size(), 1);
        question->btnNo()->click();
        QVERIFY(!question->isOpen());
        QVERIFY(dialog.isOpen());
        QCOMPARE(dialog.txtUserName->text(), u"Ana"_s);
        dialog.cancel();
        // After No the same question object is opened again, so repeated cancelling does not pile
        // up dialogs.
        QCOMPARE(dialog.exitAlert(), question);
        QVERIFY(!exited);

        // Yes exits through the controller; passing the dialog shows the control bar.
        MainView* main = MainView::getInstance();
        main->resize(1280, 720);
        // The second half needs the real main view, since it checks the control bar; pop-ups are
        // moved there for as long as it lives.
        PopUpContainer::setRootContainer(main);
        // Hidden first, so its presence in the layout at the end shows that passing the dialog
        // brought it back.
        main->setControlBarShown(false);
        {
            // The block ends the dialog's life before main is deleted. An object on the stack must
            // not be left for a parent's destructor to delete.
            LoginHotelDialog next(main);
            next.showDialog();
            QCOMPARE(next.txtUserName->text(), QString()); // a new start, empty fields
            next.cancel();
            next.exitAlert()->btnYes()->click();
            QVERIFY(exited);
            // The exit handler merely set the flag, so the same dialog can go on to test the path
            // with valid entries.
            next.txtUserName->setText(u"Ana"_s);
            next.txtRoomPassword->setText(u"room"_s);
            next.next();
            QVERIFY(!next.isOpen());
            QVERIFY(MainView::includeInLayout(main->playerControl));
        }
        delete main;
        // The container was pointing at the main view that is now gone; later tests need root
        // again.
        PopUpContainer::setRootContainer(&root);
        MainController::setExitHandler({});
    }

    // Pictures of every state and screen for review.
    void review()
    {
        const ReviewShot shot(u"account"_s);
        if (!shot.enabled())
            QSKIP("PELMATV_TEST_OUTPUT is not set");
        QVERIFY(shot.prepare());
        ReviewBackdrop backdrop;
        backdrop.resize(1280, 720);
        backdrop.show();
        // Waits until the window system has exposed the window, so the pictures are not taken
        // before it is ready.
        QVERIFY(QTest::qWaitForWindowExposed(&backdrop));
        PopUpContainer::setRootContainer(&backdrop);
        // setParent() hides a widget, so show() has to come after it. The panel starts at x 760
        // and is 520 wide, which ends at 1280, flush with the backdrop's right edge. The views
        // placed here are locals declared after the backdrop, so they are destroyed before their
        // parent.
        const auto place = [&backdrop](QWidget* w) {
            w->setParent(&backdrop);
            w->setGeometry(760, 0, 520, 720);
            w->show();
        };

        ProfileView profile;
        place(&profile);
        const struct
        {
            QString state, name;
        } states[] = {{ProfileView::loginState, u"profile_login"_s},
                      {ProfileView::signupState, u"profile_signup"_s},
                      {ProfileView::forgetPasswordState, u"profile_forgetpassword"_s},
                      {ProfileView::profileState, u"profile_profile"_s},
                      {ProfileView::editProfileState, u"profile_editprofile"_s},
                      {ProfileView::changePasswordState, u"profile_changepassword"_s}};
        profile.email->setText(u"ana@example.id"_s);
        profile.password->setText(u"secret"_s);
        for (const auto& st : states) {
            profile.setCurrentState(st.state);
            if (st.state == ProfileView::signupState) {
                profile.fullname->setText(u"Ana Sari"_s);
                profile.birthday->setText(u"01-01-1990"_s);
                profile.genderOpt1->setChecked(true);
                profile.password->setText(u"secret"_s);
                // One letter short of the password, so signup() stops at a local check. The
                // picture then shows the form with its notice, and no request is sent.
                profile.confirmpassword->setText(u"secre"_s);
                profile.signup();
                shot.save(&backdrop, st.name);
                // Clears that notice so it does not carry over into the pictures of the states
                // that follow.
                profile.reminder->setText(QString());
                continue;
            }
            shot.save(&backdrop, st.name);
        }
        // The next view takes the same rectangle, so this one must be out of the way.
        profile.hide();

        ParentalView parental;
        place(&parental);
        parental.init();
        QVERIFY(settled(parental.reminder));
        shot.save(&backdrop, u"parental"_s);
        parental.hide();

        // Two scripted rows give one live and one on-demand entry. By the format tested above, the
        // second has a duration of 5430 seconds, shown as 01:30.30.
        server().setAnswer(path(u"customer/customer_history"_s),
                           J("{'rcode':1,'history_list':["
                             "{'channel_id':'11','channel_type_id':'1','channel_alias':'Pelma One',"
                             "'res_name':'480p','start_date':'2024-01-05 07:00:00','duration':'1800',"
                             "'mobile_id':'standin-device-0001','schedule_type_id':'1'},"
                             "{'channel_id':'30','channel_type_id':'3','content_title':'Harbour Lights',"
                             "'content_id':'301','res_name':'720p','start_date':'2024-01-06 20:15:00',"
                             "'duration':'5430','mobile_id':'living-room-tv'}]}"));
        MyActivityView history;
        place(&history);
        history.init();
        QVERIFY(settled(history.reminder));
        // Selects the second row so that the picture includes the look of a selected entry.
        history.videoFormatList->setCurrentIndex(history.videoFormatList->model()->index(1, 0));
        shot.save(&backdrop, u"history"_s);
        history.hide();

        {
            // The block removes the hotel dialog before the promo dialog is drawn on the same
            // backdrop.
            LoginHotelDialog hotel(&backdrop);
            hotel.showDialog();
            hotel.txtRoomNumber->setText(u"412"_s);
            hotel.txtUserName->setText(u"Ana Sari"_s);
            shot.save(&backdrop, u"hotel"_s);
            // Opens the quit question on top of the dialog, as hotelQuit() tests, for a second
            // picture.
            hotel.cancel();
            shot.save(&backdrop, u"hotel_quit"_s);
        }
        {
            // Created on the heap because closing such a dialog also removes it. Here it is not
            // closed through its button, so it is deleted by hand.
            auto* promo = new PromoDialog(&backdrop);
            promo->openDialog(u"PELMA7"_s);
            shot.save(&backdrop, u"promo"_s);
            delete promo;
        }
        // The backdrop is a local and is about to be destroyed, so the pop-ups must stop using it
        // first.
        PopUpContainer::setRootContainer(&root);
    }
};

// Supplies main() with the application object that widgets need and runs the private slots as
// tests. The include below it brings in the generated meta-object code, which a Q_OBJECT class
// declared in a .cpp file needs.
QTEST_MAIN(TestAccountScreens)
#include "tst_AccountScreens.moc"
