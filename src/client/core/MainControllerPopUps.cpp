// The controller's alert.
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "foundation/event/AlertDialogEvent.h"
#include "client/views/AlertDialog.h"
#include "client/views/VirtualKeyboardView.h"

#include <QFrame>

void MainController::showAlert(const QString& message, bool btnCloseVisible,
                               std::function<void()> onSelectYes, std::function<void()> onSelectNo,
                               bool modal, std::function<void()> onClose)
{
    if (!m_alert) {
        m_alert = new AlertDialog(instance);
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
    m_onYes = std::move(onSelectYes);
    m_onNo = std::move(onSelectNo);
    m_onClose = std::move(onClose);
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
