#pragma once

#include "client/views/PopUpContainer.h"

class CardFields;
class PaymentTypeList;
class ProfileView;
class QLabel;
class QPushButton;
class QStackedWidget;

// The purchase walk-through: what is bought, the sign-in when nobody is signed in, the
// payment type (with card details for a card), a confirmation, and Buy, which closes it.
// It sends no purchase and stores nothing; its one request is the shared payment-type list.
class PaymentDialog : public PopUpContainer
{
    Q_OBJECT
public:
    static inline const QString infoState = QStringLiteral("info");
    static inline const QString loginState = QStringLiteral("loginState");
    static inline const QString paymentState = QStringLiteral("payment");
    static inline const QString creditCardInfoState = QStringLiteral("creditCardInfo");
    static inline const QString voucherInfoState = QStringLiteral("voucherInfo");
    static inline const QString confirmationState = QStringLiteral("confirmationState");

    explicit PaymentDialog(QWidget* parent = nullptr);

    // Set by the opener before open ("info" for the item's information first).
    QString txtItem;
    QString txtPrice;
    QString currentState = loginState;
    QString txtPaymentType() const { return m_paymentType; }

    void setState(const QString& state);
    void next();
    void agree();
    void buy();
    void cancel();

    ProfileView* signIn;
    PaymentTypeList* paymentTypeList;
    CardFields* card;
    QPushButton* btnNext;
    QPushButton* btnCancel;
    QPushButton* btnAgree;
    QPushButton* btnBuy;

protected:
    void opening() override;

private:
    void alert(const QString& key);
    bool signedIn() const;

    QString m_paymentType;
    QStackedWidget* m_pages;
    QLabel* m_item;
    QLabel* m_summary;
};
