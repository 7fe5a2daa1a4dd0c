/*
 * Builds the chat's message pop-up and keeps its buttons in step with optional captions. The yes
 * button is visible only while a positive caption is set; the no button stays. Either click closes
 * the pop-up with a commit flag, and changes of the message or the captions are announced by
 * property name through propertyChange.
 */
#include "client/chat/AlertDialog.h"

#include "client/skins/Theme.h"
#include "client/views/DialogParts.h"
#include "foundation/user/UserActivity.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace chat {

namespace {
constexpr int FallbackFont = 24;
}

AlertDialog::AlertDialog(QWidget* parent) : PopUpContainer(parent)
{
    setObjectName(QStringLiteral("chatAlertDialog"));
    const int stored = UserActivity::getInstance()->getFontSize();
    m_fontSize = stored > 0 ? stored : FallbackFont;
    // A provisional size; open replaces it with the owner's.
    if (parent)
        resize(parent->width(), parent->height() / 10);
    setBoxWidth(640);
    alert_message = DialogParts::textLabel(m_fontSize, box());
    alert_message->setObjectName(QStringLiteral("alert_message"));
    alert_message->setAlignment(Qt::AlignCenter);
    boxLayout()->addWidget(alert_message);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    btnYes = DialogParts::button(QStringLiteral("yes"), box());
    btnYes->setObjectName(QStringLiteral("btnYes"));
    btnNo = DialogParts::button(QStringLiteral("no"), box());
    btnNo->setObjectName(QStringLiteral("btnNo"));
    for (QPushButton* b : {btnYes, btnNo}) {
        b->setFont(Theme::font(m_fontSize, true));
        row->addWidget(b);
    }
    boxLayout()->addLayout(row);
    btnYes->hide();
    connect(btnYes, &QPushButton::clicked, this, [this] { close(true); });
    connect(btnNo, &QPushButton::clicked, this, [this] { close(false); });
    // The notifier must be kept in the member: destroying it ends the subscription, and the label
    // would stop following message.
    m_messageNotifier = message.addNotifier([this] {
        alert_message->setText(breakable(message.value()));
        Q_EMIT propertyChange(QStringLiteral("message"));
    });
}

void AlertDialog::setPositiveBtnText(const std::optional<QString>& text)
{
    std::optional<QString> v = text;
    if (v && v->isEmpty())
        v = DialogParts::tr(QStringLiteral("yes"));
    // Compared after the empty text became a caption, so setting an empty text twice emits one
    // change.
    if (v == m_positive)
        return;
    m_positive = v;
    if (m_positive)
        btnYes->setText(*m_positive);
    showYes();
    Q_EMIT propertyChange(QStringLiteral("positiveBtnText"));
}

void AlertDialog::setNegativeBtnText(const std::optional<QString>& text)
{
    std::optional<QString> v = text;
    if (v && v->isEmpty())
        v = DialogParts::tr(QStringLiteral("no"));
    if (v == m_negative)
        return;
    m_negative = v;
    // Clearing the caption brings back the default "no" text rather than hiding the button.
    btnNo->setText(m_negative.value_or(DialogParts::tr(QStringLiteral("no"))));
    Q_EMIT propertyChange(QStringLiteral("negativeBtnText"));
}

void AlertDialog::showYes()
{
    // The yes control is there exactly while it has a caption, also while open.
    btnYes->setVisible(m_positive.has_value());
}

void AlertDialog::open(QWidget* owner, bool modal)
{
    if (owner)
        resize(owner->size());
    PopUpContainer::open(owner, modal);
    // Applied again after the base class has opened, so the button matches m_positive whatever was
    // shown meanwhile.
    showYes();
}

} // namespace chat
