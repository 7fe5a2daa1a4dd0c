/*
 * Builds one scrolling form holding the widgets of the login, sign-up and profile states, and
 * shows the part that belongs to the current one. A state change goes through setCurrentState,
 * which clears or fills the boxes, and then applyState, which sets titles and visibility from a
 * table. The single submit button runs the action of the current state. Notices for waiting,
 * failure and results share one reminder below the form.
 */
#include "client/account/ProfileView.h"

#include "client/components/TextBox.h"
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/skins/ButtonSkin.h"
#include "client/skins/Theme.h"
#include "client/account/CustomerMenuView.h"
#include "client/views/DialogParts.h"
#include "client/views/ReminderView.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/services/CustomerServices.h"
#include "foundation/user/UserActivity.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

using namespace Qt::StringLiterals;

namespace {

// Prompts and link texts are looked up once, in buildForm; the title and the submit label are
// looked up at each applyState.
QString tr_(const QString& key)
{
    return LanguageManager::instance().getTranslation(key);
}

// What one state shows. The names in fields must equal the object names set in buildForm, and
// links must hold targets given to addLink; a name that matches nothing simply shows nothing.
struct StateLook
{
    QString title;
    QString submit;
    QList<QString> fields; // object names shown
    QList<QString> links;  // target states of the links shown
};

// Fields, submit and links of each state, in the order shown.
StateLook lookOf(const QString& state)
{
    if (state == ProfileView::signupState)
        return {u"signup"_s, u"submit"_s,
                {u"email"_s, u"fullname"_s, u"mobileno"_s, u"birthday"_s, u"gender"_s,
                 u"password"_s, u"confirmpassword"_s},
                {ProfileView::loginState}};
    if (state == ProfileView::forgetPasswordState)
        return {u"forgetpassword"_s, u"submit"_s, {u"email"_s}, {ProfileView::loginState}};
    if (state == ProfileView::profileState)
        return {u"myprofile"_s, u"logout"_s, {u"details"_s},
                {ProfileView::editProfileState, ProfileView::changePasswordState,
                 QStringLiteral("reference_user")}};
    if (state == ProfileView::editProfileState)
        return {u"editprofile"_s, u"submit"_s,
                {u"email"_s, u"fullname"_s, u"mobileno"_s, u"birthday"_s, u"gender"_s},
                {ProfileView::profileState}};
    if (state == ProfileView::changePasswordState)
        return {u"changepassword"_s, u"submit"_s,
                {u"oldpassword"_s, u"password"_s, u"confirmpassword"_s},
                {ProfileView::profileState}};
    // The login look also serves any state not matched above.
    return {u"login"_s, u"login"_s, {u"email"_s, u"password"_s},
            {ProfileView::signupState, ProfileView::forgetPasswordState}};
}

} // namespace

// The order matters: init ends in applyState, which uses the boxes, links and button that
// buildForm creates.
ProfileView::ProfileView(QWidget* parent) : PanelFrame(parent)
{
    buildForm();
    init();
}

