#pragma once

#include "client/components/PanelFrame.h"

#include <QStringList>
#include <QTimer>
#include <memory>

// The chat panel beside the player: the public chat of the channel and the social chat.
class IndexView : public PanelFrame
{
    Q_OBJECT
public:
    explicit IndexView(QWidget* parent = nullptr);
    ~IndexView() override;

    // Stop and restart the public chat's polling, when the public chat exists.
    void stopPublicChat();
    void startPublicChat();
    // Drops the unsent messages and their resend timer, disconnects from the chat server
    // and marks the chat account as not logged in.
    void closeConnection();
    void reFreshChatView();
    // The chat toggle was tapped: the public chat of the last viewed channel starts.
    void chatEnable();

    // Sign-in notices from the user menu.
    void onCustomerLoggedIn() { reFreshChatView(); }
    void onCustomerLoggedInFailed(const QString& text) { Q_UNUSED(text); }
    void onCustomerLoggedOut() { closeConnection(); }

    // The public chat's poll timer; none until the public chat exists.
    QTimer* publicChatTimer() const { return m_publicChat.get(); }
    bool isLoggedIn = false;
    QStringList unsentMessages;

private:
    std::unique_ptr<QTimer> m_publicChat;
    QTimer m_resend;
};
