// UserInvitationView: the referral code, the registration, the introduction and the
// statistics requests.
#include "client/account/ItemTopTenRenderer.h"
#include "client/components/TextBox.h"
#include "client/views/DialogParts.h"
#include "client/views/ReminderView.h"
#include "client/account/UserInvitationView.h"
#include "foundation/event/HttpUtilEvent.h"
#include "foundation/services/AppsServices.h"
#include "foundation/services/ArmyServices.h"
#include "foundation/services/CustomerServices.h"
#include "foundation/user/UserActivity.h"
#include "foundation/util/HttpUtil.h"
#include "foundation/util/StringUtil.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>

using namespace Qt::StringLiterals;

namespace {

QJsonValue answerOf(const Event& e)
{
    const auto* carried = dynamic_cast<const HttpUtilEvent*>(&e);
    return carried ? carried->response : QJsonValue();
}

int rcodeOf(const QJsonValue& a)
{
    return CustomerServices::resultCode(a[u"rcode"]);
}

QString messageOf(const QJsonValue& a)
{
    return StringUtil::valueText(a[u"message"]);
}

} // namespace

void UserInvitationView::submitReferenceCode()
{
    const QString code = txtRefCode->text();
    if (code.isEmpty())
        return;
    const AppsPtr apps = AppsServices::getInstance()->apps;
    const QString mobileId = UserActivity::getInstance()->getMobileId();
    const QString key =
        ArmyServices::requestSignature(apps ? apps->apps_id.toString() : QString(), mobileId, code);
    if (key.isEmpty())
        return notice(DialogParts::tr(u"httprequesterror"_s), ReminderView::TIMEOUT_DEFAULT);
    notice(DialogParts::tr(u"pleasewait"_s), ReminderView::INDETERMINATE);
    const CustomerPtr customer = UserActivity::getInstance()->getCustomer();
    auto* service = m_codeRequest.start<ArmyServices>(
        u"HTTPSaveReferenceCodeCompleted"_s,
        [this, code](ArmyServices&, const Event& e) {
            const QJsonValue a = answerOf(e);
            notice(messageOf(a), ReminderView::TIMEOUT_DEFAULT);
            if (rcodeOf(a) != 1)
                return;
            m_referralNumber = code;
            if (const AppsPtr apps = AppsServices::getInstance()->apps)
                apps->referral_number = Text(code);
            txtRefCode->setEditable(false);
        },
        [this]() { notice(DialogParts::tr(u"httprequesterror"_s), ReminderView::TIMEOUT_DEFAULT); });
    service->saveReferenceCode({{u"referral_number"_s, code},
                                {u"mobile_id"_s, mobileId},
                                {u"user_id"_s, customer ? customer->customer_id.value().toString()
                                                        : QString()},
                                {u"encryption_key"_s, key}});
}

void UserInvitationView::submitRegistration()
{
    const CustomerPtr customer = UserActivity::getInstance()->getCustomer();
    if (!customer)
        return notice(DialogParts::tr(u"pleaselogin"_s), ReminderView::TIMEOUT_DEFAULT);
    auto member = std::make_shared<RefererUser>(QJsonValue(QJsonObject()));
    member->customer_id = customer->customer_id.value();
    member->mobile_id = Text(UserActivity::getInstance()->getMobileId());
    member->bank_code = Text(u"014"_s);
    if (QAbstractButton* chosen = rb_GroupBank->checkedButton();
        chosen && !m_banks.isEmpty() && !containerBankName->isHidden())
        member->bank_code = Text(chosen->property("bank_code").toString());
    member->bank_account_name = Text(txtRealName->text());
    member->bank_account_number = Text(txtBankNumber->text());
    const QString phone = txtPhone->text();
    if (!checkAgreeTerm->isChecked())
        return notice(u"Anda harus menyetujui 'terms and conditions' terlebih dahulu"_s,
                      ReminderView::TIMEOUT_DEFAULT);
    notice(DialogParts::tr(u"pleasewait"_s), ReminderView::INDETERMINATE);
    auto* service = m_registration.start<ArmyServices>(
        u"HTTPRefererRegistrationCompleted"_s,
        [this, member, phone](ArmyServices&, const Event& e) {
            const QJsonValue a = answerOf(e);
            notice(messageOf(a), ReminderView::TIMEOUT_DEFAULT);
            const int rcode = rcodeOf(a);
            if (rcode != 1 && rcode != 2)
                return;
            if (a.toObject().contains(u"reference_number"))
                member->reference_number = Text(StringUtil::valueText(a[u"reference_number"]));
            const CustomerPtr stored = UserActivity::getInstance()->getCustomer();
            if (!stored)
                return;
            CustomerPtr updated;
            if (a[u"customer"].isObject()) {
                // The answer's fields go over the stored customer: its password and every
                // field the answer lacks stay.
                QJsonObject merged = stored->toStored();
                merged.remove(u"referer_user"_s);
                const QJsonObject answered = a[u"customer"].toObject();
                for (auto it = answered.begin(); it != answered.end(); ++it)
                    if (it.key() != u"password"_s)
                        merged.insert(it.key(), it.value());
                if (!answered.contains(u"reference_user"))
                    merged.remove(u"reference_user"_s);
                updated = std::make_shared<Customer>(QJsonValue(merged));
                updated->password = stored->password.value();
            } else {
                updated = stored;
                updated->mobile_no = Text(phone);
                updated->referer_user = member;
            }
            m_refererUser = updated->referer_user.value();
            // The identity number is the server's business; the device keeps only what the
            // page shows again (the payout account and the reference number).
            if (m_refererUser)
                m_refererUser->id_number = Text();
            UserActivity::getInstance()->saveCustomer(updated);
            txtYourReffCode->setText(
                m_refererUser ? m_refererUser->reference_number.value().toString() : QString());
            txtYourReffCode->setFocus();
            btSubmitRegitrasi->setText(DialogParts::tr(u"update"_s));
        },
        [this]() { notice(DialogParts::tr(u"httprequesterror"_s), ReminderView::TIMEOUT_DEFAULT); });
    // Identity and bank details are not traced.
    const HttpUtil::NamesOnlyTrace namesOnly;
    service->submitRefererRegistration({{u"customer_id"_s, member->customer_id.value().toString()},
                                        {u"mobile_id"_s, member->mobile_id.value().toString()},
                                        {u"id_type"_s, member->id_type.value()},
                                        {u"id_number"_s, member->id_number.value().toString()},
                                        {u"bank_code"_s, member->bank_code.value().toString()},
                                        {u"bank_account_name"_s,
                                         member->bank_account_name.value().toString()},
                                        {u"bank_account_number"_s,
                                         member->bank_account_number.value().toString()},
                                        {u"mobile_no"_s, phone}});
}

