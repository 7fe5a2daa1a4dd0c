/*
 * Lays out a message above two alternative sets of buttons and reports the choice made. The
 * constructor builds both sets, and setCloseButtonVisible() switches between them. New text and
 * each resize both lead to fitMessage(), which sizes the scroller from the box width and
 * m_messageMax. Yes and no pass through answer(), while the close button calls close() directly.
 */
#include "client/views/AlertDialog.h"

#include "foundation/event/AlertDialogEvent.h"
#include "client/skins/Theme.h"
#include "client/views/DialogParts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

AlertDialog::AlertDialog(QWidget* parent) : PopUpContainer(parent)
{
    // The label starts without a parent; the scroll area takes ownership of it in scroller().
    m_label = DialogParts::textLabel(Theme::FONT_BODY + 4, nullptr);
    m_label->setObjectName(QStringLiteral("alert_message"));
    m_scroll = DialogParts::scroller(m_label, box(), 420);
    m_btnClose = DialogParts::button(QStringLiteral("close"), box());
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_yesNo = new QWidget(box());
    m_yesNo->setObjectName(QStringLiteral("YesNoFrame"));
    m_btnYes = DialogParts::button(QStringLiteral("yes"), m_yesNo);
    m_btnYes->setObjectName(QStringLiteral("btnYes"));
    m_btnNo = DialogParts::button(QStringLiteral("no"), m_yesNo);
    m_btnNo->setObjectName(QStringLiteral("btnNo"));
    auto* pair = new QHBoxLayout(m_yesNo);
    pair->setContentsMargins(0, 0, 0, 0);
    pair->setSpacing(28);
    pair->addWidget(m_btnYes);
    pair->addWidget(m_btnNo);

    box()->setFixedWidth(820);
    boxLayout()->addWidget(m_scroll);
    boxLayout()->addWidget(m_btnClose, 0, Qt::AlignHCenter);
    boxLayout()->addWidget(m_yesNo, 0, Qt::AlignHCenter);
    // A new dialog starts with the close button alone, until setCloseButtonVisible(false) swaps in
    // the pair.
    m_yesNo->hide();

    connect(m_btnYes, &QPushButton::clicked, this,
            [this] { answer(AlertDialogEvent::onPositiveClicked); });
    connect(m_btnNo, &QPushButton::clicked, this,
            [this] { answer(AlertDialogEvent::onNegativeClicked); });
    connect(m_btnClose, &QPushButton::clicked, this, [this] { close(true); });
}

void AlertDialog::setMessage(const QString& message)
{
    // Compared before the assignment, after which the two would be equal. The label is refitted
    // even for the same text; just the signal depends on a change.
    const bool changed = m_message != message;
    m_message = message;
    m_label->setText(breakable(message));
    fitMessage();
    if (changed)
        Q_EMIT messageChanged(m_message);
}

void AlertDialog::resizeEvent(QResizeEvent* event)
{
    // The box leaves 80 of the dialog's width free within its limits: a width of 700 gives 620,
    // 300 gives 320 and 1200 gives 820.
    box()->setFixedWidth(qBound(320, width() - 80, 820));
    m_messageMax = qMax(120, height() - 360);
    // Has to follow the two lines above, since the fit reads the new box width and the new limit.
    // A height of 700 allows 340 for the message, and 400 allows 120.
    fitMessage();
    PopUpContainer::resizeEvent(event);
}

void AlertDialog::fitMessage()
{
    // The message takes the height it needs, up to what the screen leaves; beyond that
    // it scrolls.
    const QMargins m = boxLayout()->contentsMargins();
    // The text wraps at this width, so the height asked for next depends on it.
    const int w = box()->width() - m.left() - m.right() - 12;
    const int needed = m_label->heightForWidth(w);
    // A fixed height also replaces the maximum of 420 set by scroller(), so m_messageMax is the
    // limit that counts.
    m_scroll->setFixedHeight(qMin(needed, m_messageMax));
    // A message that fits never shows a bar, not even while the layout settles.
    m_scroll->setVerticalScrollBarPolicy(needed > m_messageMax ? Qt::ScrollBarAsNeeded
                                                               : Qt::ScrollBarAlwaysOff);
}

void AlertDialog::setPositiveButton(const QString& label)
{
    // An empty label brings the translated default back, even after a custom one was set.
    m_btnYes->setText(label.isEmpty() ? DialogParts::tr(QStringLiteral("yes")) : label);
}

void AlertDialog::setNegativeButton(const QString& label)
{
    m_btnNo->setText(label.isEmpty() ? DialogParts::tr(QStringLiteral("no")) : label);
}

void AlertDialog::setCloseButtonVisible(bool visible)
{
    m_btnClose->setVisible(visible);
    m_yesNo->setVisible(!visible);
}

void AlertDialog::answer(const QString& type)
{
    // The answer goes out first, so its listeners run before those of the close.
    dispatchEvent(AlertDialogEvent(type));
    close(true);
}