// Creates the widgets of all states at once; applyState later hides those not wanted. The order of
// the addWidget calls is the order on screen, whatever the order in lookOf.
void ProfileView::buildForm()
{
    // The longest states need more room than a panel has: the form scrolls.
    m_form = new QWidget;
    m_form->setAttribute(Qt::WA_TranslucentBackground);
    m_formLayout = new QVBoxLayout(m_form);
    m_formLayout->setContentsMargins(0, 0, 8, 0);
    QScrollArea* scroll = DialogParts::scroller(m_form, this, QWIDGETSIZE_MAX);
    content()->addWidget(scroll, 1);
    fillHeight();
    // The box is created with the view as parent, but adding it to m_formLayout moves it under
    // m_form. applyState relies on that when it searches the direct children of m_form.
    const auto box = [this](const QString& name, const QString& prompt, bool secret) {
        auto* b = new TextBox(this);
        b->setObjectName(name);
        b->setPrompt(tr_(prompt));
        b->setDisplayAsPassword(secret);
        b->textInput()->setMinimumHeight(46);
        connect(b, &TextBox::tapped, this, [this, b]() {
            Q_EMIT keyboardRequested(b);
            MainController::hostKeyboard(b);
        });
        m_formLayout->addWidget(b);
        return b;
    };
    email = box(u"email"_s, u"email"_s, false);
    fullname = box(u"fullname"_s, u"fullname"_s, false);
    mobileno = box(u"mobileno"_s, u"mobileno"_s, false);
    mobileno->setRestrict(u"0-9+"_s);
    birthday = box(u"birthday"_s, u"birthday"_s, false);

    auto* genderRow = new QWidget(this);
    // The row carries the name, so both options show and hide together as one field.
    genderRow->setObjectName(u"gender"_s);
    auto* gl = new QHBoxLayout(genderRow);
    gl->setContentsMargins(0, 0, 0, 0);
    genderOpt0 = new QRadioButton(tr_(u"male"_s), genderRow);
    genderOpt1 = new QRadioButton(tr_(u"female"_s), genderRow);
    auto* group = new QButtonGroup(genderRow);
    group->addButton(genderOpt0);
    group->addButton(genderOpt1);
    for (QRadioButton* r : {genderOpt0, genderOpt1}) {
        r->setFont(Theme::font(Theme::FONT_BODY));
        r->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::text())));
        gl->addWidget(r);
    }
    gl->addStretch();
    m_formLayout->addWidget(genderRow);

    oldpassword = box(u"oldpassword"_s, u"oldpassword"_s, true);
    password = box(u"password"_s, u"password"_s, true);
    confirmpassword = box(u"confirmpassword"_s, u"confirmpassword"_s, true);

    details = new QLabel(this);
    details->setObjectName(u"details"_s);
    // Plain text keeps customer data from being read as markup: a name holding <b> shows those
    // characters.
    details->setTextFormat(Qt::PlainText);
    details->setWordWrap(true);
    details->setFont(Theme::font(Theme::FONT_BODY));
    details->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::text())));
    m_formLayout->addWidget(details);

    btnSubmit = new QPushButton(this);
    btnSubmit->setObjectName(u"btnSubmit"_s);
    new ButtonSkin(btnSubmit);
    connect(btnSubmit, &QPushButton::clicked, this, &ProfileView::submit);
    m_formLayout->addWidget(btnSubmit);

    addLink(u"signup"_s, signupState);
    addLink(u"forgetpassword"_s, forgetPasswordState);
    addLink(u"editprofile"_s, editProfileState);
    addLink(u"changepassword"_s, changePasswordState);
    addLink(u"referralprogram"_s, QStringLiteral("reference_user"));
    // Two links share the text "back" but differ in target: sign-up and forgotten password return
    // to the login form, profile edit and password change to the profile. At most one of them
    // shows in a state.
    addLink(u"back"_s, loginState);
    addLink(u"back"_s, profileState);

    reminder = new ReminderView(this);
    m_formLayout->addStretch();
    // The reminder goes into the panel's content and not into the scrolled form, so notices stay
    // in view wherever the form is scrolled.
    content()->addWidget(reminder);
}

QPushButton* ProfileView::addLink(const QString& key, const QString& target)
{
    auto* link = new QPushButton(tr_(key), this);
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setFont(Theme::font(Theme::FONT_SMALL));
    link->setStyleSheet(QStringLiteral("QPushButton { color: %1; text-align: left; border: none; }")
                            .arg(Theme::css(Theme::accent())));
    // reference_user is a menu entry and not a view state, so it must not reach setCurrentState,
    // where it would get the login look.
    connect(link, &QPushButton::clicked, this, [this, target]() {
        if (target == QLatin1String("reference_user")) {
            // The customer menu shows its referral entry, when it has one.
            if (MainView* root = MainView::existing(); root && root->customerMenuView)
                root->customerMenuView->selectMenu(target);
        } else
            setCurrentState(target);
    });
    m_formLayout->addWidget(link);
    // The target is stored with the button because applyState decides visibility by target and not
    // by text.
    m_links.append({link, target});
    return link;
}

void ProfileView::init()
{
    // The customer is read before the state is set, since the profile state shows m_customer.
    m_customer = UserActivity::getInstance()->getCustomer();
    setCurrentState(m_customer ? profileState : loginState);
}