void UserInvitationView::getIntroductionData()
{
    notice(DialogParts::tr(u"pleasewait"_s), ReminderView::INDETERMINATE);
    auto* service = m_introduction.start<ArmyServices>(
        u"HTTPReferenceIntroductionCompleted"_s,
        [this](ArmyServices&, const Event& e) {
            const QJsonValue a = answerOf(e);
            notice(QString(), ReminderView::INDETERMINATE);
            m_banks = {};
            setPrizes({});
            if (rcodeOf(a) != 1)
                return notice(messageOf(a), ReminderView::TIMEOUT_DEFAULT);
            const QJsonArray banks = a[u"bank_list"].toArray();
            bool complete = true;
            for (const QJsonValue& b : banks)
                complete = complete && b.isObject();
            if (complete && !banks.isEmpty()) {
                m_banks = banks;
                for (QAbstractButton* old : rb_GroupBank->buttons())
                    delete old;
                for (int i = 0; i < banks.size(); ++i) {
                    auto* r = new QRadioButton(StringUtil::valueText(banks.at(i)[u"bank_name"]),
                                               containerBankName);
                    r->setProperty("bank_code", StringUtil::valueText(banks.at(i)[u"bank_code"]));
                    r->setStyleSheet(u"color: #FFFFFF;"_s);
                    rb_GroupBank->addButton(r, i);
                    m_bankLayout->addWidget(r);
                }
                rb_GroupBank->button(0)->setChecked(true);
                containerBankName->show();
            }
            m_grandPrizeTitle = a.toObject().contains(u"grandprize_title")
                                    ? StringUtil::valueText(a[u"grandprize_title"])
                                    : u"Dapatkan Hadiah Utama"_s;
            grandPrizeLabel->setText(m_grandPrizeTitle);
            // A list with a null entry gives no prizes.
            QJsonArray prizes = a[u"grandprize_list"].toArray();
            for (const QJsonValue& p : std::as_const(prizes))
                if (!p.isObject())
                    prizes = {};
            setPrizes(prizes);
        },
        [this]() {
            notice(DialogParts::tr(u"httprequesterror"_s), ReminderView::TIMEOUT_DEFAULT);
        });
    service->getReferenceIntroduction();
}

void UserInvitationView::getStatisticData()
{
    if (!m_refererUser)
        return;
    notice(DialogParts::tr(u"pleasewait"_s), ReminderView::INDETERMINATE);
    auto* service = m_statistic.start<ArmyServices>(
        u"HTTPReferenceStatisticCompleted"_s,
        [this](ArmyServices&, const Event& e) {
            const QJsonValue a = answerOf(e);
            notice(QString(), ReminderView::INDETERMINATE);
            if (rcodeOf(a) != 1)
                return notice(messageOf(a), ReminderView::TIMEOUT_DEFAULT);
            const QJsonValue points = a[u"remaining_point"];
            const QString remaining =
                points.isObject() ? StringUtil::valueText(points[u"remaining_point"]) : u"0"_s;
            txtRemainingPoint->setText((remaining.isEmpty() ? u"0"_s : remaining) + u" poin"_s);
            txtTotalDownload->setText(StringUtil::valueText(a[u"total_reward"]));
            txtTotalTransfer->setText(StringUtil::valueText(a[u"total_transfer"]));
            txtOutstanding->setText(StringUtil::valueText(a[u"total_outstanding"]));
            auto* model = static_cast<QStandardItemModel*>(listStatistic->model());
            model->clear();
            for (const QJsonValue& entry : a[u"top_ten"].toArray()) {
                if (entry.isNull())
                    continue;
                auto* item = new QStandardItem;
                item->setData(entry.toObject(), ItemTopTenRenderer::EntryRole);
                model->appendRow(item);
            }
            listStatistic->setFixedHeight(model->rowCount() * ItemTopTenRenderer::HEIGHT + 2);
        },
        [this]() {
            notice(DialogParts::tr(u"httprequesterror"_s), ReminderView::TIMEOUT_DEFAULT);
        });
    service->getReferenceStatistic(
        {{u"reference_number"_s, m_refererUser->reference_number.value().toString()}});
}
