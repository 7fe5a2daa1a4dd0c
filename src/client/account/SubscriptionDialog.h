#pragma once

#include "foundation/event/EventDispatcher.h"
#include "foundation/model/PaymentFieldsModel.h"
#include "foundation/model/PaymentProviderModel.h"
#include "foundation/model/SubscriptionModel.h"
#include "foundation/services/OwnRequest.h"
#include "client/views/PopUpContainer.h"

#include <QList>
#include <QPair>
#include <QTimer>

class BusyIndicator;
class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class QVBoxLayout;
class TextBox;

// The plan-subscription wizard: a plan, a payment provider, the credentials the provider
// asks for, then the post to the provider's address. Its answer or a 60 s time-out ends
// the wait; an answer after the time-out is still reported, so a late success is not
// mistaken for a failure.
class SubscriptionDialog : public PopUpContainer, public EventDispatcher
{
    Q_OBJECT
public:
    static inline const QString OnDialogLogoutButtonClicked =
        QStringLiteral("OnDialogLogoutButtonClicked");
    static inline const QString OnDialogSubscriptionSucceed =
        QStringLiteral("OnDialogSubscriptionSucceed");

    static inline const QString subscribeState = QStringLiteral("subscribe");
    static inline const QString paymentProviderState = QStringLiteral("paymentprovider");
    static inline const QString paymentCredentialState = QStringLiteral("paymentCredential");
    static inline const QString processingState = QStringLiteral("processing");
    static inline const QString subscribeCompletedState = QStringLiteral("subscribeCompleted");

    static constexpr int TIMEOUT_MS = 60000;

    explicit SubscriptionDialog(QWidget* parent = nullptr);

    // Set by the opener before open; the dialog shows them when it opens.
    QString message;
    RecordList<SubscriptionModel> subscriptionProductList;
    RecordList<PaymentProviderModel> paymentTypeList;

    void setMessage(const QString& text);
    QString currentState() const { return m_state; }

    // Next of the plan step and of the provider step.
    void subscribe();
    void onPaymentProviderClicked();
    // Sends the chosen plan with the provider's credentials to the provider's post_url.
    void onPaymentCredentialClicked();
    // Exit, Back or Close, by the state.
    void exit();
    void logout();

    // The built credential fields, in the provider's order.
    QList<QPair<TextBox*, PaymentFieldsModelPtr>> fields() const { return m_fields; }
    // The provider's fields from its post_field text (none for a text that is no array).
    static QList<PaymentFieldsModelPtr> fieldsOf(const QString& postField);

    QListView* productList;
    QListView* paymentList;
    QPushButton* btnExit;
    QPushButton* btnLogout;
    QPushButton* btnSubscribe;
    QLabel* messageLabel;

Q_SIGNALS:
    void keyboardRequested(TextBox* field);

protected:
    void opening() override;

private:
    void setState(const QString& state);
    void fillLists();
    void clearFields();
    void addField(const PaymentFieldsModelPtr& model);
    void answered(int rcode, const QString& text);
    void timedOut();
    static int chosen(QListView* list, int size);

    QString m_state = subscribeState;
    SubscriptionModelPtr m_selectedProduct;
    PaymentProviderModelPtr m_selectedProvider;
    QList<QPair<TextBox*, PaymentFieldsModelPtr>> m_fields;
    QStackedWidget* m_pages;
    QWidget* m_fieldsPage;
    QVBoxLayout* m_fieldsLayout;
    BusyIndicator* m_busy;
    QStandardItemModel* m_plans;
    QStandardItemModel* m_providers;
    QTimer m_timer;
    OwnRequest m_request{this};
    bool m_timedOut = false;
};
