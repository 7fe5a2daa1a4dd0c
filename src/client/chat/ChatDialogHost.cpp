/*
 * Keeps one progress pop-up and one alert and reuses them for each message. Opening one that is
 * already open changes its contents in place, and the alert's closed signal leads to
 * onAlertClosed, the one place where a yes action is run.
 */
#include "client/chat/ChatDialogHost.h"

#include "client/chat/AlertDialog.h"
#include "client/chat/ProgressDialog.h"
#include "client/views/DialogParts.h"
#include "client/views/PopUpContainer.h"

namespace chat {

ChatDialogHost::ChatDialogHost(QWidget* rootWidget, QObject* parent)
    : QObject(parent), m_root(rootWidget)
{
    QWidget* r = root();
    m_progress = new ProgressDialog(r);
    m_alert = new AlertDialog(r);
    if (r)
        m_progress->resize(r->size());
    connect(m_alert, &AlertDialog::closed, this, [this](bool commit) { onAlertClosed(commit); });
}

ChatDialogHost::~ChatDialogHost()
{
    // The pointers are guarded: a pop-up already destroyed elsewhere reads as null, and deleting
    // null does nothing.
    delete m_progress;
    delete m_alert;
}

ProgressDialog* ChatDialogHost::progressDialog() const
{
    return m_progress;
}

AlertDialog* ChatDialogHost::alertDialog() const
{
    return m_alert;
}

QWidget* ChatDialogHost::root() const
{
    // m_root also turns null when its widget is destroyed, and the root container then takes over.
    return m_root ? m_root.data() : PopUpContainer::rootContainer();
}

void ChatDialogHost::openProgressDialog(const std::optional<QString>& message, bool indeterminate)
{
    if (!m_progress)
        return;
    m_progress->message = message.value_or(DialogParts::tr(QStringLiteral("pleasewait")));
    m_progress->indeterminate = indeterminate;
    if (!m_progress->isOpen())
        m_progress->open(root(), false);
}

void ChatDialogHost::closeProgressDialog()
{
    if (m_progress && m_progress->isOpen())
        m_progress->close(false);
}

void ChatDialogHost::openAlertDialog(const QString& message, bool btnYesVisible,
                                     std::function<void()> onYesClicked)
{
    if (!m_alert)
        return;
    m_alert->message = message;
    // Drops the action of an earlier question, which an alert still open from then would otherwise
    // run for this message.
    m_onYes = {};
    if (btnYesVisible) {
        m_onYes = std::move(onYesClicked);
        m_alert->setPositiveBtnText(DialogParts::tr(QStringLiteral("yes")));
        m_alert->setNegativeBtnText(DialogParts::tr(QStringLiteral("no")));
    } else {
        m_alert->setPositiveBtnText(std::nullopt);
        m_alert->setNegativeBtnText(DialogParts::tr(QStringLiteral("close")));
    }
    if (!m_alert->isOpen())
        m_alert->open(root(), false);
}

void ChatDialogHost::closeAlertDialog()
{
    // Disarmed before close, so nothing is left to run when the alert reports its closing.
    m_onYes = {};
    if (m_alert && m_alert->isOpen())
        m_alert->close(false);
}

void ChatDialogHost::onAlertClosed(bool commit)
{
    // Every close disarms the action; only a yes runs it.
    std::function<void()> action = std::move(m_onYes);
    // A moved-from function has no specified content, so it is emptied by hand. This comes before
    // the call, as the action may open a new question and arm m_onYes again.
    m_onYes = {};
    if (commit && action)
        action();
}

} // namespace chat