// Boxes are cleared or filled only on a real change, so setting the current state again keeps what
// was typed. applyState runs either way, which refreshes the details when the profile is set
// again. Going from login to sign-up empties the passwords but keeps the e-mail already typed.
void ProfileView::setCurrentState(const QString& state)
{
    const QString next = state.isEmpty() ? loginState : state;
    const bool changed = next != m_state;
    m_state = next;
    if (changed) {
        if (m_state == loginState) {
            password->setText(QString());
        } else if (m_state == signupState) {
            password->setText(QString());
            confirmpassword->setText(QString());
        } else if (m_state == changePasswordState) {
            oldpassword->setText(QString());
            password->setText(QString());
            confirmpassword->setText(QString());
        } else if (m_state == editProfileState) {
        // The boxes start from the record; the gender options too.
        const CustomerPtr c = m_customer;
        // Without a customer the boxes become empty, so text typed in another state does not stay
        // behind.
        email->setText(c ? c->email.value().toString() : QString());
        fullname->setText(c ? c->display_name.value().toString() : QString());
        mobileno->setText(c ? c->mobile_no.value().toString() : QString());
        birthday->setText(c ? c->bod.value().toString() : QString());
        const bool male = c && c->gender.value().toString() == QLatin1String("M");
        const bool female = c && c->gender.value().toString() == QLatin1String("F");
        genderOpt0->setChecked(male);
        genderOpt1->setChecked(female);
        }
    }
    applyState();
}

void ProfileView::applyState()
{
    const StateLook look = lookOf(m_state);
    setTitle(tr_(look.title));
    btnSubmit->setText(tr_(look.submit));
    // Only direct children are searched, which leaves the inner widgets of a TextBox or the gender
    // row alone. The name test restricts this loop to fields: the submit button stays visible and
    // the links are handled separately below.
    for (QWidget* w : m_form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QString name = w->objectName();
        if (name == u"email"_s || name == u"fullname"_s || name == u"mobileno"_s ||
            name == u"birthday"_s || name == u"gender"_s || name == u"oldpassword"_s ||
            name == u"password"_s || name == u"confirmpassword"_s || name == u"details"_s)
            w->setVisible(look.fields.contains(name));
    }
    // The box is shared between states, so it has to become editable again on leaving the profile
    // edit.
    email->setEditable(m_state != editProfileState);
    for (const auto& [link, target] : std::as_const(m_links))
        link->setVisible(look.links.contains(target));
    if (m_state == profileState)
        showDetails();
}

// Builds the profile text from m_customer, one line per value. A gender of M or F is shown as its
// translated word, any other value as it stands; no customer clears the label.
void ProfileView::showDetails()
{
    const CustomerPtr c = m_customer;
    if (!c) {
        details->clear();
        return;
    }
    const auto line = [](const QString& key, const QString& value) -> QString {
        return tr_(key) + QStringLiteral(": ") + value;
    };
    const QString g = c->gender.value().toString();
    details->setText(
        QStringList{line(u"fullname"_s, c->display_name.value().toString()),
                    line(u"email"_s, c->email.value().toString()),
                    line(u"mobileno"_s, c->mobile_no.value().toString()),
                    line(u"birthday"_s, c->bod.value().toString()),
                    line(u"gender"_s, g == QLatin1String("M")   ? tr_(u"male"_s)
                                       : g == QLatin1String("F") ? tr_(u"female"_s)
                                                                 : g)}
            .join(QLatin1Char('\n')));
}

// The branches must agree with the submit labels in lookOf: in the profile state the button reads
// "logout" and logs out. A state matched by no branch does nothing.
void ProfileView::submit()
{
    if (m_state == loginState)
        login();
    else if (m_state == signupState)
        signup();
    else if (m_state == forgetPasswordState)
        forgetPassword();
    else if (m_state == profileState)
        logout();
    else if (m_state == editProfileState)
        updateProfile();
    else if (m_state == changePasswordState)
        changePassword();
}

void ProfileView::notice(const QString& text, int timeOut)
{
    reminder->setTimeOut(timeOut);
    reminder->setText(text);
}

void ProfileView::noticeKey(const QString& key)
{
    notice(tr_(key), ReminderView::TIMEOUT_DEFAULT);
}

// The waiting notice is given no end time of its own, so a later notice has to replace it, as
// requestFailed does.
void ProfileView::wait()
{
    notice(tr_(u"pleasewait"_s), ReminderView::INDETERMINATE);
}

void ProfileView::requestFailed()
{
    noticeKey(u"httprequesterror"_s);
}

QString ProfileView::gender() const
{
    return genderOpt0->isChecked() ? QStringLiteral("M") : QStringLiteral("F");
}
