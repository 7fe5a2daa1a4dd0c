/*
 * Builds the referral screen as two scrolling pages, registration and achievement, under a pair of
 * tab buttons, with a notice line below. The constructor creates the widgets first and then fills
 * them from the customer, the apps record and a terms file. The stored referral number steers the
 * code field: while there is none the field can be edited and sent, afterwards it is read-only.
 * Choosing the achievement tab asks for its statistics each time.
 */
#include "client/views/UserInvitationView.h"

#include "client/account/NumberedRowRenderer.h"
#include "client/components/TextBox.h"
#include "client/skins/Theme.h"
#include "client/views/DialogParts.h"
#include "client/views/ReminderView.h"
#include "foundation/services/AppsServices.h"
#include "foundation/user/UserActivity.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>

using namespace Qt::StringLiterals;

namespace {

QLabel* whiteLabel(QWidget* parent, int size = Theme::FONT_SMALL)
{
    QLabel* l = DialogParts::textLabel(size, parent);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setStyleSheet(u"color: #ffffff;"_s);
    return l;
}

} // namespace

UserInvitationView::UserInvitationView(QWidget* parent) : PanelFrame(parent)
{
    setTitle(DialogParts::tr(u"referralprogram"_s));
    auto* tabs = new QHBoxLayout;
    tabRegister = DialogParts::button(QString(), this);
    tabRegister->setText(u"Register"_s);
    tabAchievement = DialogParts::button(QString(), this);
    tabAchievement->setText(u"Achievement"_s);
    for (QPushButton* t : {tabRegister, tabAchievement}) {
        t->setCheckable(true);
        tabs->addWidget(t);
    }
    tabs->addStretch();
    connect(tabRegister, &QPushButton::clicked, this, [this]() { selectTab(0); });
    connect(tabAchievement, &QPushButton::clicked, this, [this]() { selectTab(1); });

    auto* registerPage = new QWidget;
    auto* rl = new QVBoxLayout(registerPage);
    buildRegister(rl);
    m_scroller = DialogParts::scroller(registerPage, this, QWIDGETSIZE_MAX);
    auto* statisticPage = new QWidget;
    auto* sl = new QVBoxLayout(statisticPage);
    buildAchievement(sl);
    m_scrollerStatistic = DialogParts::scroller(statisticPage, this, QWIDGETSIZE_MAX);
    reminder = new ReminderView(this);
    content()->addLayout(tabs);
    content()->addWidget(m_scroller, 1);
    content()->addWidget(m_scrollerStatistic, 1);
    content()->addWidget(reminder);
    fillHeight();

    // These calls stay after both builders: setTermConditions writes to m_termsLabel, and setData
    // fills the fields and shows one of the two scrollers.
    getIntroductionData();
    setTermConditions();
    setData();
}

void UserInvitationView::buildRegister(QVBoxLayout* column)
{
    // Makes one prompted input field. With keyboard set, a tap on it is passed on as
    // keyboardRequested; the customer's own reference code is display only and goes without.
    const auto box = [this](const QString& name, const QString& key, bool keyboard) {
        auto* b = new TextBox(this);
        b->setObjectName(name);
        b->setPrompt(DialogParts::tr(key));
        b->textInput()->setMinimumHeight(46);
        if (keyboard)
            connect(b, &TextBox::tapped, this, [this, b]() {
                // Once a referral number is stored the code field is read-only, so a tap on it
                // asks for no keyboard. The other fields ask on each tap.
                if (b != txtRefCode || !m_referralNumber)
                    Q_EMIT keyboardRequested(b);
            });
        return b;
    };
    txtRefCode = box(u"txtRefCode"_s, u"referralcodetitle"_s, true);
    btSubmitRefCode = DialogParts::button(u"send"_s, this);
    connect(btSubmitRefCode, &QPushButton::clicked, this, [this]() {
        // Sends only while no referral number is stored and the field holds text; otherwise the
        // click does nothing.
        if ((!m_referralNumber || m_referralNumber->isEmpty()) && !txtRefCode->text().isEmpty())
            submitReferenceCode();
    });
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(txtRefCode, 1);
    codeRow->addWidget(btSubmitRefCode);
    column->addLayout(codeRow);

    txtRealName = box(u"txtRealName"_s, u"bankaccountname"_s, true);
    txtBankNumber = box(u"txtBankNumber"_s, u"bankaccountnumber"_s, true);
    txtBankNumber->setRestrict(u"0-9"_s);
    txtPhone = box(u"txtPhone"_s, u"mobileno"_s, true);
    txtPhone->setRestrict(u"0-9+"_s);
    for (TextBox* b : {txtRealName, txtBankNumber, txtPhone})
        column->addWidget(b);
    containerBankName = new QWidget(this);
    m_bankLayout = new QVBoxLayout(containerBankName);
    m_bankLayout->setContentsMargins(0, 0, 0, 0);
    rb_GroupBank = new QButtonGroup(this);
    // QButtonGroup gives buttons added without an id negative ones, from -2 down. The range check
    // accepts only ids that index m_banks: with three banks, 0 to 2 pass and 3 is ignored.
    connect(rb_GroupBank, &QButtonGroup::idClicked, this, [this](int id) {
        if (id >= 0 && id < m_banks.size())
            m_bankName = rb_GroupBank->button(id)->text();
    });
    containerBankName->hide();
    column->addWidget(containerBankName);
    checkAgreeTerm = new QCheckBox(DialogParts::tr(u"agreeterms"_s), this);
    checkAgreeTerm->setStyleSheet(u"color: #ffffff;"_s);
    checkAgreeTerm->setFont(Theme::font(Theme::FONT_SMALL));
    column->addWidget(checkAgreeTerm);
    btSubmitRegitrasi = DialogParts::button(u"submit"_s, this);
    column->addWidget(btSubmitRegitrasi, 0, Qt::AlignLeft);
    connect(btSubmitRegitrasi, &QPushButton::clicked, this, &UserInvitationView::submitRegistration);
    txtYourReffCode = box(u"txtYourReffCode"_s, u"yourreferencenumber"_s, false);
    txtYourReffCode->setEditable(false);
    column->addWidget(txtYourReffCode);
    m_termsLabel = whiteLabel(this);
    column->addWidget(m_termsLabel);
    // Connected to clicked rather than toggled, so a setChecked from code does not scroll the
    // page.
    connect(checkAgreeTerm, &QCheckBox::clicked, this, [this](bool ticked) {
        // Ticking brings the end of the terms into view.
        if (ticked)
            m_scroller->ensureWidgetVisible(m_termsLabel);
    });
    grandPrize = whiteLabel(this);
    column->addWidget(grandPrize);
    column->addStretch();
}

