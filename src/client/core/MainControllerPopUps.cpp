// The controller's alert and the progress and stream pop-ups.
#include "client/components/BusyIndicator.h"
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/media/StreamAlert.h"
#include "foundation/event/AlertDialogEvent.h"
#include "client/views/AlertDialog.h"
#include "client/views/ProgressAlert.h"
#include "client/keyboard/VirtualKeyboardView.h"

#include <QFrame>
#include <QPushButton>

// Runs the controller's three pop-ups: a question with yes, no and close handlers, a progress
// display and a stream message. The question dialog is made once and reused, with its handlers
// swapped on each call. The progress and stream pop-ups are made anew when none is open and drop
// themselves on closing, so the other methods check that one is still open before touching it.
void MainController::showAlert(const QString& message, bool btnCloseVisible,
                               std::function<void()> onSelectYes, std::function<void()> onSelectNo,
                               bool modal, std::function<void()> onClose)
{
    if (!m_alert) {
        m_alert = new AlertDialog(instance);
        // The listeners are registered once and look up m_onYes, m_onNo and m_onClose when they
        // fire, so later calls need only replace those members.
        m_alert->addEventListener(
            AlertDialogEvent::onPositiveClicked,
            [this](const Event&) {
                if (m_onYes)
                    m_onYes();
            },
            this);
        m_alert->addEventListener(
            AlertDialogEvent::onNegativeClicked,
            [this](const Event&) {
                if (m_onNo)
                    m_onNo();
            },
            this);
        connect(m_alert, &AlertDialog::closed, this, [this] {
            if (m_onClose)
                m_onClose();
        });
    }
    // Replaced even while the dialog is open: the newest question takes over its buttons, and the
    // earlier caller's handlers are never called.
    m_onYes = std::move(onSelectYes);
    m_onNo = std::move(onSelectNo);
    m_onClose = std::move(onClose);
    // An open dialog stays as modal as it was first opened; the new modal value is ignored.
    if (!m_alert->isOpen())
        m_alert->open(instance, modal);
    m_alert->setMessage(message);
    m_alert->setCloseButtonVisible(btnCloseVisible);
}

void MainController::closeAlert()
{
    if (m_alert)
        m_alert->close(false);
}

// May be null, before the first stream message or after the pop-up has gone.
StreamAlert* MainController::alertStream() const
{
    return m_alertStream;
}

namespace {
// Gives null for no pop-up and for one that has closed but is not yet deleted, so callers need a
// single test.
ProgressAlert* openProgress(const QPointer<QWidget>& view)
{
    auto* popup = static_cast<ProgressAlert*>(view.data());
    return popup && popup->isOpen() ? popup : nullptr;
}
} // namespace

void MainController::showProgressView(const QString& message, double current, double total)
{
    // Only the message changes here; current and total are ignored, and updateProgressView moves
    // the bar.
    if (ProgressAlert* open = openProgress(progressView)) {
        open->message = message;
        return;
    }
    auto* popup = new ProgressAlert(instance);
    popup->setDropOnClose(true);
    popup->message = message;
    popup->setProgress(current, total);
    progressView = popup;
    popup->open(instance, true);
}

void MainController::updateProgressView(double current)
{
    if (ProgressAlert* open = openProgress(progressView))
        open->setCurrentProgress(current);
}

void MainController::closeProgressView()
{
    if (ProgressAlert* open = openProgress(progressView))
        open->close(false);
    // Cleared even if the pop-up had already closed, so the next call starts with a new one.
    progressView = nullptr;
}

void MainController::showStreamAlert(const QString& message, bool busy, bool closeButton,
                                     bool timeout)
{
    // An open pop-up keeps its time-out as it was: neither re-armed nor cancelled.
    StreamAlert* popup = m_alertStream;
    if (!popup || !popup->isOpen()) {
        popup = new StreamAlert(instance);
        popup->setDropOnClose(true);
        // Set before open, so the choice is in place when the pop-up appears.
        popup->enableTimeout = timeout;
        m_alertStream = popup;
        popup->open(instance, true);
    }
    popup->setMessage(message);
    popup->progressIndicator->setVisible(busy);
    popup->btnClose->setVisible(closeButton);
}

void MainController::closeStreamAlert()
{
    if (m_alertStream && m_alertStream->isOpen())
        m_alertStream->close(false);
}
