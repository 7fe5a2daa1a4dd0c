// The hardware keys, the tap rule and the exit question of the root container.
#include "client/components/IconButton.h"
#include "client/components/TextBox.h"
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "foundation/event/AlertDialogEvent.h"
#include "foundation/manager/LanguageManager.h"
#include "client/media/PlayerControl.h"
#include "foundation/platform/HardwareKeys.h"
#include "client/views/AlertDialog.h"
#include "client/info/CustomPlayerView.h"
#include "client/keyboard/VirtualKeyboardGbl.h"
#include "client/keyboard/VirtualKeyboardView.h"
#include "client/share/SharePreview.h"
#include "client/share/ShareView.h"
#include "client/views/PopUpContainer.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {
QString text(const char* key)
{
    return LanguageManager::instance().getTranslation(QString::fromLatin1(key));
}

// Buttons and the controls that act as one take their own taps.
bool isButtonLike(const QObject* target)
{
    return qobject_cast<const QAbstractButton*>(target) ||
           (target && target->property("buttonMode").toBool());
}
} // namespace

// Taps on the bare picture: the backdrop, the players and the information host. A filter of
// its own, so that the key filter on the application never sees a tap a second time.
class MainView::TapFilter : public QObject
{
public:
    explicit TapFilter(MainView* view) : QObject(view), m_view(view) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            m_view->clearScreen(watched);
        return false;
    }

private:
    MainView* m_view;
};

void MainView::watchTaps(const QList<QWidget*>& pictures)
{
    auto* filter = new TapFilter(this);
    for (QWidget* w : pictures)
        w->installEventFilter(filter);
}

bool MainView::eventFilter(QObject* watched, QEvent* event)
{
    // A list or menu that pops up as a window of its own closes on Escape by itself.
    if (event->type() == QEvent::KeyPress && !QApplication::activePopupWidget()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        bool consumed = false;
        switch (HardwareKeys::fromKeyEvent(*key)) {
        case HardwareKeys::Key::Back:
            consumed = handleBackKey();
            break;
        case HardwareKeys::Key::Menu:
            consumed = handleMenuKey();
            break;
        case HardwareKeys::Key::None:
            break;
        }
        if (consumed) {
            event->accept();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool MainView::anyPanelToggleSelected() const
{
    for (IconButton* b : playerControl->panelToggles())
        if (b && b->isChecked())
            return true;
    return false;
}

void MainView::clearPanelToggles()
{
    for (IconButton* b : playerControl->panelToggles())
        if (b)
            b->setChecked(false);
}

bool MainView::popUpKeyboardOpen() const
{
    return m_controller && m_controller->virtualKeyboard && m_controller->virtualKeyboard->isOpen();
}

void MainView::closeKeyboard()
{
    if (m_controller)
        m_controller->closeKeyboard();
    else
        virtualKeyboard->closeDialog();
}

bool MainView::handleBackKey()
{
    if (m_controller && m_controller->webView) {
        if (m_controller->closeWebView())
            return true;
    }
    if (virtualKeyboard->isVisible()) {
        closeKeyboard();
        return true;
    }
    // The pop-up keyboard lies over the dialog whose field it edits: it alone closes.
    if (popUpKeyboardOpen()) {
        m_controller->virtualKeyboard->closeDialog();
        return true;
    }
    // Then the pop-up on top: a dialog never hands BACK to what lies beneath it.
    if (PopUpContainer* top = PopUpContainer::topmost()) {
        if (top->backCloses())
            top->close(false);
        return true;
    }
    // The QR reader takes BACK itself.
    if (customPlayer->currentState() == CustomPlayerView::qrCodeState)
        return false;
    // Panels outside the state table: the share panels and the search field.
    if (shareView->isVisible()) {
        shareView->onCloseView();
        return true;
    }
    if (sharePreview->isVisible()) {
        sharePreview->cancel();
        return true;
    }
    if (playerControl->btnSearch && playerControl->btnSearch->isChecked()) {
        playerControl->btnSearch->setChecked(false);
        return true;
    }
    if (m_state != defaultState || anyPanelToggleSelected()) {
        setCurrentState(QString());
        clearPanelToggles();
        return true;
    }
    // An information channel in the player area closes as its own close would.
    if (customPlayer->isVisible() && customPlayer->currentState() != CustomPlayerView::defaultState) {
        if (m_controller)
            m_controller->stop(true);
        else
            customPlayer->stop();
        setControlBarShown(true);
        return true;
    }
    showExitDialog();
    return true;
}

bool MainView::handleMenuKey()
{
    if (virtualKeyboard->isVisible())
        closeKeyboard();
    setCurrentState(QString());
    for (IconButton* b : {playerControl->btnSchedule, playerControl->btnChat,
                          playerControl->btnUser, playerControl->btnSetting})
        if (b)
            b->setChecked(false);
    setControlBarShown(true);
    if (playerControl->btnChannel)
        playerControl->btnChannel->setChecked(true);
    return true;
}

void MainView::clearScreen(QObject* target)
{
    if (isButtonLike(target))
        return;
    if (virtualKeyboard->isVisible()) {
        closeKeyboard();
        if (playerControl->btnSearch && playerControl->btnSearch->isChecked())
            playerControl->btnSearch->setChecked(false);
        return;
    }
    if (m_state != defaultState || anyPanelToggleSelected()) {
        setCurrentState(QString());
        clearPanelToggles();
        return;
    }
    if (customPlayer->currentState() != CustomPlayerView::defaultState)
        return;
    setControlBarShown(!includeInLayout(playerControl) || playerControl->isHidden());
    if (!playerControl->isHidden() && playerControl->currentState() == PlayerControl::stopState)
        searchBox->setText(QString());
    else
        searchBox->hide();
}

void MainView::showExitDialog()
{
    if (m_exitAlert && m_exitAlert->isOpen())
        return;
    if (!m_exitAlert) {
        m_exitAlert = new AlertDialog(this);
        m_exitAlert->addEventListener(AlertDialogEvent::onPositiveClicked, this,
                                      &MainView::onExitConfirmed);
    }
    m_exitAlert->setMessage(text("quitconfirmation"));
    m_exitAlert->setPositiveButton(text("okquit"));
    m_exitAlert->setNegativeButton(text("noquit"));
    m_exitAlert->setCloseButtonVisible(false);
    m_exitAlert->open(this, true);
    // The answer that keeps the client running is the one a stray Enter chooses.
    m_exitAlert->btnNo()->setFocus(Qt::PopupFocusReason);
}

void MainView::onExitConfirmed(const AlertDialogEvent&)
{
    if (m_controller)
        m_controller->cleanAndExitApp();
}
