/*
 * Joins a pop-up with an event dispatcher, so the dialog can be shown and also announce logout and
 * success as named events. Its text, plans and payment types are plain public fields.
 */
#pragma once

#include "foundation/event/EventDispatcher.h"
#include "foundation/model/PaymentProviderModel.h"
#include "foundation/model/SubscriptionModel.h"
#include "client/views/PopUpContainer.h"

// The plan-subscription wizard.
class SubscriptionDialog : public PopUpContainer, public EventDispatcher
{
    Q_OBJECT
public:
    // Inline, so the header can define the string and the files that include it share one object.
    static inline const QString OnDialogLogoutButtonClicked =
        QStringLiteral("OnDialogLogoutButtonClicked");
    static inline const QString OnDialogSubscriptionSucceed =
        QStringLiteral("OnDialogSubscriptionSucceed");

    explicit SubscriptionDialog(QWidget* parent = nullptr) : PopUpContainer(parent) {}

    QString message;
    RecordList<SubscriptionModel> subscriptionProductList;
    RecordList<PaymentProviderModel> paymentTypeList;

    // Sends the chosen plan with the provider's credentials to the provider's post_url.
    void onPaymentCredentialClicked() {}
};
