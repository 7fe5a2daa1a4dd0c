#include "client/account/PromoDialog.h"

#include "client/skins/Theme.h"
#include "client/views/DialogParts.h"
#include "client/views/TermConditionDialog.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

PromoDialog::PromoDialog(QWidget* parent) : PopUpContainer(parent)
{
    QLabel* title = DialogParts::textLabel(Theme::FONT_TITLE, box(), true);
    title->setText(DialogParts::tr(u"promocode"_s));
    QLabel* text = DialogParts::textLabel(Theme::FONT_BODY, box());
    text->setText(DialogParts::tr(u"promocodeinfo"_s));
    m_code = DialogParts::textLabel(Theme::FONT_TITLE, box(), true);
    m_code->setObjectName(u"promocode"_s);
    m_code->setAlignment(Qt::AlignCenter);
    m_code->setStyleSheet(u"color: %1;"_s.arg(Theme::css(Theme::accent())));
    m_code->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_terms = new QPushButton(DialogParts::tr(u"termcondition"_s), box());
    m_terms->setFlat(true);
    m_terms->setCursor(Qt::PointingHandCursor);
    m_terms->setFont(Theme::font(Theme::FONT_SMALL));
    m_terms->setStyleSheet(u"QPushButton { color: %1; border: none; text-decoration: underline; }"_s
                               .arg(Theme::css(Theme::accent())));
    m_close = DialogParts::button(u"close"_s, box());
    m_close->setObjectName(u"btnClose"_s);

    setBoxWidth(720);
    boxLayout()->addWidget(title);
    boxLayout()->addWidget(text);
    boxLayout()->addWidget(m_code);
    boxLayout()->addWidget(m_terms, 0, Qt::AlignHCenter);
    boxLayout()->addWidget(m_close, 0, Qt::AlignHCenter);
    connect(m_terms, &QPushButton::clicked, this, &PromoDialog::termConditionClick);
    connect(m_close, &QPushButton::clicked, this, [this] { close(false); });
}

void PromoDialog::openDialog(const QString& code)
{
    m_promoCode = code;
    m_code->setText(code);
    open(rootContainer(), false);
}

void PromoDialog::termConditionClick()
{
    auto* terms = new TermConditionDialog(rootContainer());
    terms->openDialog(QString(), rootContainer());
}
