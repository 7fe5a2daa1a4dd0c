/*
 * Fills a subscription dialog by hand with one plan and one provider, then presses its way through
 * as a user would, so no service has to answer for the lists. The caller owns the dialog and gets
 * it still open.
 */
#pragma once

// The plan wizard opened over the root container and led up to its provider's fields: one
// plan, one provider that asks for a holder's name.
#include "client/account/SubscriptionDialog.h"
#include "client/core/MainView.h"
#include "foundation/model/PaymentProviderModel.h"
#include "foundation/model/SubscriptionModel.h"

#include <QJsonObject>
#include <QListView>
#include <QPushButton>

#include <memory>

inline std::unique_ptr<SubscriptionDialog> planWizard(MainView* root)
{
    using namespace Qt::StringLiterals;
    auto w = std::make_unique<SubscriptionDialog>(root);
    w->message = u"Please select your plan"_s;
    w->subscriptionProductList = {std::make_shared<SubscriptionModel>(
        QJsonValue(QJsonObject{{u"product_id"_s, u"sp1"_s}, {u"product_name"_s, u"Monthly"_s}}))};
    // post_field is itself a JSON array held in a string, hence the escaped quotes; it describes
    // one required text field.
    w->paymentTypeList = {std::make_shared<PaymentProviderModel>(QJsonValue(QJsonObject{
        {u"payment_id"_s, u"pp1"_s},
        {u"payment_name"_s, u"Demo Pay"_s},
        {u"post_url"_s, u"https://pay.example.invalid/subscribe"_s},
        {u"post_field"_s,
         u"[{\"field_name\":\"holder\",\"label\":\"Holder\",\"type\":\"text\",\"required\":\"1\"}]"_s}}))};
    w->open(root, false);
    // The same button serves both steps: the first click takes the plan, the second the provider.
    w->productList->setCurrentIndex(w->productList->model()->index(0, 0));
    w->btnSubscribe->click();
    w->paymentList->setCurrentIndex(w->paymentList->model()->index(0, 0));
    w->btnSubscribe->click();
    return w;
}
