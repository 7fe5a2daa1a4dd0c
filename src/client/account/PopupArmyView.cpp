/*
 * Takes a referral code, signs it and sends it to the army service, or leads on to the login form.
 * Progress and results appear in the controller's stream alert, not in the pop-up. Once a code is
 * known, from the stored apps record or from an accepted send, the entry is locked and further
 * sends are ignored. Joining and skipping both close the pop-up.
 */
#include "client/account/PopupArmyView.h"

#include "client/components/IconButton.h"
#include "client/components/KeyboardTarget.h"
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/media/PlayerControl.h"
#include "client/skins/Theme.h"
#include "client/account/CustomerMenuView.h"
#include "client/views/DialogParts.h"
#include "foundation/event/HttpUtilEvent.h"
#include "foundation/services/AppsServices.h"
#include "foundation/services/ArmyServices.h"
#include "foundation/services/CustomerServices.h"
#include "foundation/user/UserActivity.h"
#include "foundation/util/Trace.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {
// Looked up at each use and null while there is no main view; callers then show nothing.
MainController* host()
{
    MainView* root = MainView::existing();
    return root ? root->controller() : nullptr;
}
} // namespace

PopupArmyView::PopupArmyView(QWidget* parent) : PopUpContainer(parent)
{
    QLabel* title = DialogParts::textLabel(Theme::FONT_TITLE, box(), true);
    title->setText(DialogParts::tr(u"referralcodetitle"_s));
    QLabel* text = DialogParts::textLabel(Theme::FONT_BODY, box());
    text->setText(DialogParts::tr(u"referralcodetext"_s));
    txtInputCode = new QLineEdit(box());
    txtInputCode->setObjectName(u"txtInputCode"_s);
    txtInputCode->setFont(Theme::font(Theme::FONT_BODY));
    txtInputCode->setMinimumHeight(48);
    // On devices the pop-up keyboard opens above this pop-up; elsewhere the field is typed into.
    KeyboardTarget::onTap(txtInputCode, [this] { MainController::hostKeyboard(txtInputCode); });
    btnSubmitCode = DialogParts::button(u"send"_s, box());
    btnJoin = DialogParts::button(u"referraljoin"_s, box());
    btnSkip = DialogParts::button(u"skip"_s, box());
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(txtInputCode, 1);
    codeRow->addWidget(btnSubmitCode);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnJoin);
    buttons->addWidget(btnSkip);
    buttons->addStretch();
    setBoxWidth(760);
    boxLayout()->addWidget(title);
    boxLayout()->addWidget(text);
    boxLayout()->addLayout(codeRow);
    boxLayout()->addLayout(buttons);
    connect(btnSubmitCode, &QPushButton::clicked, this, &PopupArmyView::submitReferenceCode);
    connect(btnJoin, &QPushButton::clicked, this, &PopupArmyView::join);
    connect(btnSkip, &QPushButton::clicked, this, &PopupArmyView::skip);

    // The apps record may be absent, which leaves the entry open. A number it already holds is
    // shown and locked whatever its text is.
    const AppsPtr apps = AppsServices::getInstance()->apps;
    if (apps && !apps->referral_number.value().isEmpty())
        lock(apps->referral_number.value());
}

// The flag guards submitReferenceCode even when it is called directly and not through the disabled
// button.
void PopupArmyView::lock(const QString& code)
{
    m_code = code;
    m_acceptsCode = false;
    txtInputCode->setText(code);
    txtInputCode->setEnabled(false);
    btnSubmitCode->setEnabled(false);
}

StreamAlert* PopupArmyView::streamAlert() const
{
    MainController* c = host();
    return c ? c->alertStream() : nullptr;
}

// The two flags are opposites: waiting passes true and false, a result passes false and true.
void PopupArmyView::showResult(const QString& text, bool busy)
{
    if (MainController* c = host())
        c->showStreamAlert(text, busy, !busy);
}

void PopupArmyView::submitReferenceCode()
{
    const QString code = txtInputCode->text(); // signed and sent as typed
    if (code.isEmpty() || !m_acceptsCode)
        return;
    // The signature covers the apps id, the mobile id and the code. The mobile id and code sent
    // below are these same variables, so the request matches what was signed; reading either again
    // could break that.
    const AppsPtr apps = AppsServices::getInstance()->apps;
    const QString mobileId = UserActivity::getInstance()->getMobileId();
    const QString key =
        ArmyServices::requestSignature(apps ? apps->apps_id.toString() : QString(), mobileId, code);
    if (key.isEmpty()) {
        // Unsigned, the service would refuse the code anyway.
        qCWarning(lcTrace) << "Referral code not sent: the signing texts are not configured";
        showResult(DialogParts::tr(u"httprequesterror"_s), false);
        return;
    }
    showResult(DialogParts::tr(u"pleasewait"_s), true);
    const CustomerPtr customer = UserActivity::getInstance()->getCustomer();
    // The handlers are registered by start before saveReferenceCode is called on the service it
    // returns. The code is captured by value, so the one stored later is the one sent, even if the
    // field was edited meanwhile.
    auto* service = m_request.start<ArmyServices>(
        u"HTTPSaveReferenceCodeCompleted"_s,
        [this, code](ArmyServices&, const Event& e) {
            // An event of another type leaves a null value, whose message reads as empty text.
            const auto* carried = dynamic_cast<const HttpUtilEvent*>(&e);
            const QJsonValue a = carried ? carried->response : QJsonValue();
            const QString message = a[u"message"].toString();
            if (CustomerServices::resultCode(a[u"rcode"]) == 1) {
                // The record is fetched anew, since the answer comes later than the send. Writing
                // the number there makes the next PopupArmyView start locked; without a record
                // only this pop-up is locked.
                if (const AppsPtr apps = AppsServices::getInstance()->apps)
                    apps->referral_number = Text(code);
                lock(code);
                // The result comes in a stream alert of its own.
                if (MainController* c = host())
                    c->closeStreamAlert();
            }
            showResult(message.isEmpty() ? DialogParts::tr(u"httprequesterror"_s) : message, false);
        },
        [this]() { showResult(DialogParts::tr(u"httprequesterror"_s), false); });
    service->saveReferenceCode({{u"referral_number"_s, code},
                                {u"mobile_id"_s, mobileId},
                                {u"user_id"_s, customer ? customer->customer_id.value().toString()
                                                        : QString()},
                                {u"encryption_key"_s, key}});
}

// The pop-up closes even when there is no main view to go on to. Otherwise the user button is
// checked first and the customer menu then opens its login entry, each step only if its widget
// exists.
void PopupArmyView::join()
{
    close(false);
    MainView* root = MainView::existing();
    if (!root)
        return;
    if (root->playerControl && root->playerControl->btnUser)
        root->playerControl->btnUser->setChecked(true);
    if (root->customerMenuView)
        root->customerMenuView->selectMenu(u"login"_s);
}

void PopupArmyView::skip()
{
    close(false);
}
