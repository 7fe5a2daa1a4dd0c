/*
 * Stacks a title, an optional promo code line, the scrolling terms and a close button in the
 * pop-up's box. The code line follows the promo code: setPromoCode fills and shows it, or hides it
 * for an empty code.
 */
#include "client/views/TermConditionDialog.h"

#include "client/skins/Theme.h"
#include "client/views/DialogParts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

TermConditionDialog::TermConditionDialog(QWidget* parent) : PopUpContainer(parent)
{
    setDropOnClose(true);
    m_title = DialogParts::textLabel(Theme::FONT_TITLE, box(), true);
    m_title->setText(DialogParts::tr(QStringLiteral("termcondition")));
    m_code = DialogParts::textLabel(Theme::FONT_BODY, box());
    m_code->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::accent())));
    m_code->hide();
    m_body = DialogParts::textLabel(Theme::FONT_BODY, nullptr);
    m_body->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_body->setText(DialogParts::tr(QStringLiteral("termconditiontext")));
    auto* scroll = DialogParts::scroller(m_body, box(), 420);
    // The minimum height follows the text wrapped at 880, up to 420: text 300 high gives 300, text
    // 900 high gives 420.
    scroll->setMinimumHeight(qMin(420, m_body->heightForWidth(880)));
    m_button = DialogParts::button(QStringLiteral("close"), box());
    m_button->setObjectName(QStringLiteral("btnClose"));

    setBoxWidth(980);
    boxLayout()->addWidget(m_title);
    boxLayout()->addWidget(m_code);
    boxLayout()->addWidget(scroll);
    boxLayout()->addWidget(m_button, 0, Qt::AlignHCenter);
    connect(m_button, &QPushButton::clicked, this, [this] { close(false); });
}

void TermConditionDialog::setPromoCode(const QString& code)
{
    if (m_promoCode == code)
        return;
    // Stored before the signal goes out, so a slot that reads promoCode() gets the new value.
    m_promoCode = code;
    m_code->setText(code.isEmpty() ? QString()
                                   : QString(DialogParts::tr(QStringLiteral("promocode")) +
                                             QStringLiteral(": ") + code));
    m_code->setVisible(!code.isEmpty());
    Q_EMIT promoCodeChanged(code);
}

void TermConditionDialog::openDialog(const QString& promoCode, QWidget* owner)
{
    // Set before opening, so the code line is already shown or hidden when the dialog appears.
    setPromoCode(promoCode);
    open(owner ? owner : rootContainer(), false);
}
