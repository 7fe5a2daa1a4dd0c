#include "client/chat/IndexView.h"

#include "client/chat/ChatDialogHost.h"
#include "client/core/MainView.h"

chat::ChatDialogHost* IndexView::dialogs()
{
    if (!m_dialogs) {
        // Over the root container; a panel shown on its own (tests) uses its window.
        QWidget* root = MainView::existing() ? static_cast<QWidget*>(MainView::existing()) : window();
        m_dialogs = new chat::ChatDialogHost(root, this);
    }
    return m_dialogs;
}

void IndexView::openProgressDialog(const std::optional<QString>& message, bool indeterminate)
{
    dialogs()->openProgressDialog(message, indeterminate);
}

void IndexView::closeProgressDialog()
{
    if (m_dialogs)
        m_dialogs->closeProgressDialog();
}

void IndexView::openAlertDialog(const QString& message, bool btnYesVisible,
                                std::function<void()> onYesClicked)
{
    dialogs()->openAlertDialog(message, btnYesVisible, std::move(onYesClicked));
}

void IndexView::closeAlertDialog()
{
    if (m_dialogs)
        m_dialogs->closeAlertDialog();
}

void IndexView::openGroupHomeFromConversation(const QString& groupId)
{
    Q_UNUSED(groupId);
}