void UserInvitationView::buildAchievement(QVBoxLayout* column)
{
    txtRemainingPoint = whiteLabel(this, Theme::FONT_TITLE);
    txtTotalDownload = whiteLabel(this);
    txtTotalTransfer = whiteLabel(this);
    txtOutstanding = whiteLabel(this);
    for (QLabel* l : {txtRemainingPoint, txtTotalDownload, txtTotalTransfer, txtOutstanding})
        column->addWidget(l);
    m_topTen = new QStandardItemModel(this);
    listStatistic = new QListView(this);
    // setModel does not take ownership; the model lives as long as this view through its parent.
    listStatistic->setModel(m_topTen);
    listStatistic->setItemDelegate(new NumberedRowRenderer(1, listStatistic));
    listStatistic->setFrameShape(QFrame::NoFrame);
    listStatistic->setMinimumHeight(300);
    listStatistic->setStyleSheet(u"QListView { background: transparent; }"_s);
    column->addWidget(listStatistic, 1);
}

void UserInvitationView::notice(const QString& text, int timeOut)
{
    // The time-out goes first, as ReminderView requires. A countdown already running keeps its
    // deadline: a second two-second notice set 1.5 seconds after the first is cleared 0.5 seconds
    // later.
    reminder->setTimeOut(timeOut);
    reminder->setText(text);
}

// Refills the registration fields and returns to the first tab, scrolled to the top. A missing
// customer, membership or apps record gives empty text in the fields it supplies, so values from
// an earlier call do not linger there.
void UserInvitationView::setData()
{
    const CustomerPtr customer = UserActivity::getInstance()->getCustomer();
    m_refererUser = customer ? customer->referer_user.value() : nullptr;
    m_scroller->verticalScrollBar()->setValue(0);
    m_tab = 0;
    tabRegister->setChecked(true);
    tabAchievement->setChecked(false);
    m_scroller->show();
    m_scrollerStatistic->hide();
    txtPhone->setText(customer ? customer->mobile_no.value().toString() : QString());
    const RefererUserPtr r = m_refererUser;
    txtRealName->setText(r ? r->bank_account_name.value().toString() : QString());
    txtBankNumber->setText(r ? r->bank_account_number.value().toString() : QString());
    txtYourReffCode->setText(r ? r->reference_number.value().toString() : QString());
    // An existing membership turns the button's caption from submit to update.
    btSubmitRegitrasi->setText(DialogParts::tr(r ? u"update"_s : u"submit"_s));
    const AppsPtr apps = AppsServices::getInstance()->apps;
    const QString number = apps ? apps->referral_number.value().toString() : QString();
    // An empty number becomes nullopt, so testing the optional alone tells whether a number is
    // stored. That test locks the field below and silences its keyboard request in buildRegister.
    m_referralNumber = number.isEmpty() ? std::nullopt : std::optional<QString>(number);
    txtRefCode->setText(number);
    txtRefCode->setEditable(!m_referralNumber);
}

void UserInvitationView::selectTab(int tab)
{
    // Anything but 1 selects the registration tab: both 5 and -1 give 0.
    m_tab = tab == 1 ? 1 : 0;
    // The checkable buttons toggle independently, so a click on the active tab unchecks it.
    // Setting both here puts the pair right again.
    tabRegister->setChecked(m_tab == 0);
    tabAchievement->setChecked(m_tab == 1);
    m_scroller->setVisible(m_tab == 0);
    m_scrollerStatistic->setVisible(m_tab == 1);
    if (m_tab == 1)
        getStatisticData();
}

void UserInvitationView::setTermConditions(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened leaves the earlier terms and label text in place.
    if (!file.open(QIODevice::ReadOnly))
        return;
    m_terms = QString::fromUtf8(file.readAll()).split(u'\n');
    QStringList numbered;
    // Numbering starts at 1: the lines "a" and "b" become "1. a" and "2. b".
    for (int i = 0; i < m_terms.size(); ++i)
        numbered << QString::number(i + 1) + u". "_s + m_terms.at(i);
    m_termsLabel->setText(numbered.join(u'\n'));
}
