#pragma once

#include "client/views/PopUpContainer.h"

#include <QString>

class QLabel;
class QPushButton;

// One promo code of the customer, with a link to the terms. Callers make a new dialog for
// each code; it opens over the root container, not modal.
class PromoDialog : public PopUpContainer
{
    Q_OBJECT
public:
    explicit PromoDialog(QWidget* parent = nullptr);

    // Keeps the code and opens the dialog.
    void openDialog(const QString& code);
    QString promoCode() const { return m_promoCode; }

    // Opens the terms over the dialog, which stays open beneath them.
    void termConditionClick();

    QLabel* promocode() const { return m_code; }
    QPushButton* termsLink() const { return m_terms; }
    QPushButton* btnClose() const { return m_close; }

private:
    QString m_promoCode;
    QLabel* m_code;
    QPushButton* m_terms;
    QPushButton* m_close;
};
