/*
 * Lays out a busy mark, a message and a close button, and lets two observable properties drive the
 * first two. Callers set message or indeterminate, and the notifiers registered in the constructor
 * carry the change to the widgets.
 */
#include "client/chat/ProgressDialog.h"

#include "client/components/BusyIndicator.h"
#include "client/views/DialogParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace chat {

ProgressDialog::ProgressDialog(QWidget* parent) : PopUpContainer(parent)
{
    setObjectName(QStringLiteral("chatProgressDialog"));
    setBoxWidth(560);
    auto* row = new QHBoxLayout;
    progressIndicator = new BusyIndicator(box());
    row->addWidget(progressIndicator, 0, Qt::AlignVCenter);
    m_label = DialogParts::textLabel(24, box());
    m_label->setObjectName(QStringLiteral("message"));
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(m_label, 1);
    boxLayout()->addLayout(row);
    btnClose = DialogParts::button(QStringLiteral("close"), box());
    btnClose->setObjectName(QStringLiteral("btnClose"));
    boxLayout()->addWidget(btnClose, 0, Qt::AlignRight);
    connect(btnClose, &QPushButton::clicked, this, [this] { close(true); });
    // A notifier runs on later changes only, not when added, and works only as long as the
    // returned object lives, hence the members. The starting values already match the widgets: an
    // empty text and a mark that is not hidden.
    m_messageNotifier = message.addNotifier([this] { m_label->setText(breakable(message.value())); });
    m_indeterminateNotifier =
        indeterminate.addNotifier([this] { progressIndicator->setVisible(indeterminate.value()); });
}

} // namespace chat
