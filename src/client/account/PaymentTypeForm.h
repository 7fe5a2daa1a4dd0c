#pragma once

#include "client/components/PanelFrame.h"

class CardFields;
class InfoRequest;
class PaymentTypeList;
class QLabel;
class QPushButton;

// The user menu's payment types: the service's list, and the card fields when a card type
// is chosen. Save sends the chosen type and the card to the service and reports its answer.
class PaymentTypeForm : public PanelFrame
{
    Q_OBJECT
public:
    static inline const QString paymentState = QStringLiteral("payment");
    static inline const QString creditCardInfoState = QStringLiteral("creditCardInfo");
    static inline const QString voucherInfoState = QStringLiteral("voucherInfo");

    explicit PaymentTypeForm(QWidget* parent = nullptr);

    QString currentState() const { return m_state; }
    void savePaymentMethod();
    bool isSaving() const;

    QLabel* message;
    PaymentTypeList* paymentTypeList;
    CardFields* card;
    QPushButton* save;

private:
    void setState(const QString& state);
    void report(const QString& text);

    QString m_state = paymentState;
    InfoRequest* m_saving;
};
