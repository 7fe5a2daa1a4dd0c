#pragma once

#include "client/views/PopUpContainer.h"

#include <QString>

class QLabel;
class QPushButton;

// The terms and conditions of the promo codes. A new dialog serves each opening and is
// dropped once closed; its one button closes it without commit.
class TermConditionDialog : public PopUpContainer
{
    Q_OBJECT
    Q_PROPERTY(QString promoCode READ promoCode WRITE setPromoCode NOTIFY promoCodeChanged)

public:
    explicit TermConditionDialog(QWidget* parent = nullptr);

    QString promoCode() const { return m_promoCode; }
    void setPromoCode(const QString& code);

    // Keeps the code and opens the dialog, not modal, over the root container (or the
    // given owner).
    void openDialog(const QString& promoCode, QWidget* owner = nullptr);

    QPushButton* button() const { return m_button; }

Q_SIGNALS:
    void promoCodeChanged(const QString& code);

private:
    QString m_promoCode;
    QLabel* m_title;
    QLabel* m_code;
    QLabel* m_body;
    QPushButton* m_button;
};
